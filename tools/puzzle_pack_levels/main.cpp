// Writes the colour-connect levels and their groups:
//   build/puzzle_pack_levels > src/puzzle_pack/data/config/g00301.json
//   build/puzzle_pack_levels --groups > src/puzzle_pack/data/config/g003.json
// A test checks that the committed levels are what the default seed makes.

#include <fmt/format.h>

#include <cstdlib>
#include <cstring>

#include "puzzle_pack/colour_connect/level_generator.h"

int main(int argc, char** argv) {
  using namespace kk::puzzle_pack;
  if (argc > 1 && std::strcmp(argv[1], "--groups") == 0) {
    fmt::print("{}", GenerateGroups());
    return 0;
  }
  fmt::print("{}", GenerateLevels(argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : kLevelSeed));
  return 0;
}
