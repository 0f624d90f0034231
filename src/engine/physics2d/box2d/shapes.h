#pragma once

#include <box2d/box2d.h>

#include <variant>

#include "engine/physics2d/piece.h"

namespace kk::physics2d {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

using AnyShape = std::variant<b2CircleShape, b2EdgeShape, b2PolygonShape>;

/// Always a shape that Box2D accepts, however small or flat the piece.
AnyShape ShapeOf(const Piece& piece);

inline const b2Shape& Base(const AnyShape& shape) {
  return std::visit([](const b2Shape& base) -> const b2Shape& { return base; }, shape);
}

}  // namespace kk::physics2d
