#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/math/shapes.h"
#include "engine/physics/hit.h"

namespace kk {

class Body;
namespace physics {
class Link;
class Simulation;
}  // namespace physics

/// What 2D and 3D colliders have in common. A collider follows its node's place, turn and scale,
/// and belongs to the nearest body on or above its node. Without a body it is scenery, which may
/// be moved freely and costs next to nothing. `SetEnabled(false)` takes it out of everything.
class Collider : public Component {
 public:
  /// A trigger is picked, found by queries and reports contacts, but stops nothing.
  bool trigger = false;
  /// The shape's centre in the node's own space.
  Vec3 offset{0};
  /// A pair rubs by the geometric mean of its frictions, and bounces like its livelier side.
  float friction = 0.4f;
  float bounce = 0;

  ~Collider() override;

  /// Sizes and centres the shape on the node's sprite or mesh as it is now. A collider that was
  /// given no size does this by itself when it is created.
  void Fit();

  /// The box around the shape in world space.
  const Bounds& bounds() const;
  /// Tests this collider alone. A 2D collider is a flat sheet at its node's z.
  Hit Raycast(const Ray& ray, float maxDistance = kAnyDistance);
  /// The point of the shape nearest to `point`; `point` itself if that is inside.
  Vec3 ClosestPoint(Vec3 point) const;

 protected:
  explicit Collider(bool sized);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// To be called by whatever gives the shape a new size.
  void Reshape();
  /// The same for a change that leaves the size to be fitted.
  void Invalidate();
  /// Calls `Place` if the node or the shape has changed.
  void Refresh() const;

 private:
  friend class physics::Simulation;

  virtual physics::Simulation& simulation() const = 0;
  /// Takes size and offset from a box in the node's own space.
  virtual void FitTo(const Bounds& box) = 0;
  /// Works out the shape in world space, for the three tests below, and returns its bounds.
  virtual Bounds Place(const Mat4& matrix) const = 0;
  virtual bool Cast(const Ray& ray, float maxDistance, Hit& hit) const = 0;
  virtual Vec3 Nearest(Vec3 point) const = 0;
  /// `other` is of the same dimension.
  virtual bool Overlaps(const Collider& other) const = 0;

  /// From the shape's own space to the world.
  Mat4 matrix() const;

  bool sized_;
  uint32_t shapeVersion_ = 0;
  mutable uint32_t placedPoseVersion_ = 0;
  mutable Vec3 placedOffset_{0};
  mutable Bounds bounds_;
  /// These two hold during a physics step only.
  Body* body_ = nullptr;
  bool heard_ = false;
  /// Only while it is solid, is no part of a dynamic body, and there are bodies to stop.
  std::unique_ptr<physics::Link> link_;
};

}  // namespace kk
