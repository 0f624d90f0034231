#pragma once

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

 private:
  float overhang_;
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
