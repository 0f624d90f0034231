#pragma once

#include <string>

/// The colour-connect levels and their groups, as the tables' JSON. Each board is one path through every
/// cell, bent at random and cut into the colours' paths, so every level has a solution that fills the board,
/// and the map keeps it for the hints. The same seed gives the same text.
namespace kk::puzzle_pack {

inline constexpr unsigned kLevelSeed = 2026;

std::string GenerateLevels(unsigned seed = kLevelSeed);
std::string GenerateGroups();

}  // namespace kk::puzzle_pack
