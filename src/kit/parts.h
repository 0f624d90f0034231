#pragma once

#include <string>

#include "engine/core/scene.h"
#include "engine/mesh/mesh_renderer.h"

/// Building a model part by part.
///
///   Node& lid = kit::AddPart(box, "Lid", {0, 1, 0}, mesh::RoundedBox({4, 0.3f, 3}, 0.1f),
///   kit::Plastic(red)); controller.clickSound = kit::AddSound(box, "Click", "clickers/click");
namespace kk::kit {

/// A child of `parent` at `at` in its frame, drawn as `shape` in `material`.
Node& AddPart(Node& parent, std::string name, Vec3 at, MeshData shape, const Material& material);
/// The same, tinted: parts of one look share `material` and differ by `tint`.
Node& AddPart(Node& parent, std::string name, Vec3 at, MeshData shape, const Material& material, Color tint);
/// The same with a shape that many parts share.
Node& AddPart(Node& parent, std::string name, Vec3 at, const SharedMesh& shape, const Material& material);

/// A child of `parent` that holds a sound of its own, for a component that plays it through its holder.
Node& AddSound(Node& parent, std::string name, const char* clip, bool loop = false);

/// Unseen walls that keep balls in a box.
struct WalledBox {
  /// The room inside, about the parent's origin.
  Vec2 inside{0};
  /// Thick walls stop a flung ball that a thin one would let through.
  float thickness = 2;
  /// How much longer the walls are than the room at each end, past the corners they share.
  float overhang = 0;
  /// From front to back.
  float depth = 4;
  float friction = 0.3f;
  /// Whether the bottom is walled too: a box with a drain or a floor of its own leaves it open.
  bool closed = true;
};

/// "Left Wall", "Right Wall", "Top Wall" and, in a closed box, "Bottom Wall": children of `parent` with
/// a box collider each.
void AddWalls(Node& parent, const WalledBox& box);

}  // namespace kk::kit
