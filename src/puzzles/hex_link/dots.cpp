/*
 * Moves and animates the numbered discs of a board and the bars that link them. While its node is
 * active, a piece is subscribed to the board's scaled frame step, which calls InvokeUpdate to
 * glide a dot towards its target or stretch a line between its ends. Scale, shake and ripple run
 * beside that as tweens. Clear hides a piece, then destroys it or returns it to the board's pool,
 * so Dot::OnEnable must wipe what the last use left behind.
 */
#include "puzzles/hex_link/dots.h"

#include <cmath>

#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "kit/theme.h"
#include "puzzles/hex_link/audio_system.h"
#include "puzzles/hex_link/game_hexa.h"
#include "puzzles/hex_link/game_panel.h"

namespace kk::hex_link {
namespace {

constexpr float kMaxSpeed = 2400;

/// Critically damped smoothing towards `target`, which never overshoots.
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x): with smoothTime 0.16 and dt 0.016, x is 0.2 and decay about 0.819.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec2 change = current - target;
  const float most = maxSpeed * smoothTime;
  // Caps the distance the spring feels, and so its speed: at 2400 and 0.16 s a gap of 500 pulls
  // like one of 384.
  if (const float length = glm::length(change); length > most) change *= most / length;
  const Vec2 goal = current - change;
  const Vec2 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  Vec2 next = goal + (change + temp) * decay;
  // A positive product means the step went past the target, so it lands exactly there with no
  // velocity left.
  if (glm::dot(target - current, next - target) > 0) {
    next = target;
    velocity = (next - target) / dt;
  }
  return next;
}

Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

}  // namespace

// Sets level, number, colour and label together; MergeChain adds up `number`, so a level written
// alone would give a wrong sum.
void Dot::UpdateNumLevel(int newNumLevel) {
  numberLevel = newNumLevel;
  number = NumberOf(newNumLevel);
  imgDot->SetColor(LevelColor(newNumLevel));
  labDot->SetText(LabelOf(newNumLevel));
  labDot->SetColor(DarkLabel(newNumLevel) ? kit::kInk : kWhite);
}

// Records the journey and leaves the moving to InvokeUpdate. The destination comes from mPos, so
// mPos must be set first. A dot with a `target` goes to the back of its siblings.
void Dot::UpdatePos(float wait, Ref<Node> target, bool isMvToDead) {
  waitTim = wait;
  mvToTarget = target;
  mvToDead = isMvToDead;
  if (target) LowSiblingIndex();
  targetPos = board->CellCenter(mPos.x, mPos.y);
  velocity = {0, 0};
}

void Dot::InvokeUpdate(float tim) {
  // The step that uses up the wait does not move the dot yet: a wait of 0.1 with steps of 0.04
  // takes three steps, and the fourth moves.
  if (waitTim > 0) {
    waitTim -= tim;
    return;
  }
  // Read again each step, because the dot being merged into may itself be falling.
  if (mvToTarget) targetPos = Flat(mvToTarget->localPosition());
  const Vec2 here = Flat(node().localPosition());
  if (here == targetPos) return;
  const Vec2 gap = targetPos - here;
  if (glm::dot(gap, gap) <= 1) {
    // Smoothing only creeps closer, so within one unit the dot is put exactly on the target;
    // GameHexa::Settled compares positions exactly.
    node().SetLocalPosition(targetPos);
    if (mvToTarget || mvToDead) Clear(false);
    return;
  }
  node().SetLocalPosition(SmoothDamp(here, targetPos, velocity, smoothTime, kMaxSpeed, tim));
}

void Dot::Clear(bool isRemove) {
  mvToTarget = {};
  node().SetActive(false);
  if (isRemove) {
    node().Destroy();
  } else if (board) {
    board->RecycleDot(*this);
  }
}

// A killed tween leaves the node halfway, so scale and angle are put back by hand.
void Dot::StopTweens() {
  tween::Kill(node());
  node().SetLocalScale(1);
  node().SetLocalEulerAngles({0, 0, 0});
}

void Widget::OnEnable() {
  if (board) board->onInvokeScaleUpdate.Add(*this, [this](float tim) { InvokeUpdate(tim); });
}

void Widget::OnDisable() {
  if (board) board->onInvokeScaleUpdate.Remove(*this);
}

void Dot::OnEnable() {
  Widget::OnEnable();
  StopTweens();
  // A pooled dot that had left the board would otherwise be recycled again on reaching its new
  // cell.
  mvToDead = false;
  mvToTarget = {};
  node().SetSiblingIndex(std::min(1, node().parent()->childCount() - 1));
  if (board) baseDotTran->SetSize({board->cellWidth, board->cellWidth});
  waveDot->node().SetActive(false);
  warnDot->node().SetActive(false);
  shakeTargertZ = 0;
}

void Dot::PlayBornScale(float delayTim) {
  StopTweens();
  node().SetLocalScale(0);
  tween::Scale(node(), 1, 0.24s).Delay(Seconds(delayTim)).Ease(Ease::OutSine);
}

void Dot::PlayGoneScale(float delayTim) {
  StopTweens();
  tween::Scale(node(), 0, 0.18s)
      .Delay(Seconds(delayTim))
      .Ease(Ease::OutSine)
      .OnComplete(*this, &Dot::GoneScaleEnd);
}

void Dot::GoneScaleEnd() { Clear(false); }

