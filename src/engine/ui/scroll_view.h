#pragma once

#include "engine/ui/pointer.h"
#include "engine/ui/widget.h"

namespace kk::ui {

/// A window onto a larger `content()` that glides after a flick and springs back at its ends.
/// Disable the component to stop it scrolling.
///
///   auto& list = ui::AddScrollView(page, "Games").Stretch();
///   auto& grid = list.content().With<ui::Grid>(Vec2(300, 360), 3).Spacing(30).Padding(40);
///   for (const Game& game : games) ui::AddButton(grid, game.name, game.icon);
class ScrollView final : public WidgetOf<ScrollView>, public DragListener {
 public:
  /// Raised with the normalised position in each frame in which the content has moved.
  Event<Vec2> onScrolled;

  /// `content` is a child of this node.
  ScrollView(Box& content, Axis axis) : content_(content), axis_(static_cast<int>(axis)) {}

  /// As wide as the view and hanging from its top, or as high and starting at its left. Its length
  /// comes from a layout on it, or from `Height` or `Width`.
  Box& content() const { return *content_; }

  /// 0 shows the content's left or bottom end, 1 its right or top end. The other axis is ignored.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  /// Pixels a second along the axis.
  float velocity() const { return velocity_; }
  bool dragging() const { return finger_.has_value(); }
  /// Jumps so that a node of the content is as near the middle as it can be.
  void ScrollTo(NodeArg item);

 private:
  bool Grab() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnLateFrame() override;
  void OnDisable() override;

  void Glide(float seconds);
  /// How far the content is moved from showing its low end: from 0 to `Range()`.
  float Offset() const;
  void SetOffset(float offset);
  float Range() const;
  float Overshoot(float offset) const;

  Ref<Box> content_;
  int axis_;
  std::optional<int> finger_;
  float grip_ = 0;  // The offset, before stretching, plus the finger's place.
  float velocity_ = 0;
  float lastOffset_ = 0;
};

ScrollView& AddScrollView(NodeArg parent, std::string name, Axis axis = Axis::Vertical);

}  // namespace kk::ui
