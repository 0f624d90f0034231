#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace kk::dalgona {

/// A circle on the candy, in the candy's own units.
struct Zone {
  Vec2 at;
  float radius;
};

/// A shape stamped into a candy: its sides as lines through the sugar, and the weak spots that crack.
struct CandyShape {
  std::string name;
  std::vector<std::vector<Vec2>> sides;
  std::vector<Zone> crackZones;
};

/// The candy disc's radius, and the needle tip's.
inline constexpr float kCandyRadius = 4;
inline constexpr float kTipRadius = 0.1f;
inline constexpr float kCheckpointRadius = 0.3f;

/// Triangle, square, star and heart, in the order in which they are played.
const std::vector<CandyShape>& CandyShapes();

/// Where a side's checkpoints lie: a fifth, a half and four fifths of the way along it.
std::vector<Vec2> CheckpointsOf(const std::vector<Vec2>& side);

}  // namespace kk::dalgona
