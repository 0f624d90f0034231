#pragma once

#include <array>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/math/shapes.h"
#include "engine/ui/placement.h"

namespace kk::ui {

/// The rectangle of an interface node, anchored in the box of its parent.
///
/// The node's position is the box's pivot and the only record of where it is, so move, tween or
/// reparent the node as you like: `anchoredPosition()` follows, and the other way round.
class Box final : public Component, public Placement<Box> {
 public:
  /// See `Touchable` and `TouchMargin`.
  std::optional<bool> touchable;
  float touchMargin = 0;

  /// The node's box, which is added if it has none.
  static Box& Of(Node& node) { return node.Ensure<Box>(); }
  Box& box() { return *this; }
  /// Grows whenever any box changes its anchors, size or pivot, or is fitted to a changed parent.
  static std::uint64_t shapeVersion();

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);

  Vec2 size() const;
  void SetSize(Vec2 size);
  /// A fixed length: the box no longer stretches along `axis`.
  void SetLength(Axis axis, float length);
  /// Resizes the axes that were neither given a size nor stretched.
  void SuggestSize(Vec2 size);
  /// `size()`, with zero on the axes that `SuggestSize` may change.
  Vec2 givenSize() const;

  /// Anchors are fractions of the parent's box. Where the two differ, the box stretches with it.
  void SetAnchors(Vec2 min, Vec2 max);
  glm::bvec2 stretched() const { return glm::notEqual(anchorMin_, anchorMax_); }
  /// How much larger the box is than the span of its anchors.
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 delta);
  /// Stretches over the parent along `axis`, with a margin at the low and at the high end.
  void Span(Axis axis, float low, float high);

  Vec2 pivot() const { return pivot_.value_or(Center); }
  void SetPivot(Vec2 pivot);

  /// In the node's own space.
  Rect rect() const;
  /// Bottom left, top left, top right, bottom right. On an overlay canvas these are screen pixels.
  std::array<Vec3, 4> worldCorners() const;

 private:
  void OnAttach() override { OnReparent(); }
  void OnReparent() override;
  template <class Edit>
  void Reshape(Edit edit);
  /// All that decides the box's rectangle, to tell whether an edit changed it.
  auto Shape() const { return std::tuple(anchorMin_, anchorMax_, sizeDelta_, pivot_, sized_, frame_); }
  void Refit(const Rect& frame);
  Vec2 Origin() const;

  Vec2 anchorMin_ = Center;
  Vec2 anchorMax_ = Center;
  Vec2 sizeDelta_{0};
  std::optional<Vec2> pivot_;
  std::array<bool, 2> sized_{};
  Rect frame_;           // The parent's rectangle when this box was last fitted to it.
  bool framed_ = false;  // Whether it has ever been under another box.
};

/// A node, or any component standing for its node.
class NodeArg {
 public:
  NodeArg(Node& node) : node_(node) {}
  NodeArg(const Component& component) : node_(component.node()) {}
  template <class T>
  NodeArg(const Ref<T>& ref) : NodeArg(*ref) {}

  Node& operator*() const { return node_; }
  Node* operator->() const { return &node_; }

 private:
  Node& node_;
};

/// An empty box, to hold others.
Box& AddBox(NodeArg parent, std::string name);
/// An empty box that fills its parent: a page or panel to show and hide as one.
Box& AddPanel(NodeArg parent, std::string name);

}  // namespace kk::ui
