#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/widget.h"

namespace kk::ui {

/// Fades, disables or hides from touches everything at and under its node.
class Group final : public WidgetOf<Group> {
 public:
  /// Off, the controls in the group are disabled, though touches still stop at them.
  bool interactable = true;
  /// Off, touches pass through the group.
  bool blocksTouches = true;

  explicit Group(float alpha = 1) { SetAlpha(alpha); }

  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = glm::clamp(alpha, 0.f, 1.f); }
  /// Opaque and in use, or invisible and out of the way.
  void SetShown(bool shown);

  void Style(Painter& painter) override { painter.tint.a *= alpha_; }
  bool Admits(Vec2) const override { return blocksTouches; }

 private:
  float alpha_ = 1;
};

/// Cuts its children, and touches on them, to the upright screen rectangle around its box.
class Clip final : public WidgetOf<Clip> {
 public:
  void Cover(Painter& painter) override;
  bool Admits(Vec2 point) const override;
};

/// Spares the painting and touching of the children that lie wholly outside the parent's box, which must
/// clip them, so that a list of hundreds costs no more than the few in view. A child, turned or scaled or
/// not, is taken to draw nothing more than `overhang` of its own pixels out of its box, besides outlines and
/// shadows.
///
///   list.content().With<ui::Cull>(10);
class Cull final : public WidgetOf<Cull> {
 public:
  explicit Cull(float overhang = 0) : overhang_(overhang) { hidesChildren_ = true; }

  bool Hides(const Node& child) const override;
  /// Found by halving the children's order, which is read again only when a child is added, moved, resized
  /// or switched: in a list that runs down or to the right, what is out of view costs nothing a frame.
  /// Children in any other order are all asked, as without it.
  std::pair<int, int> childrenInView() const override;

 private:
  /// The box of the window, or null where the content is turned or scaled in it, which hides nothing.
  const Box* window() const;
  void Index() const;

  float overhang_;
  // What the index was read from.
  mutable std::uint64_t indexedStructure_ = ~std::uint64_t{0};
  mutable std::uint64_t indexedShapes_ = ~std::uint64_t{0};
  mutable std::uint32_t indexedPoses_ = 0;
  // For each axis, in the children's order, along the way that they run (down, or to the right): the
  // farthest that the child or one before it reaches forward, and the nearest that it or one after it
  // reaches back, both in the content's space.
  mutable std::array<std::vector<float>, 2> reachedForward_, reachedBack_;
};

/// Shows its children only where a picture is opaque. Costlier than `Clip`.
///
///   auto& window = ui::AddImage(card, "Window", "cards/oval").With<ui::Mask>();
class Mask final : public WidgetOf<Mask> {
 public:
  /// Takes the shape of the node's `Image`, fill included.
  Mask() = default;
  /// Takes the shape of a picture that is not itself shown.
  explicit Mask(Sprite shape) : shape_(std::move(shape)) {}

  void Cover(Painter& painter) override;
  bool Admits(Vec2 point) const override;

 private:
  Sprite shape_;
};

/// A group that fills its parent.
Group& AddGroup(NodeArg parent, std::string name, float alpha = 1);

}  // namespace kk::ui
