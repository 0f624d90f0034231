#pragma once

#include <utility>

#include "engine/math/vector.h"

namespace kk::ui {

// Points of a rectangle, for anchors, pivots and alignment.
inline constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline constexpr Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};

enum class Axis { Horizontal, Vertical };

/// Distances inwards from the edges of a rectangle.
struct Insets {
  float left = 0, bottom = 0, right = 0, top = 0;

  constexpr Insets(float all = 0) : Insets(all, all) {}
  constexpr Insets(float x, float y) : Insets(x, y, x, y) {}
  constexpr Insets(float left, float bottom, float right, float top)
      : left(left), bottom(bottom), right(right), top(top) {}

  constexpr Vec2 total() const { return {left + right, bottom + top}; }
};

/// The chainable calls that every widget offers for its `Box`. Units are screen pixels, y is up,
/// and a new box sits in the middle of its parent.
template <class Self>
class Placement {
 public:
  /// Fastens the box to a point of its parent. At an edge or corner `offset` is the margin to the
  /// box's own edge: `Anchor(TopRight, {-40, -40})`. Anywhere else it places the box's middle.
  Self& Anchor(Vec2 point, Vec2 offset = {0, 0}) {
    self().box().SetAnchors(point, point);
    return At(offset);
  }
  /// The offset from the anchor.
  Self& At(Vec2 offset) {
    self().box().SetAnchoredPosition(offset);
    return self();
  }
  Self& At(float x, float y) { return At({x, y}); }
  /// The point that the box turns and grows about, if not its middle. `Anchor` and `At` then place
  /// this point.
  Self& Pivot(Vec2 point) {
    self().box().SetPivot(point);
    return self();
  }

  /// An axis that is given no size takes that of the picture, the text or the laid-out children.
  /// Giving one ends stretching on that axis.
  Self& Size(Vec2 size) { return Width(size.x).Height(size.y); }
  Self& Size(float width, float height) { return Size({width, height}); }
  Self& Width(float width) {
    self().box().SetLength(Axis::Horizontal, width);
    return self();
  }
  Self& Height(float height) {
    self().box().SetLength(Axis::Vertical, height);
    return self();
  }

  /// Fills the parent, whatever its size.
  Self& Stretch(Insets margin = {}) {
    return StretchX(margin.left, margin.right).StretchY(margin.bottom, margin.top);
  }
  /// Spans the parent one way. Call it after `Anchor`: `Anchor(Top).StretchX().Height(200)`.
  Self& StretchX(float left = 0, float right = 0) {
    self().box().Span(Axis::Horizontal, left, right);
    return self();
  }
  Self& StretchY(float bottom = 0, float top = 0) {
    self().box().Span(Axis::Vertical, bottom, top);
    return self();
  }

  Self& Scale(float scale) {
    self().node().SetLocalScale(scale);
    return self();
  }
  /// Counter-clockwise.
  Self& Rotate(float degrees) {
    self().node().SetLocalEulerAngles({0, 0, degrees});
    return self();
  }
  Self& Hidden(bool hidden = true) {
    self().node().SetActive(!hidden);
    return self();
  }

  /// Whether touches stop at this box. By default they stop at images and at nodes that listen for
  /// them, and pass through everything else.
  Self& Touchable(bool touchable = true) {
    self().box().touchable = touchable;
    return self();
  }
  /// Takes touches this far outside the box too.
  Self& TouchMargin(float margin) {
    self().box().touchMargin = margin;
    return self();
  }

  /// Adds a component to the same node and returns that component.
  template <class T, class... Args>
  T& With(Args&&... args) {
    return self().node().template With<T>(std::forward<Args>(args)...);
  }

 protected:
  Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace kk::ui
