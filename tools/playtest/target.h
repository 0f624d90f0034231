#pragma once

#include <stdexcept>
#include <string>
#include <variant>

#include "engine/core/node.h"

namespace kk::playtest {

/// Thrown when the driver is asked for something that a player could not do.
struct Error : std::runtime_error {
  using runtime_error::runtime_error;
};

/// A point in the world, as the main camera sees it.
struct WorldPoint {
  WorldPoint(float x, float y, float z = 0) : position(x, y, z) {}
  explicit WorldPoint(Vec2 point) : position(point, 0) {}
  explicit WorldPoint(Vec3 point) : position(point) {}

  Vec3 position;
};

/// Where a finger goes. Any of these converts to it:
///
///   {540, 960}            screen pixels, from the bottom left
///   "Home", "Shop/Buy"    the middle of the active object with that name, or whose path ends so
///   node, a Ref to a node or a component
///   WorldPoint(0, 2)
class Target {
 public:
  Target(Vec2 point) : place_(point) {}
  Target(float x, float y) : place_(Vec2(x, y)) {}
  Target(WorldPoint point) : place_(point) {}
  Target(const char* nameOrPath) : place_(std::string(nameOrPath)) {}
  Target(std::string nameOrPath) : place_(std::move(nameOrPath)) {}
  Target(Node& node) : place_(Ref(node)) {}
  Target(const Component& component) : Target(component.node()) {}
  template <class T>
  Target(const Ref<T>& object) : Target(*object) {}

  /// In screen pixels, as of now. Throws Error for an object that is not active or not on the screen.
  Vec2 point() const;

 private:
  std::variant<Vec2, WorldPoint, std::string, Ref<Node>> place_;
};

}  // namespace kk::playtest
