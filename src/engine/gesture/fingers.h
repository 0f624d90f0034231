#pragma once

#include <optional>

#include "engine/core/node.h"
#include "engine/input/touch.h"

namespace kk::gesture {

/// This frame's touch of that id, or the pointer's if there is no id. Null if it is not there.
const Touch* FindTouch(std::optional<int> finger);

/// Whether the screen point picks a collider of the node or of a descendant. Triggers that cannot be
/// selected themselves are looked through.
bool IsOn(Node& node, Vec2 screenPoint);

/// Where the main camera's ray through a screen point meets a plane, if it does.
std::optional<Vec3> PointOnPlane(Vec2 screenPoint, Vec3 through, Vec3 normal);

}  // namespace kk::gesture
