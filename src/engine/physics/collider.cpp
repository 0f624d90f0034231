/*
 * Keeps a collider's shape in world space up to date on demand. The queries call Refresh, which
 * places the shape again if the node's pose version or the offset differs from the last placing.
 * Changes of shape go through Invalidate, which forces that.
 */
#include "engine/physics/collider.h"

#include <utility>

#include "engine/physics/detail/link.h"
#include "engine/physics/detail/look.h"
#include "engine/physics/detail/pointer_router.h"
#include "engine/physics/detail/simulation.h"

namespace kk {

Collider::Collider(bool sized) : sized_(sized) {}

Collider::~Collider() = default;

void Collider::Fit() {
  if (const auto box = physics::VisibleBox(node())) {
    offset = box->center();
    FitTo(*box);
    Reshape();
  }
}

const Bounds& Collider::bounds() const {
  Refresh();
  return bounds_;
}

Hit Collider::Raycast(const Ray& ray, float maxDistance) {
  Hit hit;
  if (!running()) return hit;
  Refresh();
  if (!Cast(ray, maxDistance, hit)) return {};
  hit.node = node();
  hit.collider = *this;
  hit.point = ray.PointAt(hit.distance);
  return hit;
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
  Refresh();
  return Nearest(point);
}

void Collider::OnCreate() {
  if (sized_) return;
  // Fit overwrites the offset, so the one given is set aside and added to the fitted centre.
  const Vec3 nudge = std::exchange(offset, Vec3(0));
  Fit();
  offset += nudge;
}

void Collider::OnEnable() {
  simulation().Add(*this);
  Use<physics::PointerRouter>();
}

void Collider::OnDisable() { simulation().Remove(*this); }

void Collider::Reshape() {
  sized_ = true;
  Invalidate();
}

void Collider::Invalidate() {
  ++shapeVersion_;
  placedPoseVersion_ = 0;
}

void Collider::Refresh() const {
  // `offset` is public and can change without a call, so it is compared by value.
  if (placedPoseVersion_ == node().poseVersion() && placedOffset_ == offset) return;
  placedPoseVersion_ = node().poseVersion();
  placedOffset_ = offset;
  bounds_ = Place(matrix());
}

Mat4 Collider::matrix() const {
  Mat4 matrix = node().localToWorld();
  // Moves the origin to the offset as the node turns and scales it.
  matrix[3] = matrix * Vec4(offset, 1);
  return matrix;
}

}  // namespace kk
