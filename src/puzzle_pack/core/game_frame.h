#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "kit/dialog.h"

namespace kk::puzzle_pack {

/// What a scene of the pack's own stands on: its records, audio, dialogs and toasts, and its page.
struct PackFrame {
  ui::Box& page;
  ui::Canvas& canvas;
  ui::Box& hud;
  /// The layer of the dialogs, over the page.
  Node& dialogs;
};

struct PackFrameOptions {
  /// The scene's root object.
  std::string name;
  /// The page object, and the texts of the top bar's title and of the hint under it.
  std::string page, titleId, hintId;
  /// Adds to the root what answers the pack's page requests ("main", "shop", ...) in this scene.
  std::function<void(Node& root)> addPages;
};
PackFrame AddPackFrame(Scene& scene, const PackFrameOptions& options);

/// The pack's dark tray, with `size` of room inside.
ui::Box& AddTray(ui::NodeArg parent, std::string name, Vec2 size);

/// A hollow of `size` under each of a board's `cells`, "Hollow 0" and on, at the cell's place in the board.
void AddHollows(ui::NodeArg board, int cells, float size, Color tint,
                const std::function<Vec3(int cell)>& at);

/// The score of a game: a small label over its number, "txt_score".
struct ScoreDisplay {
  ui::Box& box;
  ui::Text& value;
};
ScoreDisplay AddScoreDisplay(ui::NodeArg page, Vec2 size, float digits);

/// The chain count, hidden until a chain of two: a pill with its text "txt".
ui::Box& AddChainBadge(ui::NodeArg page, Vec2 size, std::string text, float digits);

/// The score and the record side by side in a score dialog, each under its title.
struct ScoreColumns {
  ui::Text& score;
  ui::Text& record;
};
ScoreColumns AddScoreColumns(kit::Dialog& dialog, const std::string& recordTitleId);

/// The pause button and the three props of a number game, each with its price in `coin` pictures and a
/// glow "img01" that shows while it is chosen; "img_pros/item1" to "item3".
struct PropsRow {
  ui::Row& row;
  ui::Button& pause;
  std::array<ui::Button*, 3> items;
};
PropsRow AddPropsRow(ui::NodeArg page, const std::string& pictures, const std::string& coin);

}  // namespace kk::puzzle_pack
