#pragma once

#include <string>

#include "arcade/fruit_merge/board/game_manager.h"
#include "arcade/fruit_merge/interface/ui_manager.h"
#include "arcade/fruit_merge/modes/levels.h"
#include "engine/ui/canvas.h"

/// What the four scenes are built from.
namespace kk::fruit_merge {

enum class Setting { Orchard, Night, Market, Jungle };

struct StallOptions {
  /// Starts the names of the scene's save files.
  std::string saveName;
  /// Each board keeps its own score, so that a game resumes with the one it was left with.
  const char* scoreKey;
  /// The scene's first theme; the next two follow it.
  Setting setting = Setting::Orchard;
  /// The heights of the crate's top and of the held fruit.
  float rim = 1.8f;
  float hold = 2.6f;
  /// What the start menu says.
  std::string title;
  std::string rule;
  /// The level-complete panel's title and picture, in scenes that can be won.
  std::string victory = {};
  std::string trophy = {};
};

/// A playable board with its interface.
struct Stall {
  GameManagerFruitMerge& manager;
  UIManagerFruitMerge& interface;
  ui::Canvas& canvas;
  /// Lies over the world, with its middle at the middle of the screen.
  ui::Box& stage;
  /// The safe area below the top bar.
  ui::Box& hud;
  /// The text in the middle of the top bar.
  ui::Text& heading;
};

Stall BuildStall(Scene& scene, const StallOptions& options);

// The pieces of BuildStall.
void BuildCrate(Scene& scene, GameManagerFruitMerge& manager, const StallOptions& options);
void AddPowerUps(const Stall& stall);
void AddEndPanels(const Stall& stall, const StallOptions& options);

// For the scenes that want them.
void AddLeaderBoard(const Stall& stall);
/// A round button on the start menu that opens a card for the player's name, gender and age.
void AddNameEntry(const Stall& stall);
void AddLevelSelection(const Stall& stall, LevelManager& levels, std::string title);

/// A dark pill with a line of text, its child "Text". It lets touches through.
ui::Image& AddNotice(ui::NodeArg parent, std::string name, std::string text, float width);

}  // namespace kk::fruit_merge
