#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kk::hex_link {

/// The menu, reached from the pause and result panels.
class MenuPanel final : public Component {
 public:
  /// Set by the builder, as the menu starts hidden.
  static inline Ref<MenuPanel> instance;
  Ref<ui::Image> logo;
  /// The snowy logo with the Christmas theme in its days.
  void SwitchSpTheme();
  /// Draws a theme for a player who never chose one, and keeps the Christmas one in its days.
  static void ChooseTheme();
  void OnPlay();
  void OnSetting();
};

class PausePanel final : public Component {
 public:
  Ref<ui::Toggle> sound;
  void OnSoundSwitch(bool isOpen);
  void OnResume();
  void OnRestart();
  void OnBack();
  void OnSetting();

 private:
  void OnEnable() override;
};

/// The result: the score counted up, the best, and the ways on.
class PassPanel final : public Component {
 public:
  Ref<ui::Text> labTitle, labNow, labBest;
  int cacheGameAdRet = 0;

  void OnGoOn();
  void OnClose();
  void OnSetting();

 private:
  void OnEnable() override;
  Routine CountUp(std::int64_t score);
  void AdOrRate();
  bool firstResult_ = true;
  std::int64_t score_ = 0;
};

/// The one offer of a revive after a new game's first end, for a rewarded ad.
class RevivePanel final : public Component {
 public:
  Ref<ui::Text> labCount;
  float timCount = 10;
  /// Holds the countdown while the ad is on.
  bool isInVideo = false;

  void OnRevive();
  void OnClose(bool isHand);
  void OnCloseByHand() { OnClose(true); }

 private:
  void OnEnable() override;
  void OnFrame() override;
  void OnRewardAdCompleted();
  bool isEnd_ = false;
};

class SettingPanel final : public Component {
 public:
  Ref<ui::Toggle> sound, notifications;
  void OnClose();
  void OnSoundSwitch(bool isOpen);
  void OnNotificationSwitch(bool isOpen);

 private:
  void OnEnable() override;
};

/// The theme button, the gift, and the backdrop that wears the theme.
class TopPanel final : public Component {
 public:
  static inline Ref<TopPanel> instance;
  static constexpr int kThemeCount = 4;
  static constexpr int kChristmasTheme = 3;

  Ref<SpriteRenderer> backdrop;
  Ref<ui::Image> boardFrame;
  Ref<ui::Text> caption;
  Ref<Node> themeIcon;
  /// The gift pop-up's text and picture.
  Ref<ui::Text> giftText;
  Ref<ui::Image> giftPicture;
  float waiRotTim = -1, rotTim = -1;

  void OnTheme();
  void OnRandomReward();
  void OnGiftTap();
  void SelectTheme(int index);

 private:
  void OnCreate() override { instance = this; }
  void OnStart() override;
  void OnFrame() override;
  void InvokeAds();
};

/// Whether the day lies in the Christmas window, 22 December to 3 January.
bool InChristmasWindow();

}  // namespace kk::hex_link
