/*
 * Throws random changes at sixteen nodes for 3000 frames, with 2D and 3D parts mixed on the same
 * node. Meddle picks one deed, and one of its deeds calls AddAnyPart, which attaches a random
 * collider, hinge or body. Changes come between frames from the test's loop and in the middle of
 * contact callbacks from Meddler, which sits on each node. Beyond a finite position the test asks
 * for no particular result: getting to the end is the point.
 */
#include "engine/mesh/builders.h"
#include "engine/physics/dimensions.h"

namespace kk {
namespace {

// One pick in four is exactly zero and one in four is tiny, so shapes often have no area, and rays
// may have no direction. Coordinates can be negative, and so can the sizes made from them.
Vec2 AnyPoint() { return rng::InsideCircle() * rng::Pick(std::array{0.f, 0.004f, 1.f, 1.f}); }

void AddAnyPart(Node& node, Ref<Node> other);

/// Does at random all that a game may do to physical nodes, both between frames and in callbacks.
void Meddle(Node& node, Ref<Node> other) {
  // Either may be null, and the deeds that use them check for that. Both kinds of body and
  // collider are found through their common base.
  const Ref<Body> body = node.Get<Body>();
  const Ref<Collider> collider = node.Get<Collider>();
  const auto anyScale = [] { return rng::Pick(std::array{0.f, 0.003f, -1.f, 1.f, 1.f, 2.f}); };
  // One deed runs per call. A node may become the child of another one unless that one lies within
  // it, which would close a ring of parents; failing that, it loses its parent.
  const std::function<void()> deeds[] = {
      [&] { node.At(rng::InsideSphere() * 2.f); },
      [&] { node.Translate(rng::InsideSphere() * 0.2f); },
      [&] { node.Turned(rng::InsideSphere() * 180.f); },
      [&] { node.Scaled(anyScale(), anyScale(), anyScale()); },
      [&] { node.SetActive(rng::Chance(0.8f)); },
      [&] { node.SetLayer(rng::Range(0, 2)); },
      [&] { node.SetParent(other && !other->IsWithin(node) && rng::Chance(0.5f) ? other : nullptr); },
      [&] { AddAnyPart(node, other); },
      [&] { rng::Chance(0.3f) ? node.DestroyNow() : node.DestroyChildren(); },
      [&] { body ? body->DestroyNow() : void(); },
      [&] { body ? void(body->kinematic = !body->kinematic) : void(); },
      [&] { body ? void(body->frozen = static_cast<Freeze>(rng::Range(0, 64))) : void(); },
      [&] { collider ? collider->DestroyNow() : void(); },
      [&] { collider ? void(collider->trigger = !collider->trigger) : void(); },
  };
  // The node may be gone after this, so nothing may follow that uses it.
  rng::Pick(deeds)();
}

// On a collision's start the deed falls on the other node, while the remaining callbacks change
// the listener's own.
class Meddler final : public Component, public ContactListener {
  void OnCollisionEnter(const Contact& other) override { Meddle(*other.node, node()); }
  void OnCollisionExit(const Contact& other) override { Meddle(node(), other.node); }
  void OnTriggerEnter(const Contact& other) override { Meddle(node(), other.node); }
};

void AddAnyPart(Node& node, Ref<Node> other) {
  const BodySettings settings{.continuous = rng::Chance(0.5f)};
  // Bodies are listed twice, so four of the twelve entries give one. Without a body there would be
  // few contacts. A hinge may be given no partner.
  const std::function<void()> parts[] = {
      [&] { node.With<BoxCollider2D>(AnyPoint()); },
      [&] { node.With<CapsuleCollider2D>(AnyPoint()); },
      [&] {
        node.With<PolygonCollider2D>(std::vector{AnyPoint(), AnyPoint(), AnyPoint(), AnyPoint(), AnyPoint()});
      },
      [&] {
        node.With<EdgeCollider2D>(std::vector{AnyPoint(), AnyPoint(), AnyPoint()});
      },
      [&] { node.With<Hinge2D>(AnyPoint(), other ? other->Get<Body2D>() : nullptr); },
      [&] { node.With<Body2D>(settings); },
      [&] { node.With<Body2D>(settings); },
      [&] { node.With<BoxCollider3D>(Vec3(AnyPoint(), 1)); },
      [&] { node.With<CapsuleCollider3D>(AnyPoint().x, 1.f); },
      [&] { node.With<MeshCollider3D>(mesh::Box(Vec3(1)).Scale(Vec3(AnyPoint(), 1))); },
      [&] { node.With<Body3D>(settings); },
      [&] { node.With<Body3D>(settings); },
  };
  rng::Pick(parts)();
}

using ChurnTest = EngineTest;

// Both libraries assert on, or crash with, shapes and orders of events that games produce freely.
TEST_F(ChurnTest, NothingAGameDoesCrashesOrLeavesANodeAtNoNumber) {
  scene().Add("Rule").With<KeepLayersApart>(0, 1);
  std::array<Ref<Node>, 16> nodes;
  for (int frame = 0; frame < 3000; ++frame) {
    for (Ref<Node>& node : nodes) {
      // A Ref turns empty when its node is destroyed, so lost nodes are replaced here and their
      // number stays up.
      if (!node) {
        node = scene().Add("Thing").At(rng::InsideSphere());
        node->With<Meddler>();
        for (int i = 0; i < 3; ++i) AddAnyPart(*node, rng::Pick(nodes));
      }
      ASSERT_TRUE(std::isfinite(node->localPosition().x)) << "frame " << frame;
      // With sixteen nodes this makes one or two deeds a frame, on top of those done in callbacks.
      if (rng::Chance(0.1f)) Meddle(*node, rng::Pick(nodes));
    }
    // The hits don't matter. The queries run on whatever state the deeds have just left, before a
    // step can tidy it.
    physics2d::Raycast(AnyPoint(), AnyPoint());
    physics3d::Raycast({rng::OnSphere() * 3.f, rng::OnSphere()});
    Step();
  }
}

}  // namespace
}  // namespace kk
