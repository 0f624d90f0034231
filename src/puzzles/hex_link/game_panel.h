#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/theme.h"
#include "puzzles/hex_link/base_panel.h"

namespace kk::hex_link {

class GameHexa;

/// The tip bar's view of the three stocks: a count, or a video badge when the stock is spent.
class Base final : public Component {
 public:
  static inline Ref<Base> _instance;
  /// For a rewarded video's end, watched or skipped; nothing here raises them.
  std::function<void()> onRewardedReward, onRewardSkip;
  /// The video badges and the count labels of the hammer, the light and the undo.
  Ref<Node> removeVideo, lightVideo, undoViedo;
  Ref<ui::Text> removeCount, ligtCount, undoCount;
  /// Faces of a video badge, ready or not; the badges keep the face they were made with.
  Sprite videoEnable, videoDisable;
  /// The last gift: which tip (0 hammer, 1 light, 2 undo), and how many.
  int randomRewardindex = 0, randomRewardCount = 0;
  /// The whole bar.
  Ref<Node> powerBar;
  /// When the last interstitial was shown; none has been, so `IsInterReady` always passes.
  static inline std::int64_t& lastAdsTime = PerRun<std::int64_t>(std::numeric_limits<std::int64_t>::min());

  /// Also while the bar is hidden, as in the tutorial.
  void UpdateCount();
  /// The counts are written in ink, whatever the theme did to text.
  void PaintCounts();
  /// Whether the remote "AdCountTime" (60 s unless set) has passed since the last interstitial.
  static bool IsInterReady();
  /// Brings the bar back, unless the tutorial keeps it away.
  static void ShowPowerBar();
  /// The activity that the app runs in on an Android phone, as the Java side names it; empty elsewhere.
  /// Nothing in the game needs it.
  static std::string getCurrentActivity();

 private:
  void OnCreate() override { _instance = this; }
};

/// The game screen: score, time, the tutorial's hand, the tips, pause, and the end of a game.
class GamePanel final : public BasePanel {
 public:
  static inline Ref<GamePanel> instance;
  /// Colours of the tips' faces, lit and spent; the faces are drawn in their own, and nothing reads these.
  Color pinkActiveColor = kit::kPink, yellowActiveColor = kit::kYellow, deactiveColor = kit::kSoftInk;

  Ref<GameHexa> board;
  /// The board's object, shown with the panel.
  Ref<Node> gameGo;
  Ref<ui::Text> labNow, labCostTim, txtGuide;
  Ref<Node> scoreGo, costTimeGo, guideHand, cancelGo;
  /// The tip buttons.
  Ref<Node> lightGo, removeGo, undoGo;
  /// The undo button's face: blue while there is a move to take back, paper while there is none.
  Ref<ui::Image> undoImg;
  Sprite undoEnable{"kit/round_blue"}, undoDisable{"kit/round_paper"};
  /// The tip bar.
  Ref<Base> tipBar;
  /// The tip timer, and the hints beside the tips: the calm one, the one after 15 s without a touch, and
  /// the one that the tip buttons hide.
  Ref<ui::Text> labTipCount;
  /// The hourglass beside the tip timer, there while it runs.
  Ref<Node> tipTimerIcon;
  Ref<Node> tipStatus0, tipStatus1, tipImg;
  /// The bars above and below the board, which follow its size.
  Ref<ui::Box> topRect, bottomRect;

  double costTim = 0;
  std::int64_t nowScore = 0, targetScore = 0;
  /// Seconds without a touch while a video is ready.
  float emptyTouchTime = 0;
  /// Nothing here caches a video ahead, so the idle hint never comes.
  bool isVideoCache = false;
  float videoCheckTime = 0;

  /// The picture of the last finished game, for sharing.
  static std::filesystem::path SharePath();

  void UpdateLevel();
  void OnPause();
  void OnResume();
  void OnRestart();
  /// Leaves the game for the menu.
  void OnClose();
  void GameFinish();
  void ToPassPanel();
  void GameRevive();
  void AddScore(std::int64_t addNum);
  void DelayNgs(float delayTim);
  void UpdateGuideHand(bool isShow, Vec2 boardPoint);
  void UpdateTipStatus1();
  void UpdateTipStatus2();
  void FinishRemove() { UpdateTipStatus1(); }
  void OnTips() {}
  /// A result of the game's own ad link: a finished interstitial or a watched video brings the tips back.
  void InvokeAdsCallback(int type, const std::string& msg);
  void ShowTipBar(bool shown);
  /// Keeps the board for the next visit when the player leaves in mid-play.
  void SaveIfPlaying();
  /// Counts or video badges, by the stocks.
  void UpdateCount() { tipBar->UpdateCount(); }

  void OnLight();
  void OnRemove();
  void OnUndo();
  void OnCancel();
  void OnRewardLight();
  void OnRewardRemove();
  void OnRewardUndo();

 private:
  void OnCreate() override {
    BasePanel::OnCreate();
    instance = this;
  }
  void OnEnable() override;
  /// The theme button's place again, now that the panel that holds it is there.
  void OnStart() override { PlaceBars(); }
  void OnDisable() override;
  void OnFrame() override;
  void OnPause(bool paused) override;
  void InvokeAds();
  Routine Finishing();
  void UpdateTipTimer(float dt);
  void PlaceBars();
  void SaveLastGameData();
  void UpdateUndoFace();
  void PlaceCancel();
  void OnBackKeyEvent() override { OnPause(); }
  bool KeepsBackKey() const override { return true; }
};

}  // namespace kk::hex_link
