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
/// The same with a shape that many parts share.
Node& AddPart(Node& parent, std::string name, Vec3 at, const SharedMesh& shape, const Material& material);

/// A child of `parent` that holds a sound of its own, for a component that plays it through its holder.
Node& AddSound(Node& parent, std::string name, const char* clip, bool loop = false);

}  // namespace kk::kit
