/*
 * Matches a typed word to a scene, exactly or by nearness. FindScene tries ever looser comparisons
 * and stops at the first that succeeds; NearestScenes ranks by edit distance what lies close
 * enough. The near search compares lowered text, so case adds nothing to a distance.
 */
#include "app/scene_search.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace kk {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

/// How many letters must be added, dropped or changed to make one text the other.
int EditDistance(std::string_view a, std::string_view b) {
  // One row of the distance table is enough: before pass i, row[j] is the distance from the first
  // i - 1 letters of a to the first j of b.
  std::vector<int> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (size_t i = 1; i <= a.size(); ++i) {
    int diagonal = std::exchange(row[0], static_cast<int>(i));
    for (size_t j = 1; j <= b.size(); ++j) {
      // `diagonal` holds the previous row's value at j - 1, saved before it was overwritten. Equal
      // letters add nothing, so "cat" and "cut" end at 1.
      const int replaced = diagonal + (a[i - 1] != b[j - 1]);
      diagonal = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, replaced});
    }
  }
  return row.back();
}

/// How far a word lies from a scene. A word that a name or title holds whole is near, as the start of it
/// is what a person types.
int Distance(std::string_view word, const SceneChoice& scene) {
  int nearest = std::numeric_limits<int>::max();
  for (const std::string& text : {Lower(scene.name), Lower(scene.title)}) {
    if (text.empty()) continue;
    nearest = std::min(nearest, EditDistance(word, text));
    // "spin" is 3 edits from "spinner", but counts as 1 because it lies within it.
    if (text.find(word) != std::string::npos) nearest = std::min(nearest, 1);
  }
  return nearest;
}

}  // namespace

std::optional<std::string> FindScene(const std::vector<SceneChoice>& scenes, std::string_view word) {
  const std::string lower = Lower(word);
  const auto find = [&](auto matches) -> std::optional<std::string> {
    // Tiles get the first pass, so they win a shared title.
    for (const bool tilesOnly : {true, false}) {
      for (const SceneChoice& scene : scenes) {
        if ((scene.onATile || !tilesOnly) && matches(scene)) return scene.name;
      }
    }
    return std::nullopt;
  };
  if (auto found = find([&](const SceneChoice& s) { return s.name == word; })) return found;
  // An empty word would otherwise match the empty title of a shell scene.
  if (word.empty()) return std::nullopt;
  if (auto found = find([&](const SceneChoice& s) { return s.title == word; })) return found;
  return find([&](const SceneChoice& s) { return Lower(s.name) == lower || Lower(s.title) == lower; });
}

std::vector<SceneChoice> NearestScenes(const std::vector<SceneChoice>& scenes, std::string_view word,
                                       int count) {
  const std::string lower = Lower(word);
  // A word of 3 letters allows 2 edits, one of 10 allows 5.
  const int farthest = std::max(2, static_cast<int>(lower.size()) / 2);
  std::vector<std::pair<int, const SceneChoice*>> near;
  for (const SceneChoice& scene : scenes) {
    if (const int distance = Distance(lower, scene); distance <= farthest)
      near.emplace_back(distance, &scene);
  }
  // Stable, so scenes at equal distance keep their given order.
  std::ranges::stable_sort(near, {}, &std::pair<int, const SceneChoice*>::first);
  std::vector<SceneChoice> nearest;
  for (const auto& [distance, scene] : near) {
    if (std::ssize(nearest) < count) nearest.push_back(*scene);
  }
  return nearest;
}

}  // namespace kk
