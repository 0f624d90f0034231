#include "kit/dialog.h"
#include "kit/widgets.h"
#include "puzzles/blocks/blocks_game.h"
#include "shell/top_bar.h"
#include "shell/toy_frame.h"

namespace kk::blocks {
namespace {

struct ModeButton {
  const char* name;
  const char* label;
  GameMode mode;
  kit::Tone tone;
};

void AddScoreboard(ui::Box& hud, BlocksGame& game) {
  // Its pause button's top stays below the hint line.
  auto& top = ui::AddBox(hud, "Scoreboard").Size(1000, 170).Anchor(ui::Top, {0, -20});
  auto& best = kit::AddChip(top, "Best", "0", "kit/star_full", 260).Anchor(ui::Left, {20, 0});
  game.scoreboard.best = best.text;
  game.scoreboard.score = kit::AddHeadline(top, "Score", "0", 110).SingleLine().Size(270, 150);
  auto& pause = kit::AddRoundButton(top, "Pause", "kit/icon_pause").Anchor(ui::Right, {-20, 0});
  pause.OnClick(game, &BlocksGame::Pause);
  auto& coins = kit::AddChip(top, "Coins", "100", "kit/coin", 200).Anchor(ui::Right, {-165, 0});
  game.scoreboard.coins = coins.text;
  game.timer = kit::AddProgressBar(hud, "Timer", 760, kit::kOrange).Anchor(ui::Top, {0, -180}).Hidden();
}

void AddMainMenu(ui::Canvas& canvas, BlocksGame& game) {
  auto& menu = kit::AddDialog(canvas, "Main menu", "Block Puzzle");
  menu.AddMessage("Pick a way to play.");
  const ModeButton buttons[] = {
      {"btn-classic", "Classic", GameMode::CLASSIC, kit::Tone::Green},
      {"btn-timed", "Against the clock", GameMode::TIMED, kit::Tone::Blue},
      {"btn-blast", "Bombs", GameMode::BLAST, kit::Tone::Coral},
      {"btn-advance", "More shapes", GameMode::ADVANCE, kit::Tone::Violet},
      {"btn-challenge", "Challenge", GameMode::CHALLENGE, kit::Tone::Gold},
  };
  for (const ModeButton& button : buttons) {
    const GameMode mode = button.mode;
    kit::AddTextButton(menu.body(), button.name, button.label, button.tone)
        .Width(640)
        .OnClick(game, [&game, mode] { game.ChooseMode(mode); });
  }
  // The card dims the top bar, so it offers the way home itself.
  kit::AddTextButton(menu.body(), "Leave", "Home", kit::Tone::Paper, "kit/icon_home")
      .Width(640)
      .OnClick(shell::SceneHome(), &shell::Home::Press);
  game.mainMenu = menu;
}

void AddPause(ui::Canvas& canvas, BlocksGame& game) {
  auto& paused = kit::AddDialog(canvas, "Paused", "Paused");
  auto& row = kit::AddSettingRow(paused.body(), "Effects", "kit/icon_sound_on", "Sounds");
  // The game plays its own click for these two, by its effects switch, so the kit's sound goes.
  game.soundToggle = kit::Silent(kit::AddSwitch(row, "Sound Switch", true))
                         .Anchor(ui::Right, {-30, 0})
                         .OnChanged(game, &BlocksGame::ToggleSound);
  auto& tune = kit::AddSettingRow(paused.body(), "Tune", "kit/icon_music", "Music");
  game.musicToggle = kit::Silent(kit::AddSwitch(tune, "Music Switch", true))
                         .Anchor(ui::Right, {-30, 0})
                         .OnChanged(game, &BlocksGame::ToggleMusic);
  kit::AddTextButton(paused.body(), "Resume", "Resume", kit::Tone::Green, "kit/icon_play")
      .OnClick(game, &BlocksGame::Resume);
  kit::AddTextButton(paused.body(), "Reset", "Start over", kit::Tone::Blue, "kit/icon_replay")
      .OnClick(game, &BlocksGame::Restart);
  kit::AddTextButton(paused.body(), "Modes", "Modes", kit::Tone::Gold).OnClick(game, &BlocksGame::Home);
  game.paused = paused;
}

void AddGameOver(ui::Canvas& canvas, BlocksGame& game) {
  auto& over = kit::AddDialog(canvas, "Gameover", "Game over");
  auto& numbers = over.AddRow("Numbers");
  numbers.Spacing(80);
  auto& scored = ui::AddColumn(numbers, "Scored", 4);
  kit::AddLabel(scored, "Caption", "Score", kit::kBodyText).Tint(kit::kSoftInk);
  game.finalScore = kit::AddLabel(scored, "Final Score", "0", 110);
  auto& best = ui::AddColumn(numbers, "Record", 4);
  kit::AddLabel(best, "Caption", "Best", kit::kBodyText).Tint(kit::kSoftInk);
  game.finalBest = kit::AddLabel(best, "Best Score", "0", 110);
  auto& record = ui::AddImage(over.body(), "New Best", "kit/rounded").Tint(kit::kYellow).Size(360, 84);
  kit::AddLabel(record, "Text", "New best!", 46).SingleLine();
  game.newBest = record.node();
  auto& coins = over.AddRow("Reward");
  coins.Spacing(16);
  ui::AddImage(coins, "Coin", "kit/coin").Size(72, 72);
  kit::AddLabel(coins, "Amount", "+10", kit::kButtonText);
  kit::AddTextButton(over.body(), "Replay", "Play again", kit::Tone::Green, "kit/icon_replay")
      .OnClick(game, &BlocksGame::Replay);
  kit::AddTextButton(over.body(), "Menu", "Modes", kit::Tone::Blue).OnClick(game, &BlocksGame::Home);
  game.gameOver = over;
}

void AddAlert(ui::Canvas& canvas, BlocksGame& game) {
  auto& alert = kit::AddDialog(canvas, "Alert", "No more moves!");
  // One picture for each way a game can end, in the order of the reasons.
  for (const char* picture : {"blocks/icon_shapes", "blocks/bomb", "blocks/clock"}) {
    game.alertPictures.push_back(alert.AddPicture(picture, 220).node());
  }
  game.alert = alert;
}

void AddHelp(ui::Canvas& canvas, BlocksGame& game, const char* name, const char* title, const char* text,
             Sprite picture) {
  auto& help = kit::AddDialog(canvas, name, title);
  help.AddPicture(std::move(picture), 240);
  help.AddMessage(text);
  kit::AddTextButton(help.body(), "Got it", "Got it", kit::Tone::Green).OnClick(help, [&help] {
    help.Close();
  });
  game.helps.push_back(help);
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("blocks/backdrop")});
  auto& game = ui::AddBox(frame.hud, "Blocks").Stretch().node().With<BlocksGame>();
  game.sounds = game.node().With<AudioSource>();
  game.music = scene.Add("Music").With<AudioSource>("blocks/music").Looping().InGroup(MixerGroup::Music);
  AddScoreboard(frame.hud, game);
  // A held shape is carried over the scoreboard too; the layer passes every touch through.
  game.lifted = ui::AddBox(frame.hud, "Lifted").Stretch().Touchable(false).node();
  AddHelp(frame.canvas, game, "Helptime", "Beat the clock",
          "Place shapes before the bar runs out. Every line you clear gives you five more seconds.",
          "blocks/clock");
  AddHelp(frame.canvas, game, "HelpBomb", "Bombs!",
          "A bomb counts down with each shape you place. Clear a line through it before it reaches zero.",
          "blocks/bomb");
  AddHelp(frame.canvas, game, "11", "More shapes",
          "New shapes join the game: crosses, zigzags and tees. Plan ahead!", "blocks/icon_shapes");
  AddAlert(frame.canvas, game);
  AddPause(frame.canvas, game);
  AddGameOver(frame.canvas, game);
  AddMainMenu(frame.canvas, game);
}

}  // namespace kk::blocks
