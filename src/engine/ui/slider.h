#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/control.h"

namespace kk::ui {

/// Picks a number by dragging along its box. One that is not `interactable` can show progress. In a list
/// that scrolls, a drag across it scrolls the list and leaves the value alone, and a tap moves the value
/// when the finger lifts.
///
///   ui::AddSlider(row, "Volume", "kit/track", "kit/fill", "kit/knob").Size(600, 40).Value(0.5f)
///       .OnChanged(mixer, &Mixer::SetVolume);
class Slider final : public WidgetOf<Slider, Control>, public DragListener {
 public:
  /// Raised by every change, also from code.
  Event<float> onChanged;

  Slider();

  float value() const { return value_; }
  /// Clamped to the range.
  void SetValue(float value);
  /// The value as 0..1 of the range.
  float fraction() const;
  /// The parts that show the value, for tinting and sizing. They throw if there is none.
  Image& fill() const;
  Image& handle() const;

  /// These three do not raise `onChanged`. The range is 0..1 at first.
  Slider& Value(float value);
  Slider& Range(float min, float max);
  Slider& WholeNumbers();
  /// Runs from the bottom up instead of from left to right.
  Slider& Vertical();
  /// Children of the slider: one is filled up to the value, the other is moved there.
  Slider& FillImage(Image& fill);
  Slider& HandleImage(Image& handle);
  template <class Owner, class Call>
  Slider& OnChanged(Owner& owner, Call call) {
    onChanged.Add(owner, std::move(call));
    return *this;
  }

  void OnResized() override { Value(value_); }

 private:
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  bool PassesDrag(Vec2 movement) const override;
  /// Whether a node above it takes drags, such as a list that scrolls.
  bool InScroller() const;

  float value_ = 0, min_ = 0, max_ = 1;
  /// Pressed in a scroller: the value waits for a tap or a drag along the track.
  bool waiting_ = false;
  bool wholeNumbers_ = false;
  Axis axis_ = Axis::Horizontal;
  Ref<Image> fill_, handle_;
};

/// A slider whose box is its track. Without a handle it is a bar that ignores touches.
Slider& AddSlider(NodeArg parent, std::string name, Sprite track, Sprite fill, Sprite handle = {});

}  // namespace kk::ui
