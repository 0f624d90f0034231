#pragma once

#include <limits>

#include "engine/core/node.h"

namespace kk {

class Collider;

inline constexpr float kAnyDistance = std::numeric_limits<float>::infinity();

/// Where a ray met a collider. Tests false if it met none.
struct Hit {
  Ref<Node> node = nullptr;
  Ref<Collider> collider = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
  /// Mesh colliders only: the triangle's place in `MeshData::Triangles`, and the texture coordinate.
  int triangle = -1;
  Vec2 uv{0};

  explicit operator bool() const { return static_cast<bool>(node); }
  /// Whether something was hit and its node has this tag.
  bool Tagged(std::string_view tag) const { return node && node->tag() == tag; }
};

}  // namespace kk
