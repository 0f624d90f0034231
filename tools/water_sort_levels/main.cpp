// Writes the four level files of the liquid-sorting game. Each level is dealt from a seed, proved solvable
// by the game's own rules, and kept only if no earlier level has the same tubes.
//
//   build/water_sort_levels src/puzzles/water_sort/data [seed]
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "engine/core/random.h"
#include "puzzles/water_sort/rules.h"

namespace kk::water_sort {
namespace {

/// From two colours at the first level to twelve at the last.
int ColoursFor(int n) {
  const double progress = std::sqrt((n - 1) / 399.0);
  return std::min(kColorCount, 2 + static_cast<int>(progress * 10.99));
}

int EmptyTubesFor(int colours) { return colours <= 3 ? 1 : 2; }

/// The fewest pours a level of this many colours should need, so that it is not solved by chance.
int FewestPours(int colours) { return colours <= 2 ? 2 : colours * 2; }

std::string Key(const rules::Columns& columns) {
  std::string key;
  for (const rules::Column& column : columns) key += std::string(column.begin(), column.end()) + '|';
  return key;
}

bool AnyTubeDone(const rules::Columns& columns) {
  for (const rules::Column& column : columns) {
    if (!column.empty() && rules::TopRun(column) == std::ssize(column) && std::ssize(column) == kCapacity)
      return true;
  }
  return false;
}

rules::Columns Deal(Rng& rng, int colours) {
  // Each level uses its own pick of the colours, so that early levels do not all look alike.
  std::vector<int> palette(kColorCount);
  for (int i = 0; i < kColorCount; ++i) palette[i] = i;
  rng.Shuffle(palette);
  std::vector<int> units;
  for (int c = 0; c < colours; ++c) units.insert(units.end(), kCapacity, palette[c]);
  rng.Shuffle(units);
  rules::Columns columns(colours + EmptyTubesFor(colours));
  for (int i = 0; i < std::ssize(units); ++i) columns[i / kCapacity].push_back(units[i]);
  return columns;
}

std::string Json(const std::vector<rules::Columns>& levels) {
  std::string text = "{\"levels\": [\n";
  for (int i = 0; i < std::ssize(levels); ++i) {
    text += fmt::format("  {{\"no\": {}, \"map\": [", i + 1);
    for (int t = 0; t < std::ssize(levels[i]); ++t) {
      text += fmt::format("{}{{\"values\": [{}]}}", t ? ", " : "", fmt::join(levels[i][t], ", "));
    }
    text += i + 1 < std::ssize(levels) ? "]},\n" : "]}\n";
  }
  return text + "]}\n";
}

int Run(const std::filesystem::path& folder, std::uint64_t seed) {
  static constexpr std::array kFiles{"levels_easy.json", "levels_normal.json", "levels_hard.json",
                                     "levels_expert.json"};
  std::set<std::string> seen;
  std::vector<rules::Columns> band;
  for (int n = 1; n <= kModeCount * kLevelsPerMode; ++n) {
    Rng rng(seed * 1000003 + n);
    const int colours = ColoursFor(n);
    for (int attempt = 0;; ++attempt) {
      rules::Columns columns = Deal(rng, colours);
      if (AnyTubeDone(columns) || rules::IsWon(columns) || seen.contains(Key(columns))) continue;
      const auto solution = rules::Solve(columns, 200000);
      if (!solution || std::ssize(*solution) < FewestPours(colours)) continue;
      seen.insert(Key(columns));
      band.push_back(std::move(columns));
      std::cerr << fmt::format("level {}: {} colours, {} pours, {} deals\n", n, colours, solution->size(),
                               attempt + 1);
      break;
    }
    if (std::ssize(band) == kLevelsPerMode) {
      const std::filesystem::path path = folder / kFiles[(n - 1) / kLevelsPerMode];
      std::ofstream file(path);
      file << Json(band);
      if (!file) {
        std::cerr << "cannot write " << path << "\n";
        return 1;
      }
      band.clear();
    }
  }
  return 0;
}

}  // namespace
}  // namespace kk::water_sort

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: water_sort_levels FOLDER [SEED]\n";
    return 2;
  }
  return kk::water_sort::Run(argv[1], argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 7);
}
