#pragma once

#include <span>

#include "engine/math/shapes.h"
#include "engine/render/sprite.h"

namespace kk {

class DrawList;

struct RibbonPoint {
  Vec3 position;
  float width;
  Color color;
};

/// Adds a band through world points that faces the view, with round ends and corners. It looks as if
/// `brush`, a round picture, had been dragged along it; with none it is solid, with smooth edges.
void AddRibbon(DrawList& list, std::span<const RibbonPoint> points, const Sprite& brush = {});

}  // namespace kk
