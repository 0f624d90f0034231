/*
 * Keeps a number within a range and shows it through a fill and a handle. Presses, taps and drags
 * end in OnDrag, which turns a screen position into a value for SetValue; that and the setters all
 * go through Value, which alone rounds, clamps and moves the parts. Inside a scroller a press is
 * held back until a tap or a drag settles what was meant.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/image.h"
#include "engine/ui/query.h"

namespace kk::ui {
namespace {

constexpr float kTrackTouchMargin = 45;  // Tracks are thinner than a finger.

}  // namespace

// A scale of 1 and a white tint are neutral, so a bar made non-interactable by AddSlider keeps its
// colours.
Slider::Slider() {
  pressedScale = 1;
  disabledTint = {1, 1, 1, 1};
}

float Slider::fraction() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

Image& Slider::fill() const { return *fill_; }

Image& Slider::handle() const { return *handle_; }

void Slider::SetValue(float value) {
  const float before = value_;
  Value(value);
  // Compared after rounding and clamping: SetValue(1.5f) on a slider already at its maximum of 1
  // raises nothing.
  if (value_ != before) onChanged(value_);
}

Slider& Slider::Value(float value) {
  if (wholeNumbers_) value = std::nearbyint(value);
  value_ = std::max(min_, std::min(value, max_));
  const bool vertical = axis_ == Axis::Vertical;
  if (fill_) fill_->Filled(vertical ? Fill::FromBottom : Fill::FromLeft, fraction());
  if (handle_) {
    const Vec2 along = vertical ? Vec2(0, 1) : Vec2(1, 0);
    // Offset from the centre: a fraction of 0.75 on a box 600 wide puts the handle 150 to the
    // right.
    handle_->Anchor(Center, along * size() * (fraction() - 0.5f));
  }
  return *this;
}

// Set the range before the value. On a new slider, Value(5).Range(0, 10) ends at 1, because the
// first call still clamps to 0..1.
Slider& Slider::Range(float min, float max) {
  min_ = min;
  max_ = max;
  return Value(value_);
}

Slider& Slider::WholeNumbers() {
  wholeNumbers_ = true;
  return Value(value_);
}

Slider& Slider::Vertical() {
  axis_ = Axis::Vertical;
  return Value(value_);
}

Slider& Slider::FillImage(Image& fill) {
  fill_ = fill;
  return Value(value_);
}

Slider& Slider::HandleImage(Image& handle) {
  handle_ = handle;
  return Value(value_);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Control::OnPointerDown(event);
  waiting_ = InScroller();
  if (!waiting_) OnDrag(event);
}

void Slider::OnPointerClick(const PointerEvent& event) {
  // Clearing the flag here and in OnDrag keeps a press that was already applied from being applied
  // again on release.
  if (std::exchange(waiting_, false)) OnDrag(event);
}

// The axis doubles as a vector index, so 1 - along is the cross axis. A tie stays with the slider.
bool Slider::PassesDrag(Vec2 movement) const {
  const int along = static_cast<int>(axis_);
  return std::abs(movement[1 - along]) > std::abs(movement[along]);
}

bool Slider::InScroller() const {
  // Starts at the parent, since the slider is a DragListener itself.
  for (Node* above = node().parent().get(); above; above = above->parent().get()) {
    bool hears = false;
    ForEach<DragListener>(*above, [&](const DragListener& drag) { hears |= drag.hearsDrags(); });
    if (hears) return true;
  }
  return false;
}

void Slider::OnDrag(const PointerEvent& event) {
  waiting_ = false;
  const std::optional<Vec2> local = ScreenToLocal(*this, event.position);
  const int i = static_cast<int>(axis_);
  const Rect track = box().rect();
  if (!local || !usable() || track.size()[i] <= 0) return;
  // On a track from -300 to 300 with a range of 0..10, x = 150 gives 450 / 600 and so 7.5.
  // Positions beyond the ends are clamped by Value.
  SetValue(glm::mix(min_, max_, (*local - track.min)[i] / track.size()[i]));
}

Slider& AddSlider(NodeArg parent, std::string name, Sprite track, Sprite fill, Sprite handle) {
  Slider& slider = AddImage(parent, std::move(name), std::move(track)).With<Slider>();
  slider.FillImage(AddImage(slider, "Fill", std::move(fill)).Stretch().Touchable(false));
  slider.interactable = static_cast<bool>(handle);
  if (!handle) return slider.Touchable(false);
  slider.HandleImage(AddImage(slider, "Handle", std::move(handle)));
  return slider.TouchMargin(kTrackTouchMargin);
}

}  // namespace kk::ui
