#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "puzzles/hex_link/base_panel.h"

namespace kk::hex_link {

/// The menu, reached from the pause and result panels.
class MenuPanel final : public BasePanel {
 public:
  /// Set by the builder, as the menu starts hidden.
  static inline Ref<MenuPanel> instance;
  Ref<ui::Image> logo;
  Ref<ui::Toggle> sound;
  /// Its first showing in the scene is still to come.
  bool firstIn = true;
  bool alreadyShowNgs = false;
  /// The snowy logo with the Christmas theme in its days.
  void SwitchSpTheme();
  /// Draws a theme for a player who never chose one, and keeps the Christmas one in its days.
  static void ChooseTheme();
  /// Records that the player allows reminders; a phone that asks the player first would answer later.
  static void RequestLocalNotice();
  /// A visit starts in the game, so the menu is only reached from the pause and result panels.
  void OnPlay();
  void OnSetting();
  void OnSoundSwitch(bool isOpen);

 private:
  void OnEnable() override;
  void OnAnimInAfter();
  void OnBackKeyEvent() override;
};

class PausePanel final : public BasePanel {
 public:
  Ref<ui::Toggle> sound;
  void OnSoundSwitch(bool isOpen);
  void OnResume();
  void OnRestart();
  void OnBack();
  void OnSetting();

 private:
  void OnEnable() override;
  void AfterAnimIn();
  void OnBackKeyEvent() override { OnResume(); }
  bool KeepsBackKey() const override { return true; }
};

/// The result: the score counted up, the best, and the ways on.
class PassPanel final : public BasePanel {
 public:
  Ref<ui::Text> labTitle, labNow, labBest;
  int cacheGameAdRet = 0;
  /// The label keys of the praise over the score.
  std::vector<std::string> praises{"txtPass0", "txtPass1", "txtPass2", "txtPass3"};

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
class RevivePanel final : public BasePanel {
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
  void OnBackKeyEvent() override { OnClose(true); }
  bool KeepsBackKey() const override { return true; }
};

class SettingPanel final : public BasePanel {
 public:
  Ref<ui::Toggle> sound, notifications;
  void OnClose();
  void OnSoundSwitch(bool isOpen);
  void OnNotificationSwitch(bool isOpen);

 private:
  void OnEnable() override;
  void OnAnimInAfter();
  void OnBackKeyEvent() override { OnClose(); }
  bool KeepsBackKey() const override { return true; }
};

/// The theme button, the gift, and the backdrop that wears the theme.
class TopPanel final : public BasePanel {
 public:
  static inline Ref<TopPanel> instance;
  Ref<Node> themeIcon;
  float waiRotTim = -1, rotTim = -1;

  void OnTheme();
  void OnRandomReward();
  void OnGiftTap();

 private:
  void OnCreate() override {
    BasePanel::OnCreate();
    instance = this;
  }
  void OnEnable() override;
  void OnFrame() override;
  void InvokeAds();
};

/// The backdrop that wears the theme, and the colours that go with each.
class BkgPanel final : public BasePanel {
 public:
  static inline Ref<BkgPanel> instance;
  static constexpr int themeCount = 4;
  static constexpr int kChristmasTheme = 3;

  /// What shows the theme's picture.
  Ref<SpriteRenderer> bkgImgs;
  std::array<Sprite, themeCount> themeSprite{"hex_link/theme_meadow", "hex_link/theme_night",
                                             "hex_link/theme_sand", "hex_link/theme_snow"};
  /// The board's frame, tinted by theme.
  Ref<ui::Image> themeBase;
  std::array<Color, themeCount> themeBaseSpr{Color::Hex(0x3c7a5a), Color::Hex(0x1b2550), Color::Hex(0x8a5a34),
                                             Color::Hex(0x8e2a33)};
  /// Text on the backdrop: dark, and light on the night theme.
  std::array<Color, 2> lightDark{Color::Hex(0x27302b), Color::Hex(0xf3efff)};
  std::vector<Ref<ui::Text>> lightLabs;

  void SelectTheme(int index);
  /// A stored theme that this game does not have reads as the first.
  static int SafeTheme(int theme) { return theme >= 0 && theme < themeCount ? theme : 0; }

 private:
  void OnCreate() override {
    BasePanel::OnCreate();
    instance = this;
  }
};

/// The gift's window: which tip came, and how many.
class RewardPopup final : public PopupController {
 public:
  Ref<ui::Text> bodyText;
  Ref<ui::Image> tipImg;
  Sprite removeSpr{"hex_link/tip_hammer"}, lightSpr{"hex_link/tip_light"}, undoSpr{"hex_link/tip_undo"};

 private:
  void OnEnable() override;
};

/// Whether the day lies in the Christmas window, 22 December to 3 January.
bool InChristmasWindow();

}  // namespace kk::hex_link
