#pragma once

#include <array>
#include <vector>

#include "engine/core.h"
#include "engine/tween/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/dialog.h"
#include "puzzles/water_sort/coins.h"
#include "puzzles/water_sort/inventory.h"
#include "puzzles/water_sort/show_hidable.h"

namespace kk::water_sort {

/// The menu's coin count, kept up to date.
class MainMenuController final : public Component {
 public:
  Ref<ui::Text> coins;

  void ButtonClicked(std::string sceneName);
  void OnPrivacyPolicyClicked();
  void OnTermsAndUseClicked();

 private:
  void OnFrame() override;
};

/// Buys a stage for coins, and only takes them: what the stage opens is the card's own unlock.
class GameSelection final : public Component {
 public:
  /// Shown when the balance is short.
  Ref<Node> notEnoughCoins;

  void OnBuyStage(int coinAmount);
};

/// A card of one band of levels, bought once with coins. Its node's name is the key of its unlock.
class GameStage final : public Component {
 public:
  Ref<Node> lockButton;
  Ref<ui::Text> levelNumbers;
  /// Plays "not enough coins" when the balance is short.
  Ref<Animator> notEnoughCoins;
  /// The key whose number is shown as the stage's progress.
  std::string prefName = "Level_Dornwick";
  /// Free: unlocked at its first enabling.
  bool isUnlocked = false;

  /// Takes `coinAmount` and opens the stage, when the balance allows.
  void OnUnlockStage(int coinAmount);

 private:
  void OnEnable() override;
  void Show();
};

/// The menu's panel of stages, one card for each band of levels.
class GameModePanel final : public ShowHidable {};

/// The free spin's countdown, shared with the seven-day reward through the last claim's time.
class SpinWheelTimer final : public Component {
 public:
  /// The claim interval.
  int hours = 4, minutes = 0, seconds = 0;
  /// Only said in the claim's log line.
  int rewardAmount = 0;
  Ref<ui::Text> timerText;
  Event<> itemReadyToClaim;
  Event<> onSpinItemClaimed;

  bool CanClaimReward() const;
  void ClaimReward();

 private:
  void OnStart() override;
  void OnFrame() override;

  calendar::LocalTime _lastClaimTime{};
  std::chrono::seconds _claimInterval{0};
  bool _readyToClaim = false;
};

enum class InventoryItems { Coins = 0, FortuneWheel = 1, Hint = 2 };

/// One sector's prize. Whatever its kind, it pays coins.
struct FortuneWheelData {
  InventoryItems itemType = InventoryItems::Coins;
  int amount = 0;
  Sprite sprite = "kit/coin";
};

struct FortuneWheelInventory {
  /// In sector order; eight are read.
  std::vector<FortuneWheelData> fortuneWheelData;
};

/// A sector's label.
struct FortuneWheelItems {
  Ref<ui::Image> icon;
  Ref<ui::Text> amount;
};

/// The prize wheel: eight sectors, each as likely.
class SpinWheelManager final : public Component {
 public:
  /// In degrees, one for each sector in order.
  static constexpr std::array<float, 8> _sectorsAngles{45, 90, 135, 180, 225, 270, 315, 360};
  /// The prizes the scene gives the wheel, in sector order.
  static constexpr std::array kPrizes{50, 10, 100, 20, 200, 25, 75, 15};

  Ref<Node> circle;
  Ref<Node> spinButton;
  Ref<Node> spinTimer;
  Ref<Node> spinRewardButton;
  Ref<CoinReward> coinReward;
  Ref<Node> noVideoAdAvailable;
  std::vector<FortuneWheelItems> fortuneWheelItemsList;
  FortuneWheelInventory fortuneWheelInventory;
  Ref<SpinWheelTimer> timer;

  bool spinning() const { return _isStarted; }
  /// The sector index for a landing angle, or none.
  static std::optional<int> SectorAt(float startAngle);

  void OnSpinItemCollected();
  void OnItemReadyToClaim();
  /// Opening the ad is the button's own wiring.
  void ShowRewardAdForSpinWheel() {}
  /// A watched ad's handler; what its status says does not matter.
  void OnRewardUserForSpinWheel(const std::string& status = {});
  void RemoveNoVideoAds();
  void Spin() { Turn(); }
  /// Turns to the given sector angle (for tests of the landing table).
  void TurnTo(int sectorAngle);
  /// Pays a prize: coins, whatever its kind.
  void UpdateInventory(InventoryItems itemType, int amount);

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void Turn();
  void GiveAwardByAngle();

  bool _isStarted = false;
  float _finalAngle = 0;
  float _startAngle = 0;
  float _currentLerpRotationTime = 0;
  /// The sector under the pointer, which ticks as the next one comes round.
  int notch_ = 0;
};

enum class RewardType { Coins = 0, Gems = 1 };

struct Reward {
  RewardType type = RewardType::Coins;
  int amount = 0;
};

/// The seven days' rewards in calendar order; each pays coins, whatever its kind.
struct RewardsDatabase {
  std::vector<Reward> rewards;

  int RewardsCount() const { return static_cast<int>(rewards.size()); }
  const Reward& GetReward(int index) const { return rewards.at(index); }
};

/// A day of the calendar.
class RewardItemButton final : public Component {
 public:
  Ref<ui::Text> amount;
  Ref<ui::Group> canvasGroup;
  Ref<Node> tickIcon;
  Ref<Node> selectionObject;
  Ref<ui::Button> rewardItemButton;

  void SetAmount(int coins);
  void ReadyToCollectItem();
  void ItemAlreadyCollected();
  void OnClaimItem();
  void ResetReward();
};

/// Seven days of coins, one claim each time the interval has passed.
class DailyRewards final : public Component {
 public:
  /// The amounts the scene gives the calendar.
  static constexpr std::array kRewards{20, 30, 40, 50, 60, 80, 150};
  static inline bool& _checkFirstTimeAppOpenForReward = PerRun(false);

  std::vector<Ref<RewardItemButton>> rewardItemButtons;
  int hours = 24, minutes = 0, seconds = 0;
  /// Only said in the claim's log line.
  int rewardAmount = 0;
  Ref<ui::Text> timerText;
  Ref<Node> timerBar;
  Ref<Node> doubleButton;
  Ref<kit::Dialog> rewardCanvas;
  Ref<CoinReward> coinAnimation;
  RewardsDatabase rewardsDatabase;

  bool CanClaimReward() const;
  void ClaimReward() { Claim(1); }
  /// Opening the ad is the button's own wiring.
  void DoubleDailyReward() {}
  /// A watched ad's handler; what its status says does not matter.
  void OnDoubleDailyReward(const std::string& /*status*/ = {}) { Claim(2); }
  void HideDailyRewardOnClaim();
  void ResetDailyRewardData();

 private:
  void OnStart() override;
  void OnFrame() override;
  void Claim(int times);

  calendar::LocalTime _lastClaimTime{};
  std::chrono::seconds _claimInterval{0};
  bool _readyToClaim = false;
};

}  // namespace kk::water_sort
