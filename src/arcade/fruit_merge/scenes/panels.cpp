/*
 * Builds the dialogs that lie over the board: the two endings, the name entry, the leaderboard and
 * the choice of level. Each builder creates its widgets, ties their clicks to the interface or the
 * level manager, and leaves references in the interface's fields, through which the game later
 * fills and shows them. Score labels are appended to shared lists, so one update can reach the top
 * bar and several panels. The interface's start menu must exist before the name entry is added,
 * since its opening button sits there.
 */
#include "arcade/fruit_merge/interface/ads_loading.h"
#include "arcade/fruit_merge/interface/leader_board.h"
#include "arcade/fruit_merge/scenes/stall.h"
#include "engine/storage/store.h"
#include "kit/effects.h"
#include "shell/modal.h"
#include "shell/top_bar.h"

namespace kk::fruit_merge {
namespace {

using Interface = UIManagerFruitMerge;

// Adds one more label to scoreText and replaces none, so a scene with both end panels has a score
// in each. The "0" stands until the interface writes to the list.
void AddScore(kit::Dialog& panel, Interface& interface) {
  auto& row = panel.AddRow("Result");
  kit::AddLabel(row, "Caption", "Score", kit::kButtonText).Tint(kit::kSoftInk);
  interface.scoreText.push_back(kit::AddLabel(row, "Points", "0", 110));
}

void AddWayHome(kit::Dialog& panel, Interface& interface) {
  kit::AddTextButton(panel.body(), "Leave", "Home", kit::Tone::Paper, "kit/icon_home")
      .OnClick(interface, &Interface::HomeButton);
}

void AddGameOverPanel(const Stall& stall) {
  Interface& interface = stall.interface;
  auto& panel = kit::AddDialog(stall.canvas, "Game Over", "The crate is full!");
  auto& fruits = panel.AddRow("Fruits").Spacing(-24);
  ui::AddImage(fruits, "Kiwi", "fruit_merge/blink_kiwi").Size(190, 190).Rotate(14);
  ui::AddImage(fruits, "Grapes", "fruit_merge/fruit_grapes").Size(280, 280);
  ui::AddImage(fruits, "Coconut", "fruit_merge/fruit_coconut").Size(190, 190).Rotate(-14);
  AddScore(panel, interface);
  auto& best = panel.AddRow("Record").Spacing(14);
  kit::AddLabel(best, "Caption", "Best").Tint(kit::kSoftInk);
  interface.highScoreText.push_back(kit::AddLabel(best, "Best", "0"));

  auto& revive = kit::AddTextButton(panel.body(), "Revive", "Revive", kit::Tone::Violet, "kit/icon_video");
  // The interface keeps the nodes of Revive and Restart, not just their click handlers, so it can
  // reach the buttons themselves while the panel is up. The countdown is a badge on the Revive
  // button and goes wherever that goes.
  interface.revive = revive.OnClick(interface, &Interface::ReviveButton).node();
  interface.reviveTimerText = kit::AddTextBadge(revive, "Countdown", "");
  auto& restart =
      kit::AddTextButton(panel.body(), "Restart", "Play again", kit::Tone::Green, "kit/icon_replay");
  interface.restart = restart.OnClick(interface, &Interface::RestartButton).node();
  AddWayHome(panel, interface);
  interface.gamOverPanel = panel;
}

void AddLevelCompletePanel(const Stall& stall, const StallOptions& options) {
  auto& panel = kit::AddDialog(stall.canvas, "Level Complete", options.victory);
  panel.node().With<InteracableCheck>();
  auto& showcase = ui::AddBox(panel.body(), "Showcase").Size(320, 320);
  kit::AddRays(showcase, 520);
  ui::AddImage(showcase, "Trophy", options.trophy).KeepAspect().Size(320, 320);
  AddScore(panel, stall.interface);
  // Continue goes to RestartPressed, while "Play again" on the game-over panel goes to
  // RestartButton. They are separate entry points, so a change to one does not cover the other.
  kit::AddTextButton(panel.body(), "Continue", "Continue")
      .OnClick(stall.interface, &Interface::RestartPressed);
  AddWayHome(panel, stall.interface);
  ui::AddBox(panel, "Confetti").With<ParticleSystem>(kit::Confetti());
  stall.interface.levelCompletePanel = panel;
}

// Levels count from 0 but are named and numbered from 1. With unlocked = 3, levels 0 to 2 get a
// number and a star, level 3 gets a number and the ring, and level 4 onwards gets a lock and takes
// no taps.
void AddLevelButton(ui::Grid& grid, kit::Dialog& panel, LevelManager& levels, int level, int unlocked) {
  const std::string name = fmt::format("Level {}", level + 1);
  auto& button = kit::AddTileButton(grid, name, {}).Interactable(level <= unlocked);
  // The level is captured by value, because the parameter is gone by the time of a tap. The panel
  // and the level manager are captured by reference and must live as long as the button.
  button.OnClick(levels, [&levels, &panel, level] {
    panel.Close();
    levels.LoadLevelSelection(level);
  });
  if (level > unlocked) {
    ui::AddImage(button, "Lock", "kit/icon_lock").Tint(kit::kSoftInk).Size(68, 68).At(0, 8);
    // Leaves early, so a locked tile shows the lock in the place where the number would be.
    return;
  }
  kit::AddLabel(button, "Number", std::to_string(level + 1), 68).At(0, 8);
  if (level == unlocked) {
    kit::AddSelectionRing(button).Hidden(false);
  } else {
    ui::AddImage(button, "Star", "kit/star_full").Size(68, 68).Anchor(ui::TopRight, {4, 8});
  }
}

ui::TextField& AddField(ui::NodeArg parent, std::string name, std::string hint, size_t limit, float width) {
  auto& field =
      ui::AddTextField(parent, std::move(name), "kit/well").Placeholder(std::move(hint)).Limit(limit);
  return field.Width(width);
}

}  // namespace

void AddNameEntry(const Stall& stall) {
  auto& panel = kit::AddDialog(stall.canvas, "Name Entry", "Who is playing?");
  panel.node().With<shell::BackKeyCloses>().cross = panel.AddCloseButton();
  Interface& entry = stall.interface;
  entry.startNamePanel = panel.node();
  entry.startName = AddField(panel.body(), "Name", "Your name", 16, 720);

  auto& gender = panel.AddRow("Gender Row").Spacing(30);
  entry.startGender = AddField(gender, "Gender", "Male or female", 12, 540);
  // The frame has a fixed size of its own, so the row keeps room for the picture while it is
  // hidden and the field beside it need not move when it appears.
  auto& frame = ui::AddBox(gender, "Picture").Size(150, 150);
  entry.profileIcon = ui::AddImage(frame, "Profile", "fruit_merge/profile_male").Size(150, 150).Hidden();
  entry.maleIcon = "fruit_merge/profile_male";
  entry.femaleIcon = "fruit_merge/profile_female";
  entry.startAge = AddField(panel.body(), "Age", "Age", 3, 720);

  // Once a name is in, the way to the panel goes too.
  auto& opener =
      kit::AddRoundButton(*stall.interface.menuPanel, "Player", "fruit_merge/person", kit::Tone::Blue)
          .At(400, 60)
          .Hidden(store::GetInt(kStartNameKey) == 1);
  opener.OnClick(panel, &kit::Dialog::Open);
  kit::AddTextButton(panel.body(), "Enter", "Enter", kit::Tone::Green, "kit/icon_check")
      .OnClick(entry, [&entry, &opener] {
        // The order matters: the interface handles the entry first, and whether the panel is still
        // active afterwards tells if it was accepted. If the panel stays open, the opener stays
        // too, so the player can come back to it.
        entry.OnEnterPressed();
        if (!entry.startNamePanel->activeSelf()) opener.Hidden();
      });
}

void AddEndPanels(const Stall& stall, const StallOptions& options) {
  AddGameOverPanel(stall);
  // An empty victory title means the scene can't be won. The panel is then not built and
  // interface.levelCompletePanel is not set here.
  if (!options.victory.empty()) AddLevelCompletePanel(stall, options);
}

// Adds both the panel and its ways in on the hud. The best-score chip joins highScoreText beside
// the label of the game-over panel, so both show the same record.
void AddLeaderBoard(const Stall& stall) {
  auto& panel = kit::AddDialog(stall.canvas, "Leaderboard", "Leaderboard");
  panel.node().With<InteracableCheck>();
  panel.node().With<shell::BackKeyCloses>().cross = panel.AddCloseButton();
  auto& ranks = ui::AddScrollView(panel.body(), "Ranks").Size(820, 1100);
  auto& board = ranks.With<LeaderBoard>();
  board.content = ranks.content();
  board.boardPrefab = BoardRow();
  board._randomNames = RandomNames();

  kit::AddRoundButton(stall.hud, "Ranking", "kit/icon_trophy", kit::Tone::Gold)
      .Anchor(ui::TopRight, {-kit::kMargin, 10})
      .OnClick(panel, &kit::Dialog::Open);
  auto& best =
      kit::AddChip(stall.hud, "Best", "0", "kit/star_full", 292).Anchor(ui::TopLeft, {kit::kMargin, -4});
  stall.interface.highScoreText.push_back(best.text);
}

void AddLevelSelection(const Stall& stall, LevelManager& levels, std::string title) {
  // Hands the heading to the level manager as its level text, where the games without levels use
  // it for the score.
  levels.levelText = stall.heading.FontSize(kit::kTitleText);
  auto& panel = kit::AddDialog(stall.canvas, "Level Selection", std::move(title));
  panel.node().With<InteracableCheck>();
  auto& grid = ui::AddGrid(panel.body(), "Levels", {184, 180}, 4).Spacing(18, 14);
  // Read once, while the tiles are built. Locks, stars and the ring don't follow later progress
  // until the selection is built again.
  const int unlocked = levels.unlockedLevel();
  for (int level = 0; level < kLevelCount; ++level) AddLevelButton(grid, panel, levels, level, unlocked);

  auto& ways = panel.AddRow();
  kit::AddTextButton(ways, "Back", "Home", kit::Tone::Paper, "kit/icon_home")
      .OnClick(stall.interface, &Interface::BackButton);
  shell::AddSoundButton(ways);
  // Opens at once, so the scene starts with the choice of a level. No cross is added: the ways out
  // are a level tile or Home.
  panel.Open();
}

}  // namespace kk::fruit_merge
