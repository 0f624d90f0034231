#pragma once

#include <algorithm>
#include <optional>

#include "engine/math/shapes.h"
#include "engine/physics/hit.h"

// What physics needs to know about the other components of a node.

namespace kk {
struct MeshData;
}

namespace kk::physics {

/// The box around the node's mesh, sprite or interface rectangle, in the node's own space.
std::optional<Bounds> VisibleBox(const Node& node);

/// The mesh that the node shows, or null.
const MeshData* VisibleMesh(const Node& node);

/// A convex outline around what is opaque in the node's sprite; empty if it has none.
std::vector<Vec2> SpriteOutline(const Node& node);

/// Nearer, or as near and painted later.
bool IsInFront(const Hit& a, const Hit& b);

template <class Listener>
bool HasListener(const Node& node) {
  return std::ranges::any_of(node.components(), [](const auto& component) {
    return component->running() && dynamic_cast<const Listener*>(component.get());
  });
}

}  // namespace kk::physics
