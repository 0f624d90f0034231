#pragma once

#include "engine/core/node.h"
#include "engine/math/shapes.h"
#include "engine/render/material.h"
#include "engine/render/registry.h"

namespace kk {

class Camera;
class DrawList;

/// Painted in this order.
enum class SortingLayer { Background, Default, Front, Interface };

/// The base of everything that is seen. Renderers paint by `sortingLayer`, then `sortingOrder`, then from
/// far to near, then in the order they were built. Meshes hide each other by depth, and also the flat
/// things that share a mesh's layer and order.
class Renderer : public Component, public render::Registered<Renderer> {
 public:
  SortingLayer sortingLayer = SortingLayer::Default;
  int sortingOrder = 0;

  /// None by default; changing it in place gives this renderer one of its own.
  Material& material() { return material_; }
  const Material& material() const { return material_; }
  void SetMaterial(Material material) { material_ = std::move(material); }

  /// The box around what it draws, in world space.
  virtual Bounds bounds() const;
  /// Whether it is switched on and within some camera's view.
  bool visible() const;

  /// Adds what it shows. Runs once for each camera, and only in frames that are drawn, so it must
  /// change nothing that the game can tell. `list.state.material` starts as `material()`.
  virtual void Draw(DrawList& list) = 0;

  enum class Kind {
    Flat,
    /// Drawn before the rest of its layer and order.
    SolidMesh,
    /// Sorted from far to near like flat things.
    ClearMesh,
    /// Painted after all cameras; its world units are screen pixels.
    Overlay,
    /// Left to another renderer, which calls `Draw` itself.
    Nested,
  };
  virtual Kind kind() const { return Kind::Flat; }
  /// Whether a camera draws it. By default, when the camera's mask has its node's layer.
  virtual bool SeenBy(const Camera& camera) const;

 private:
  Material material_;
};

/// Makes the renderers at and under its node paint together, as one thing at this layer and order.
/// Their own settings then only order them among themselves. Groups nest.
class SortingGroup final : public Component, public render::Registered<SortingGroup> {
 public:
  SortingLayer sortingLayer = SortingLayer::Default;
  int sortingOrder = 0;

  explicit SortingGroup(int order = 0) : sortingOrder(order) {}
};

}  // namespace kk
