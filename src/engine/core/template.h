#pragma once

#include <functional>
#include <string>

#include "engine/core/node.h"

namespace kk {

/// A recipe for an object: a name, and a builder that fills an empty node. A template with parameters is a
/// function that returns one.
///
///   Template Ball(Color color) {
///     return {"Ball", [color](Node& ball) { ball.With<SpriteRenderer>("toy/ball").SetColor(color); }};
///   }
struct Template {
  std::string name;
  std::function<void(Node&)> build;

  explicit operator bool() const { return bool(build); }
};

/// Builds a copy named "<name>(Clone)", places it, and then creates and enables its components. Without a
/// position it keeps the local pose that its builder gave it. Positions and rotations are in world space.
Node& Spawn(const Template& source, Ref<Node> parent = {});
Node& Spawn(const Template& source, Vec3 position, Ref<Node> parent = {});
Node& Spawn(const Template& source, Vec3 position, Quat rotation, Ref<Node> parent = {});

}  // namespace kk
