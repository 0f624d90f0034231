#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/box.h"

/// Questions about the interface. Points are screen pixels; none of this needs a drawn frame.
namespace kk::ui {

/// Every node at which a touch at `point` would stop, the topmost first.
std::vector<Node*> Raycast(Vec2 point);
/// The node that a touch at `point` hits, or null.
Node* NodeAt(Vec2 point);
inline bool IsOver(Vec2 point) { return NodeAt(point) != nullptr; }
/// Whether the first finger is, or last was, over the interface.
bool IsPointerOver();

/// Whether `point` lies in the box, covered or not.
bool Contains(const Box& box, Vec2 point);
/// The point in a node's own space that shows at `point`; none if the node is scaled flat.
std::optional<Vec2> ScreenToLocal(NodeArg node, Vec2 point);
/// The world position on a node's canvas that shows at `point`: where to put what follows a finger.
Vec3 ScreenToWorld(NodeArg node, Vec2 point);
/// Where a point of an interface node's own space shows.
Vec2 LocalToScreen(NodeArg node, Vec2 local = {0, 0});

/// The screen rectangle around a node's box; none if it has no box or is on no canvas.
std::optional<Rect> ScreenRect(const Node& node);
/// What the node's own `Text` or `WorldText` says, if it has one.
std::optional<std::string> TextOf(const Node& node);

}  // namespace kk::ui
