/*
 * Lets one test body check both physics libraries. Flat and Deep offer the same names over 2D and
 * 3D, PhysicsTest builds its nodes through whichever it is given, and Dimensions lists the two for
 * typed suites. A test therefore writes positions and forces as x and y, and the third axis is
 * filled in here.
 */
#pragma once

#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "support/engine_test.h"

namespace kk {

/// The same small kit in 2D and in 3D, so that one test checks a rule in both.
struct Flat {
  using BodyType = Body2D;
  using Gravity = SceneGravity2D;
  using Vector = Vec2;
  static Collider& Box(Node& node, Vec2 size = Vec2(1)) { return node.With<BoxCollider2D>(size); }
  static Collider& Ball(Node& node, float radius = 0.5f) { return node.With<CircleCollider2D>(radius); }
  // A tiny circle in place of a point, so that a collider shrunk to nothing can still be counted.
  // Points within 0.01 of an edge count too.
  static size_t CountAt(Vec2 point) { return physics2d::OverlapCircle(point, 0.01f).size(); }
  static Vec2 gravity() { return physics2d::gravity(); }
  static void SetGravity(Vec2 gravity) { physics2d::SetGravity(gravity); }
  static Vec2 Of(float x, float y) { return {x, y}; }
};

struct Deep {
  using BodyType = Body3D;
  using Gravity = SceneGravity3D;
  using Vector = Vec3;
  static Collider& Box(Node& node, Vec2 size = Vec2(1)) {
    // As deep as it is wide, so the floor, 40 wide, also reaches 20 units to the front and back.
    return node.With<BoxCollider3D>(Vec3(size, size.x));
  }
  static Collider& Ball(Node& node, float radius = 0.5f) { return node.With<SphereCollider3D>(radius); }
  static size_t CountAt(Vec2 point) { return physics3d::OverlapSphere(Vec3(point, 0), 0.01f).size(); }
  static Vec3 gravity() { return physics3d::gravity(); }
  static void SetGravity(Vec3 gravity) { physics3d::SetGravity(gravity); }
  static Vec3 Of(float x, float y) { return {x, y, 0}; }
};

using Dimensions = testing::Types<Flat, Deep>;

template <class D>
class PhysicsTest : public EngineTest {
 protected:
  Node& Add(std::string name, float x = 0, float y = 0) { return scene().Add(std::move(name)).At(x, y); }

  /// Its top is at y = 0.
  Node& Floor() {
    Node& floor = Add("Floor", 0, -0.5f);
    D::Box(floor, {40, 1});
    return floor;
  }

  // A unit box, so a crate lying on the floor has its centre at y = 0.5.
  typename D::BodyType& Crate(float x, float y, const BodySettings& settings = {}) {
    Node& crate = Add("Crate", x, y);
    D::Box(crate);
    return crate.With<typename D::BodyType>(settings);
  }
};

}  // namespace kk
