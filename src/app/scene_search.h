#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kk {

/// A scene as the command line offers it.
struct SceneChoice {
  std::string name;   ///< What it is loaded by.
  std::string title;  ///< What its tile says; empty for the shell's own scenes.
  bool onATile = false;

  bool operator==(const SceneChoice&) const = default;
};

/// The name of the scene that a word stands for: its name, or its title as the menu shows it, in any case.
/// A title that a tile shares with a scene behind it is the tile's.
std::optional<std::string> FindScene(const std::vector<SceneChoice>& scenes, std::string_view word);

/// Up to `count` scenes whose name or title lies nearest to a word that is neither, nearest first. None that
/// differs in most of its letters.
std::vector<SceneChoice> NearestScenes(const std::vector<SceneChoice>& scenes, std::string_view word,
                                       int count);

}  // namespace kk