void Dot::PlayTipScale(float delayTim, bool needLoop, float scaleSize) {
  StopTweens();
  auto grow = tween::Scale(node(), scaleSize, 0.24s).Delay(Seconds(delayTim)).Ease(Ease::OutSine);
  if (needLoop) {
    grow.Forever(Loop::Yoyo);
    return;
  }
  tween::Scale(node(), 1, 0.24s).Delay(Seconds(delayTim + 0.24f)).Ease(Ease::OutSine);
}

// Each swing starts the next on completion, towards the other side: after 5 degrees comes one
// between -6 and -4. It kills the old tween without resetting the angle, so the swing goes on from
// where it is. StopTip breaks the cycle.
void Dot::PlayWarningShake() {
  warnDot->node().SetActive(true);
  tween::Kill(node());
  const bool positive = shakeTargertZ == 0 ? rng::Chance(0.5f) : shakeTargertZ < 0;
  shakeTargertZ = positive ? rng::Range(4.0f, 6.0f) : rng::Range(-6.0f, -4.0f);
  tween::RotateLocal(node(), {0, 0, shakeTargertZ}, Seconds(rng::Range(0.08f, 0.12f)))
      .Ease(Ease::Linear)
      .OnComplete(*this, &Dot::PlayWarningShake);
}

void Dot::StopTip() {
  StopTweens();
  warnDot->node().SetActive(false);
  Base::ShowPowerBar();
}

// The tween belongs to the ring, not to the dot's node, which carries the scale and shake. The
// disc's colour is copied at the start, so a new level must be set before the call.
void Dot::PlayWave(float delayTim) {
  tween::Kill(*waveDot);
  waveDot->node().SetActive(true);
  waveDot->SetColor(imgDot->color());
  waveDot->SetSize(imgDot->size());
  tween::Value(*waveDot, 0, 1, 0.24s, [this](float v) { WaveUpdate(v); })
      .Delay(Seconds(delayTim))
      .Ease(Ease::OutSine)
      .OnComplete(*waveDot, [this] { WaveEnd(); });
}

void Dot::WaveUpdate(float v) {
  waveDot->SetColor(waveDot->color().WithAlpha(1 - v));
  // Sized from the disc, so growth does not compound: at 0.5 the ring is 1.25 discs wide and half
  // faded.
  waveDot->SetSize(imgDot->size() * (1 + 0.5f * v));
}

void Dot::WaveEnd() { waveDot->node().SetActive(false); }

void Line::UpdateNumLevel(int newNumLevel) {
  numberLevel = newNumLevel;
  baseLineImg->SetColor(LevelColor(newNumLevel));
}

void Line::InvokeUpdate(float) {
  if (linkDots.empty() || !linkDots.front()) return;
  // A closed link takes its end from the second dot; an open one keeps the targetPos that the
  // touch code sets.
  if (linkDots.size() > 1 && linkDots[1]) targetPos = Flat(linkDots[1]->node().localPosition());
  const Vec2 start = Flat(linkDots.front()->node().localPosition());
  node().SetLocalPosition(start);
  const Vec2 gap = targetPos - start;
  baseLineTran->SetSize({std::max(glm::length(gap), 1.0f), baseLineTran->size().y});
  // Radians to degrees: a gap of (10, 10) turns the bar by 45.
  node().SetLocalEulerAngles({0, 0, std::atan2(gap.y, gap.x) * 57.29578f});
}

void Line::Clear(bool isRemove) {
  linkDots.clear();
  node().SetActive(false);
  if (isRemove) {
    node().Destroy();
  } else if (board) {
    board->RecycleLine(*this);
  }
}

Dot& AddDot(Node& parent, GameHexa& board, float cellWidth) {
  constexpr float kDiscShare = 0.9f;
  const float size = cellWidth * kDiscShare;
  auto& box = ui::AddBox(parent, Res::GAME_DOT).Size(cellWidth, cellWidth).Touchable(false);
  Node& node = box.node();
  // Shown by the board once it is whole, so that it joins the board's frame step.
  node.SetActive(false);
  auto& dot = node.With<Dot>();
  dot.board = board;
  dot.baseDotTran = box;
  dot.waveDot = ui::AddImage(node, "Wave", "hex_link/ring").Size(size, size).Touchable(false);
  ui::AddImage(node, "Shadow", "hex_link/dot_shadow")
      .Size(size * 1.3f, size * 1.3f)
      .At(6, -10)
      .Touchable(false);
  dot.imgDot = ui::AddImage(node, "Disc", "hex_link/dot").Size(size, size).Touchable(false);
  ui::AddImage(node, "Shine", "hex_link/dot_shine").Size(size, size).Touchable(false);
  dot.labDot = ui::AddText(node, "Number", "2", size * 0.4f).Size(size * 0.8f, size * 0.5f).Touchable(false);
  dot.warnDot = ui::AddImage(node, "Warning", "hex_link/hammer_mark")
                    .Size(size * 0.42f, size * 0.42f)
                    .Anchor(ui::TopRight, {6, 6})
                    .Touchable(false);
  dot.waveDot->node().SetActive(false);
  dot.warnDot->node().SetActive(false);
  return dot;
}

Line& AddLine(Node& parent, GameHexa& board, float thickness) {
  Node& node = ui::AddBox(parent, Res::GAME_LINE).Size(1, 1).Touchable(false).node();
  node.SetActive(false);
  auto& line = node.With<Line>();
  line.board = board;
  line.baseLineImg =
      ui::AddImage(node, "Bar", "hex_link/bar").Size(1, thickness).Pivot({0, 0.5f}).Touchable(false);
  line.baseLineTran = ui::Box::Of(line.baseLineImg->node());
  return line;
}

}  // namespace kk::hex_link
