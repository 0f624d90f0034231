/*
 * Scrolls content along one axis by moving its node, with the position read back as an offset and
 * never stored as the truth. A drag sets the offset from the finger and the grip taken when it
 * began. OnLateFrame measures the speed while a finger holds the list and otherwise lets Glide
 * carry that speed on, slow it down or spring back. It raises onScrolled last, once the content
 * has moved.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/timing.h"
#include "engine/ui/group.h"
#include "engine/ui/layout.h"
#include "engine/ui/query.h"

namespace kk::ui {
namespace {

// Rates are per second, speeds in pixels a second.
constexpr float kFriction = 2.4f;
constexpr float kSpringRate = 16;
constexpr float kVelocitySmoothing = 24;
constexpr float kRestSpeed = 12;
constexpr float kGrabSpeed = 400;  // Faster than this, a touch stops the list and presses nothing.
constexpr float kMaxStretch = 360;

/// How far the content follows a finger that pulls it `pull` past its end, and the reverse.
float Stretched(float pull) { return pull * kMaxStretch / (std::abs(pull) + 2 * kMaxStretch); }

float PullFor(float stretch) {
  // The inverse of Stretched: a pull of 360 shows as 120, and 120 gives back 360. The floor of 1
  // keeps the divisor above zero at the limit.
  return stretch * 2 * kMaxStretch / std::max(kMaxStretch - std::abs(stretch), 1.f);
}

}  // namespace

float ScrollView::Range() const { return std::max((content_->size() - size())[axis_], 0.f); }

float ScrollView::Offset() const {
  // Content that is shorter than the view rests where its pivot says: at the top, or the left.
  const Vec2 spare = glm::max(size() - content_->size(), Vec2(0)) * content_->pivot();
  const Vec2 lowEnd = Vec2(content_->node().localPosition()) + content_->rect().min;
  // Grows as the content moves down or left. In a view from -200 to 200, content of 1000 has
  // offset 0 with its low end at -200, and 600, the full range, at -800.
  return (box().rect().min + spare - lowEnd)[axis_];
}

void ScrollView::SetOffset(float offset) {
  Vec3 position = content_->node().localPosition();
  position[axis_] += Offset() - offset;
  content_->node().SetLocalPosition(position);
}

float ScrollView::Overshoot(float offset) const { return offset - std::clamp(offset, 0.f, Range()); }

Vec2 ScrollView::normalizedPosition() const {
  Vec2 position(0);
  position[axis_] = Range() > 0 ? Offset() / Range() : content_->pivot()[axis_];
  return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  // The range depends on the content's size, so pending layout has to be done first.
  LayOutNow();
  SetOffset(position[axis_] * Range());
  velocity_ = 0;
}

void ScrollView::ScrollTo(NodeArg item) {
  LayOutNow();
  const Vec2 place = ScreenToLocal(*this, LocalToScreen(item)).value_or(Vec2(0));
  SetOffset(std::clamp(Offset() + (place - box().rect().center())[axis_], 0.f, Range()));
  velocity_ = 0;
}

// Any touch stops a glide, as the exchange zeroes the speed, but only a fast one is turned into a
// drag. During a drag the speed is left alone.
bool ScrollView::Grab() { return !dragging() && std::abs(std::exchange(velocity_, 0.f)) > kGrabSpeed; }

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  // The newest finger takes over.
  const std::optional<Vec2> local = ScreenToLocal(*this, event.position - event.delta);
  if (!local) return;
  finger_ = event.finger;
  lastOffset_ = Offset();
  const float stretch = Overshoot(lastOffset_);
  // Undoes the stretch, so that content caught past its end does not jump: a stretch of -120 is
  // held as a pull of -360, which OnDrag turns back into -120.
  grip_ = lastOffset_ - stretch + PullFor(stretch) + (*local)[axis_];
}

void ScrollView::OnDrag(const PointerEvent& event) {
  const std::optional<Vec2> local = ScreenToLocal(*this, event.position);
  if (finger_ != event.finger || !local) return;
  const float offset = grip_ - (*local)[axis_];
  const float pull = Overshoot(offset);
  SetOffset(offset - pull + Stretched(pull));
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
  // An older finger that lifts does not end the drag of the one that took over.
  if (finger_ == event.finger) finger_.reset();
}

void ScrollView::OnDisable() {
  finger_.reset();
  velocity_ = 0;
}

void ScrollView::OnLateFrame() {
  const float seconds = timing::RealDelta();
  if (dragging()) {
    const float speed = (Offset() - lastOffset_) / seconds;
    // The old speed's weight depends on the frame's length, so smoothing acts alike at different
    // frame rates; at 60 frames a second it is about 0.67.
    velocity_ = glm::mix(speed, velocity_, std::exp(-kVelocitySmoothing * seconds));
  } else {
    Glide(seconds);
  }
  if (std::exchange(lastOffset_, Offset()) != Offset()) onScrolled(normalizedPosition());
}

void ScrollView::Glide(float seconds) {
  const float offset = Offset();
  const float overshoot = Overshoot(offset);
  if (std::abs(velocity_) < kRestSpeed && std::abs(overshoot) < 0.5f) {
    velocity_ = 0;
    // Snaps the last half pixel onto the end, and leaves a smaller rounding error alone so that a
    // resting list is not moved.
    if (std::abs(overshoot) > 0.01f) SetOffset(offset - overshoot);
  } else if (overshoot == 0) {
    velocity_ *= std::exp(-kFriction * seconds);
    SetOffset(offset + velocity_ * seconds);
  } else {
    // One exact step of a critically damped spring.
    const float decay = std::exp(-kSpringRate * seconds);
    // Uses the speed from before the step, so it must come before velocity_ is overwritten.
    const float push = (velocity_ + kSpringRate * overshoot) * seconds;
    velocity_ = (velocity_ - kSpringRate * push) * decay;
    SetOffset(offset - overshoot + (overshoot + push) * decay);
  }
}

ScrollView& AddScrollView(NodeArg parent, std::string name, Axis axis) {
  Clip& window = AddBox(parent, std::move(name)).With<Clip>();
  Box& content = AddBox(window, "Content");
  if (axis == Axis::Vertical) {
    // The pivot at the top makes content grow downwards and rest at the top when short. StretchX
    // comes after Anchor, which sets the anchors on both axes.
    content.Pivot(Top).Anchor(Top).StretchX();
  } else {
    content.Pivot(Left).Anchor(Left).StretchY();
  }
  return window.With<ScrollView>(content, axis);
}

}  // namespace kk::ui
