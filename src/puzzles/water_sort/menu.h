#pragma once

#include <array>
#include <vector>

#include "engine/core.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "kit/dialog.h"
#include "puzzles/water_sort/inventory.h"

namespace kk::water_sort {

/// The menu's coin count, kept up to date.
class MainMenuController final : public Component {
 public:
  Ref<ui::Text> coins;

  void OnPrivacyPolicyClicked();
  void OnTermsAndUseClicked();

 private:
  void OnFrame() override;
};

/// A card of one band of levels, bought once with coins. Its node's name is the key of its unlock.
class GameStage final : public Component {
 public:
  Ref<Node> lockButton;
  Ref<ui::Text> levelNumbers;
  Ref<ui::Text> priceText;
  std::string prefName = "Level_Dornwick";
  bool isUnlocked = false;
  int price = 0;

  void OnUnlockStage();

 private:
  void OnEnable() override;
  void Show();
};

/// The free spin's countdown, shared with the seven-day reward through the last claim's time.
class SpinWheelTimer final : public Component {
 public:
  std::chrono::seconds interval{std::chrono::hours(4)};
  Ref<ui::Text> timerText;
  Event<> itemReadyToClaim;
  Event<> onSpinItemClaimed;

  bool CanClaimReward() const;
  void ClaimReward();

 private:
  void OnStart() override;
  void OnFrame() override;

  calendar::LocalTime lastClaimTime_{};
  bool readyToClaim_ = false;
};

/// The prize wheel: eight sectors of coins, each as likely.
class SpinWheelManager final : public Component {
 public:
  static constexpr std::array kSectorAngles{45, 90, 135, 180, 225, 270, 315, 360};
  static constexpr std::array kPrizes{50, 10, 100, 20, 200, 25, 75, 15};

  Ref<Node> circle;
  Ref<Node> spinButton;
  Ref<Node> spinTimer;
  Ref<Node> spinRewardButton;
  Ref<SpinWheelTimer> timer;

  bool spinning() const { return started_; }
  /// The sector index for a landing angle, or none.
  static std::optional<int> SectorAt(float startAngle);

  void OnSpinItemCollected();
  void OnItemReadyToClaim();
  void OnRewardUserForSpinWheel();
  void Spin() { Turn(); }
  /// Turns to the given sector angle (for tests of the landing table).
  void TurnTo(int sectorAngle);

 private:
  void OnStart() override;
  void OnFrame() override;
  void Turn();
  void GiveAwardByAngle();

  bool started_ = false;
  float finalAngle_ = 0;
  float startAngle_ = 0;
  float lerpTime_ = 0;
  /// The sector under the pointer, which ticks as the next one comes round.
  int notch_ = 0;
};

/// Seven days of coins, one claim each time the interval has passed.
class DailyRewards final : public Component {
 public:
  static constexpr std::array kRewards{20, 30, 40, 50, 60, 80, 150};
  static inline bool& checkFirstTimeAppOpenForReward = PerRun(false);

  struct Day {
    Ref<ui::Button> button;
    Ref<Node> tick;
    Ref<Node> highlight;
  };

  std::vector<Day> days;
  std::chrono::seconds interval{std::chrono::hours(24)};
  Ref<ui::Text> timerText;
  Ref<Node> timerBar;
  Ref<Node> doubleButton;
  Ref<kit::Dialog> rewardCanvas;

  bool CanClaimReward() const;
  void ClaimReward() { Claim(1); }
  void OnDoubleDailyReward() { Claim(2); }
  void HideDailyRewardOnClaim();
  void ResetDailyRewardData();

 private:
  void OnStart() override;
  void OnFrame() override;
  void Claim(int times);
  void ShowDays();

  calendar::LocalTime lastClaimTime_{};
  bool readyToClaim_ = false;
};

}  // namespace kk::water_sort
