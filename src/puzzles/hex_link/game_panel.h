#pragma once

#include <cstdint>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kk::hex_link {

class GameHexa;

/// The tip bar's view of the three stocks: a count, or a video badge when the stock is spent.
struct TipButton {
  Ref<Node> button;
  Ref<ui::Text> count;
  Ref<Node> video;
};

/// The game screen: score, time, the tutorial's hand, the tips, pause, and the end of a game.
class GamePanel final : public Component {
 public:
  static inline Ref<GamePanel> instance;

  Ref<GameHexa> board;
  Ref<ui::Text> labNow, labCostTim, txtGuide;
  Ref<Node> scoreGo, costTimeGo, guideHand, powerBar, cancelGo;
  TipButton light, remove, undo;
  Ref<ui::Image> undoImg;

  double costTim = 0;
  std::int64_t nowScore = 0, targetScore = 0;
  float emptyTouchTime = 0;
  /// The panel's buttons do nothing from a game's end, or a pause, until play goes on.
  bool isEnd = false;

  void UpdateLevel();
  void OnPause();
  void OnResume();
  void OnRestart();
  void GameFinish();
  void ToPassPanel();
  void GameRevive();
  void AddScore(std::int64_t addNum);
  void DelayNgs(float delayTim);
  void UpdateGuideHand(bool isShow, Vec2 boardPoint);
  void UpdateTipStatus1();
  void UpdateTipStatus2();
  void ShowTipBar(bool shown);
  /// Keeps the board for the next visit when the player leaves in mid-play.
  void SaveIfPlaying();
  /// Counts or video badges, by the stocks.
  void UpdateCount();

  void OnLight();
  void OnRemove();
  void OnUndo();
  void OnCancel();

 private:
  void OnCreate() override { instance = this; }
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnPause(bool paused) override;
  void InvokeAds();
  Routine Finishing();
  void SaveLastGameData();
};

}  // namespace kk::hex_link
