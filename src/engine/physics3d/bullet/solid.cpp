/*
 * Measures solids directly, without a physics world. Overlap and nearest point build short-lived
 * Bullet shapes and run GJK on them. Rays are turned into the space of the solid's pose and met
 * with its bounds first; that settles boxes, while spheres and capsules are solved by formula and
 * meshes ask their `CollisionMesh`. Distances count in lengths of the ray's direction, so a unit
 * direction gives plain distances.
 */
#include "engine/physics3d/solid.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics3d/bullet/collision_mesh.h"
#include "engine/physics3d/bullet/convert.h"

namespace kk::physics3d {
namespace {

using Kind = Solid::Kind;

/// Rays are cut down to a solid's bounds plus this, which keeps long ones precise.
constexpr float kRaySlack = 0.01f;
constexpr float kNever = std::numeric_limits<float>::max();

/// The solid's box about its own pose, as centre and half extents.
std::pair<Vec3, Vec3> LocalBox(const Solid& solid) {
  if (!solid.mesh) return {Vec3(0), solid.extent};
  const Bounds& bounds = solid.mesh->bounds();
  // A negative scale mirrors the mesh and would make the half extents negative: size 2 at scale -3
  // gives 3.
  return {bounds.center() * solid.extent, glm::abs(bounds.size() / 2.f * solid.extent)};
}

bool ConvexOverlap(const btConvexShape& a, const btTransform& atA, const btConvexShape& b,
                   const btTransform& atB) {
  // This measures between the shapes' cores, and fails when those overlap.
  btGjkEpaSolver2::sResults gap;
  if (!btGjkEpaSolver2::Distance(&a, atA, &b, atB, btVector3(1, 0, 0), gap)) return true;
  // A sphere's core is its centre and its margin the radius, so the gap is held against both
  // margins. Radii 1 and 2 with centres 2.5 apart overlap, as 2.5 <= 3.
  return gap.distance <= a.getMargin() + b.getMargin();
}

/// A shape whose core has sharp corners and no margin, unless it is round by nature.
std::unique_ptr<btConvexShape> ExactShape(const Solid& solid) {
  auto shape = MakeConvexShape(solid);
  if (solid.kind != Kind::Sphere && solid.kind != Kind::Capsule) shape->setMargin(0);
  return shape;
}

struct TriangleProbe final : btTriangleCallback {
  TriangleProbe(const btConvexShape& shape, const btTransform& at) : shape(shape), at(at) {}

  void processTriangle(btVector3* corners, int, int) override {
    btTriangleShape triangle(corners[0], corners[1], corners[2]);
    triangle.setMargin(0);
    touched = touched || ConvexOverlap(shape, at, triangle, btTransform::getIdentity());
  }

