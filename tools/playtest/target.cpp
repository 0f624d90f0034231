/*
 * Turns each way of naming a place into one point on the screen. The variant's type selects the
 * PointOf overload; a name is looked up first and then treated as a node.
 */
#include "playtest/target.h"

#include "playtest/inspect.h"

namespace kk::playtest {
namespace {

Vec2 PointOf(Vec2 point) { return point; }

Vec2 PointOf(WorldPoint point) { return ScreenPointOf(point.position); }

Vec2 PointOf(Ref<Node> node) {
  if (!node->active()) throw Error(fmt::format("\"{}\" is not active", node->Path()));
  const Vec2 point = ScreenRectOf(*node).center();
  // Only nodes are held to the screen's bounds; points given directly, or projected from the
  // world, pass on as they are.
  if (!IsOnScreen(point)) throw Error(fmt::format("\"{}\" is off the screen, at {}", node->Path(), point));
  return point;
}

Vec2 PointOf(const std::string& nameOrPath) { return PointOf(Ref(Find(nameOrPath))); }

}  // namespace

Vec2 Target::point() const {
  return std::visit([](const auto& place) { return PointOf(place); }, place_);
}

}  // namespace kk::playtest
