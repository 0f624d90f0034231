#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/theme.h"
#include "puzzles/hex_link/base_panel.h"

namespace kk::hex_link {

/// The menu, reached from the pause and result panels.
class MenuPanel final : public BasePanel {
 public:
  /// Set by the builder, as the menu starts hidden.
  static inline Ref<MenuPanel> instance;
  Ref<ui::Image> logo;
  /// The snowy logo of the Christmas days, and the one of the rest of the year.
  Sprite spTheme1{"hex_link/logo_snow"}, commonLogo{"hex_link/logo"};
  /// The rate button, whose face follows the theme.
  Ref<ui::Button> rateGo;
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
  /// The rate button opens the rating window, whose five stars lead to the store page.
  void OnRate();
  /// A phone that asks the player first answers here: 4 with "true" when reminders are allowed.
  void OnRequestLocalNotice(int type, const std::string& msg);

 private:
  void OnEnable() override;
  void OnAnimInAfter();
  void OnBackKeyEvent() override;
};

class PausePanel final : public BasePanel {
 public:
  int useSpIndex = 0;

  void OnResume();
  void OnRestart();
  void OnBack();
  void OnSetting();
  /// The button sound, and no more.
  void OnOtherGame() { Pressed(); }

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
  /// Offers the picture of the finished board to other apps.
  void OnShare();
  /// The publisher's other games.
  void OnMoreGame();
  /// The button sound, and no more: there is no leaderboard.
  void OnRank() { Pressed(); }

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
  /// Faces of the video button; it keeps the one it was made with.
  std::vector<Sprite> spVideoStatus;
  Ref<ui::Text> labCount;
  float timCount = 10;
  /// Holds the countdown while the ad is on.
  bool isInVideo = false;

  void OnRevive();
  void OnClose(bool isHand);
  void OnCloseByHand() { OnClose(true); }
  /// A result of the game's own ad link: a finished interstitial or a watched video revives.
  void InvokeAdsCallback(int type, const std::string& msg);

 private:
  void OnEnable() override;
  void OnFrame() override;
  void OnRewardAdCompleted();
  void OnBackKeyEvent() override { OnClose(true); }
  bool KeepsBackKey() const override { return true; }
};

class SettingPanel final : public BasePanel {
 public:
  Ref<ui::Toggle> notifications;
  /// The reminder switch's two faces.
  Ref<Node> notfiOnGo, notfiOffGo;
  /// The rate button, which an Android phone does without: it rates from the menu, and has reminders here.
  Ref<ui::Button> rateGo;
  void OnClose();
  /// As the menu's.
  void OnRate();
  void OnNotificationSwitch(bool isOpen);
  // The button sound, and no more.
  void OnFbLike() { Pressed(); }
  void OnTwitter() { Pressed(); }
  void OnMoreGame() { Pressed(); }
  void OnRank() { Pressed(); }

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
  /// The theme button's group, and the gift's, which stand on the same height.
  Ref<ui::Box> themeParentAnim, videoParent;
  Ref<Node> themeIcon;
  float waiRotTim = -1, rotTim = -1;

  void OnTheme();
  void OnRandomReward();
  void OnGiftTap();
  /// Pops the theme button in or away.
  void SwitchThemeBtn(bool isShow);
  /// Moves both groups to that height above the screen's bottom.
  void UpdateThemeBtn(float y);
  /// An interstitial request after the delay, only while the ads data says ads are busy; a later call
  /// replaces a pending one.
  void DelayNgs(float delayTim);

 private:
  void OnCreate() override {
    BasePanel::OnCreate();
    instance = this;
  }
  void OnEnable() override;
  void OnFrame() override;
  void InvokeAds();
};

/// The backdrop that wears the theme, and what goes with each: the board's frame and the tips' tray, the
/// string of charms across the top, the faces of the theme, gift and rate buttons, and the colour of what
/// is drawn straight on the backdrop.
class BkgPanel final : public BasePanel {
 public:
  static inline Ref<BkgPanel> instance;
  static constexpr int themeCount = 4;
  static constexpr int kChristmasTheme = 3;

  /// What shows the theme's picture.
  std::vector<Ref<SpriteRenderer>> bkgImgs;
  std::array<Sprite, themeCount> themeSprite{"hex_link/theme_meadow", "hex_link/theme_night",
                                             "hex_link/theme_sand", "hex_link/theme_snow"};
  /// The board's frame and the tips' tray, in the theme's green, ink, wood or brick.
  std::array<Ref<ui::Image>, 2> themeBase;
  std::array<Sprite, themeCount> themeBaseSpr{"hex_link/frame_meadow", "hex_link/frame_night",
                                              "hex_link/frame_sand", "hex_link/frame_snow"};
  /// The menu's rate button, in a colour that stands beside Play and Settings on each theme; gold wants
  /// ink on it, the others white.
  std::array<Sprite, themeCount> rateBtnSpr{"kit/button_gold", "kit/button_violet", "kit/button_coral",
                                            "kit/button_coral"};
  std::array<Color, themeCount> rateBtnInk{kit::kInk, kWhite, kWhite, kWhite};
  /// The faces of the theme button and of the gift, which change with the backdrop so that each stands
  /// off it.
  Ref<ui::Image> themeIcon, videoIcon;
  std::array<Sprite, themeCount> themeIconSpr{"kit/round_blue", "kit/round_violet", "kit/round_green",
                                              "kit/round_green"};
  std::array<Sprite, themeCount> videoIconSpr{"kit/round_violet", "kit/round_green", "kit/round_violet",
                                              "kit/round_blue"};
  /// Leaves, stars, amber hexagons or baubles on a string under the top bar.
  Ref<ui::Image> topImg;
  std::array<Sprite, themeCount> topImgSpr{"hex_link/garland_meadow", "hex_link/garland_night",
                                           "hex_link/garland_sand", "hex_link/garland_snow"};
  /// What is drawn straight on the backdrop: dark, and light on the night theme.
  std::array<Color, 2> lightDark{Color::Hex(0x27302b), Color::Hex(0xf3efff)};
  std::vector<Ref<ui::Image>> lightImgs;
  std::vector<Ref<ui::Text>> lightLabs;
  /// Settings of the backdrop that no theme uses.
  Sprite soundOnSpr, soundOffSpr;
  float targetPec = 0;
  Ref<Node> notiGo;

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

/// The rating window: five stars, the store page for five, and thanks.
class RatePanel final : public PopupController {
 public:
  std::array<Ref<ui::Image>, 5> starBtn;
  Sprite ratedSpr{"kit/star_full"}, unratedSpr{"kit/star_empty"};
  Ref<Node> laterBtn, thanksContainer;

  /// Stars 0 to `index` lit, the store page for five, and the window goes a second later.
  void Rate(int index);
  void OnLater();

 private:
  void OnEnable() override;
  void LightStars(int upTo);
};

/// Whether the day lies in the Christmas window, 22 December to 3 January.
bool InChristmasWindow();

}  // namespace kk::hex_link
