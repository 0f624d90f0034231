/*
 * Answers scene queries and passes gravity on, all through the one 3D simulation. An overlap query
 * describes its region as a `Solid` and selects the colliders that touch it, so no collider has to
 * be made for it.
 */
#include "engine/physics3d/physics3d.h"

#include "engine/physics3d/simulation.h"

namespace kk {

physics::Simulation& Body3D::simulation() const { return Use<physics3d::Simulation>(); }

namespace physics3d {
namespace {

std::vector<Ref<Collider3D>> Touching(const Solid& solid, LayerMask layers) {
  // Worked out once here, as the test below runs for one collider after another.
  const Bounds bounds = BoundsOf(solid);
  return Use<Simulation>().Select<Collider3D>(layers,
                                              [&](const Collider3D& c) { return c.Touches(solid, bounds); });
}

}  // namespace

Vec3 gravity() { return Use<Simulation>().gravity(); }

void SetGravity(Vec3 gravity) { Use<Simulation>().SetGravity(gravity); }

Hit Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
  Hit best;
  // Hit distances count in lengths of the direction, so it must be a unit one for `maxDistance` to
  // hold.
  Use<Simulation>().Raycast({ray.origin, Normalized(ray.direction)}, maxDistance, physics::OnLayers(layers),
                            best);
  return best;
}

std::vector<Ref<Collider3D>> OverlapSphere(Vec3 center, float radius, LayerMask layers) {
  return Touching({Solid::Kind::Sphere, {center}, Vec3(std::abs(radius))}, layers);
}

std::vector<Ref<Collider3D>> OverlapBox(Vec3 center, Vec3 size, Quat rotation, LayerMask layers) {
  return Touching({Solid::Kind::Box, {center, rotation}, glm::abs(size) / 2.f}, layers);
}

}  // namespace physics3d
}  // namespace kk
