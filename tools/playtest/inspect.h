#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/math/shapes.h"

/// Questions about what is on the screen. None of them changes anything, or draws.
namespace kk::playtest {

/// The active object with that name, or whose path ends so. Throws Error if there is none.
Node& Find(std::string_view nameOrPath);
/// Every active object with exactly that name, in the order of the tree.
std::vector<Ref<Node>> FindAll(std::string_view name);
/// Where the active objects with that name are, on the whole: the mean of their world positions. Throws Error
/// if there is none.
Vec3 MiddleOf(std::string_view name);

/// Whether such an object is active, on the screen, and neither scaled to nothing nor in a faded-out group.
bool IsShowing(std::string_view nameOrPath);
bool IsShowing(Node& node);
/// The text of that object, or else the first one below it. Throws Error if it has none.
std::string TextOf(std::string_view nameOrPath);
/// Every text that is showing.
std::vector<std::string> ShownTexts();

/// What the object covers, in screen pixels; a point if it has no extent.
Rect ScreenRectOf(Node& node);
Vec2 ScreenPointOf(Vec3 world);
bool IsOnScreen(Vec2 point);
/// The middles of the things on the screen that answer to a finger.
std::vector<Vec2> TouchablePoints();

/// One line for each active object from `nameOrPath` down, or for all: name, screen place and text.
std::string Tree(std::string_view nameOrPath = {});
int CountObjects();

}  // namespace kk::playtest
