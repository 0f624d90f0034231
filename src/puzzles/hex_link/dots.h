#pragma once

#include "engine/core.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "puzzles/hex_link/rules.h"

namespace kk::hex_link {

class GameHexa;

/// A piece of the board, moved by the board's own frame step so that a paused board holds it still.
class Widget : public Component {
 public:
  /// The column and row of its cell.
  IVec2 mPos{0, 0};
  Ref<GameHexa> board;
  virtual void Clear(bool isRemove) = 0;
  virtual void InvokeUpdate(float tim) = 0;

 protected:
  /// While shown, the piece moves with the board's scaled time.
  void OnEnable() override;
  void OnDisable() override;
};

/// A numbered disc in a cell, which glides to its cell and grows, shrinks, pulses, wobbles and ripples.
class Dot final : public Widget {
 public:
  /// The dot's rectangle, a cell wide.
  Ref<ui::Box> baseDotTran;
  Ref<ui::Image> waveDot, imgDot, warnDot;
  Ref<ui::Text> labDot;

  int numberLevel = 0;
  std::int64_t number = 2;
  Ref<Node> mvToTarget;
  float waitTim = 0;
  Vec2 targetPos{0, 0};
  float smoothTime = 0.16f;
  Vec2 velocity{0, 0};
  float shakeTargertZ = 0;
  bool mvToDead = false;

  Cell cell() const { return {mPos.x, mPos.y}; }
  void UpdateNumLevel(int newNumLevel);
  void UpdatePos(float wait, Ref<Node> target, bool isMvToDead);
  void InvokeUpdate(float tim) override;
  void Clear(bool isRemove) override;
  void LowSiblingIndex() { node().MoveToFirst(); }

  void PlayBornScale(float delayTim);
  void PlayGoneScale(float delayTim);
  void PlayTipScale(float delayTim, bool needLoop, float scaleSize);
  void PlayWarningShake();
  void StopTip();
  void PlayWave(float delayTim);

 private:
  void OnEnable() override;
  void StopTweens();
  void GoneScaleEnd();
  /// The ripple at `v` of its way out: fading as it grows by half.
  void WaveUpdate(float v);
  void WaveEnd();
};

/// One link of the chain under the finger, from its dot to the next dot or to the finger.
class Line final : public Widget {
 public:
  /// The bar that is stretched to the next dot, and its image.
  Ref<ui::Box> baseLineTran;
  Ref<ui::Image> baseLineImg;
  /// The start, and the end once the link is closed.
  std::vector<Ref<Dot>> linkDots;
  /// The free end, in the board's space.
  Vec2 targetPos{0, 0};
  int numberLevel = 0;

  void UpdateNumLevel(int newNumLevel);
  void InvokeUpdate(float tim) override;
  void Clear(bool isRemove) override;
};

/// Builds the objects that the board's pools hand out: a dot a cell wide, whose disc takes most of it.
Dot& AddDot(Node& parent, GameHexa& board, float cellWidth);
Line& AddLine(Node& parent, GameHexa& board, float thickness);

}  // namespace kk::hex_link
