/*
 * Replaces a whole mesh with flying pieces: the original is hidden and stops colliding, and each
 * piece becomes a child node with its own collider, renderer and body. Prepare may cut the pieces
 * ahead of time; otherwise Fracture has it done on the spot. It breaks only once.
 */
#include "engine/mesh/breakable.h"

#include "engine/core/random.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/collider.h"

namespace kk {
namespace {

/// Degrees a second for each unit a second of burst.
constexpr float kTumble = 60;

}  // namespace

void Breakable::Prepare() {
  if (broken_ || !prepared_.empty()) return;
  const MeshRenderer& whole = *node().Get<MeshRenderer>();
  std::vector<Material> materials = whole.Materials();
  prepared_ = mesh::Fracture(whole.mesh(), pieces_, {.submesh = SlotFor(materials, inside_)});
}

void Breakable::Fracture() {
  // Must come before broken_ is set, since Prepare does nothing once it is.
  Prepare();
  if (std::exchange(broken_, true)) return;
  MeshRenderer& whole = *node().Get<MeshRenderer>();
  whole.SetEnabled(false);
  for (const Ref<Collider3D>& collider : node().GetAll<Collider3D>()) collider->SetEnabled(false);
  // With its colliders off, a body still moved by gravity would fall through everything.
  if (const Ref<Body3D> body = node().Get<Body3D>()) body->kinematic = true;

  std::vector<Material> materials = whole.Materials();
  // Prepare added the inside material to a list of its own, so this fresh one needs the same step.
  SlotFor(materials, inside_);
  const Vec3 middle = whole.bounds().center();
  for (mesh::Fragment& fragment : std::exchange(prepared_, {})) {
    Node& piece = node().Add("Fragment").At(fragment.center).OnLayer(node().layer());
    // The collider takes the mesh first, because the renderer's line moves it away.
    piece.With<MeshCollider3D>(fragment.mesh);
    piece.With<MeshRenderer>(std::move(fragment.mesh)).SetMaterials(materials).SetColor(whole.color());
    Body3D& body = piece.With<Body3D>();
    // A burst of 2 gives speeds from 1.2 to 2.8; a piece right at the middle gets none.
    body.SetVelocity(Normalized(piece.position() - middle) * burst * rng::Range(0.6f, 1.4f));
    body.SetAngularVelocity(rng::InsideSphere() * burst * kTumble);
    fragments_.emplace_back(piece);
  }
}

}  // namespace kk