  const btConvexShape& shape;
  const btTransform& at;
  bool touched = false;
};

// Works in the space of the mesh's pose, so that its shared tree needs only scaling. Triangles
// alone are tested: a solid that floats inside the shell without reaching one does not touch it.
bool TouchesTriangles(const Solid& solid, const Solid& mesh) {
  const auto shape = ExactShape(solid);
  const btTransform at = ToBt(mesh.pose).inverseTimes(ToBt(solid.pose));
  btVector3 min, max;
  shape->getAabb(at, min, max);
  TriangleProbe probe(*shape, at);
  btScaledBvhTriangleMeshShape(&mesh.mesh->Tree(), ToBt(mesh.extent)).processAllTriangles(&probe, min, max);
  return probe.touched;
}

struct Span {
  float enter = -kNever;
  float leave = kNever;
  Vec3 normal{0};
};

/// The stretch of a ray inside a box about the origin. It enters below 0 if it starts inside.
std::optional<Span> CrossBox(Vec3 origin, Vec3 direction, Vec3 half) {
  // Each axis cuts the ray to the part between two faces; the latest entry and the earliest exit
  // remain. From (-3, 0, 0) along +X with half extents of 1, it enters at 2 and leaves at 4, with
  // normal -X.
  Span span;
  for (int axis = 0; axis < 3; ++axis) {
    if (direction[axis] == 0) {
      if (std::abs(origin[axis]) > half[axis]) return std::nullopt;
      continue;
    }
    const float face = direction[axis] > 0 ? -1.f : 1.f;
    const float enter = (face * half[axis] - origin[axis]) / direction[axis];
    span.leave = std::min(span.leave, (-face * half[axis] - origin[axis]) / direction[axis]);
    if (enter > span.enter) {
      span.enter = enter;
      span.normal = Vec3(0);
      span.normal[axis] = face;
    }
  }
  return span.enter <= span.leave && span.leave >= 0 ? std::optional(span) : std::nullopt;
}

/// From the axis of a sphere or capsule to a point in its own space.
Vec3 FromAxis(const Solid& solid, Vec3 point) {
  const float half = solid.extent.y - solid.extent.x;
  return point - Vec3(0, std::clamp(point.y, -half, half), 0);
}

/// How far a ray goes before it comes within `radius` of the origin. `direction` may be of any length.
float EnterBall(Vec3 origin, Vec3 direction, float radius) {
  const float a = glm::dot(direction, direction);
  const float b = glm::dot(origin, direction);
  const float root = b * b - a * (glm::dot(origin, origin) - radius * radius);
  if (a == 0 || root < 0) return kNever;
  const float distance = (-b - std::sqrt(root)) / a;
  return distance >= 0 ? distance : kNever;
}

std::optional<SurfacePoint> CastAtRound(const Solid& solid, Vec3 origin, Vec3 direction) {
  const float radius = solid.extent.x;
  const float half = solid.extent.y - radius;
  // Without this, a ray from the middle of a long capsule would strike the ball at its end from
  // within.
  if (glm::length(FromAxis(solid, origin)) < radius) return std::nullopt;

  const Vec3 flat(1, 0, 1);
  // Seen along its axis, the capsule's side is a circle. The flattened direction is not made unit
  // again, so the result still counts along the whole ray.
  float first = EnterBall(origin * flat, direction * flat, radius);
  if (std::abs(origin.y + direction.y * first) > half) first = kNever;
  for (const float end : {-half, half})
    first = std::min(first, EnterBall(origin - kUp * end, direction, radius));
  if (first == kNever) return std::nullopt;
  return SurfacePoint{first, FromAxis(solid, origin + direction * first) / radius};
}

std::optional<SurfacePoint> CastAtMesh(const Solid& solid, Vec3 origin, Vec3 direction, float length) {
  // Dividing both ends by the scale leaves shares of the segment unchanged: a hit at 0.25 of a
  // length of 8 lies at 2.
  auto hit = solid.mesh->Cast(origin / solid.extent, (origin + direction * length) / solid.extent);
  if (!hit) return std::nullopt;
  hit->distance *= length;
  // Normals scale inversely, which keeps them square to a stretched surface.
  hit->normal = glm::normalize(hit->normal / solid.extent);
  return hit;
}

/// The same as `CastRay`, with ray and normal in the space of the solid's pose.
std::optional<SurfacePoint> CastLocal(const Solid& solid, Vec3 origin, Vec3 direction) {
  const auto [center, half] = LocalBox(solid);
  const auto span = CrossBox(origin - center, direction, half);
  if (!span) return std::nullopt;
  if (solid.kind == Kind::Box) {
    return span->enter >= 0 ? std::optional(SurfacePoint{span->enter, span->normal}) : std::nullopt;
  }

  // A ray that enters at 1000 and leaves at 1002 starts again at 999.99, and a mesh is searched
  // for 2.02 from there. One that starts inside is not moved back.
  const float skipped = std::max(span->enter - kRaySlack, 0.f);
  origin += direction * skipped;
  auto hit = solid.mesh ? CastAtMesh(solid, origin, direction, span->leave + kRaySlack - skipped)
                        : CastAtRound(solid, origin, direction);
  if (hit) hit->distance += skipped;
  return hit;
}

}  // namespace

Bounds BoundsOf(const Solid& solid) {
  const auto [center, half] = LocalBox(solid);
  // A ball looks the same however it turns, while turning the box around it would only widen the
  // bounds.
  const Quat rotation = solid.kind == Kind::Sphere ? kNoRotation : solid.pose.rotation;
  return Transformed({center - half, center + half}, Compose(solid.pose.position, rotation, Vec3(1)));
}

bool Overlap(const Solid& a, const Solid& b) {
  // Of two triangle meshes, `b` keeps its triangles and `a` is taken as its hull.
  if (b.kind == Kind::Triangles) return TouchesTriangles(a, b);
  if (a.kind == Kind::Triangles) return TouchesTriangles(b, a);
  return ConvexOverlap(*ExactShape(a), ToBt(a.pose), *ExactShape(b), ToBt(b.pose));
}

Vec3 NearestPoint(const Solid& solid, Vec3 point) {
  const auto shape = ExactShape(solid);
  const btSphereShape dot(0);
  btGjkEpaSolver2::sResults gap;
  const physics::Pose local{solid.pose.ToLocal(point)};
  // The call fails for a point inside the core; the margin check covers the round skin about it.
  if (!btGjkEpaSolver2::Distance(shape.get(), btTransform::getIdentity(), &dot, ToBt(local),
                                 btVector3(1, 0, 0), gap) ||
      gap.distance <= shape->getMargin()) {
    return point;
  }
  // The normal runs from the point towards the solid, so this steps from the core out to the skin.
  // For a ball of radius 1 and a point at x = 3, it gives x = 1.
  return solid.pose.ToWorld(FromBt(gap.witnesses[0] - gap.normal * shape->getMargin()));
}

std::optional<SurfacePoint> CastRay(const Solid& solid, const Ray& ray, float length) {
  const Quat back = glm::conjugate(solid.pose.rotation);
  auto hit = CastLocal(solid, solid.pose.ToLocal(ray.origin), back * ray.direction);
  if (!hit || hit->distance > length) return std::nullopt;
  hit->normal = solid.pose.rotation * hit->normal;
  return hit;
}

}  // namespace kk::physics3d
