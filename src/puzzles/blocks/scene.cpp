/*
 * Builds the block game's node tree: the HUD with its scoreboard and timer, the dialogs and the
 * main screen. BuildScene creates GamePlay first and hands it to the Add functions, which store
 * references to the windows and components they make in it. Buttons are tied here to handlers, so
 * a click runs from the widget to a component and from there on to StackManager or GamePlay. The
 * scoreboard's GamePlayUI is passed on to the alert builder, which is why the HUD has to be built
 * before the dialogs.
 */
#include <fmt/format.h>

#include "kit/dialog.h"
#include "kit/widgets.h"
#include "puzzles/blocks/audio.h"
#include "puzzles/blocks/blocks_game.h"
#include "puzzles/blocks/currency.h"
#include "puzzles/blocks/game_play_ui.h"
#include "puzzles/blocks/input_manager.h"
#include "puzzles/blocks/screens.h"
#include "puzzles/blocks/stack_manager.h"
#include "puzzles/blocks/ui_screen.h"
#include "shell/top_bar.h"
#include "shell/toy_frame.h"

namespace kk::blocks {
namespace {

/// The menu's label of each mode, and its button's handler.
struct ModeButton {
  // Gives the button its node name through ModeButtonName, its colour through ButtonTone and the
  // text in GameModeData through ModeName.
  GameMode mode;
  const char* label;
  // A pointer to a member function without arguments, so that each row picks its own handler and
  // the loop in AddMainMenu needs no switch.
  void (SelectMode::*press)();
};

// The rows enter the menu's column in this order. A row alone does not decide whether the mode is
// offered: SelectMode::OnCreate switches the button on or off from GameInfo's entry for the same
// mode, and a mode without an entry there keeps its button as built.
constexpr ModeButton kModeButtons[] = {
    {GameMode::CLASSIC, "Classic", &SelectMode::OnClassicButtonPressed},
    {GameMode::TIMED, "Against the clock", &SelectMode::OnTimedButtonPressed},
    {GameMode::BLAST, "Bombs", &SelectMode::OnBlastButtonPressed},
    {GameMode::ADVANCE, "More shapes", &SelectMode::OnAdvanceButtonPressed},
    {GameMode::CHALLENGE, "Challenge", &SelectMode::OnHexaButtonPressed},
};

// The tone is looked up by the mode's number less one, so the modes have to be numbered from 1
// without gaps: mode 1 reads index 0, green, and mode 5 reads index 4, gold. A sixth mode needs a
// sixth tone before it gets a button, since its index would lie past the end.
kit::Tone ButtonTone(GameMode mode) {
  static constexpr kit::Tone kTones[] = {kit::Tone::Green, kit::Tone::Blue, kit::Tone::Coral,
                                         kit::Tone::Violet, kit::Tone::Gold};
  return kTones[static_cast<int>(mode) - 1];
}

// Joins the widgets over the board to the components that drive them. The GamePlayUI it returns
// sits on the scoreboard's node, and AddAlert later gives it the alert window and pictures.
GamePlayUI& AddScoreboard(ui::Box& hud, GamePlay& game) {
  // Its pause button's top stays below the hint line.
  auto& top = ui::AddBox(hud, "Scoreboard").Size(1000, 170).Anchor(ui::Top, {0, -20});
  auto& best = kit::AddChip(top, "Best", "0", "kit/star_full", 260).Anchor(ui::Left, {20, 0});
  auto& score = kit::AddHeadline(top, "Score", "0", 110).SingleLine().Size(270, 150);
  // The component sits on the score text's own node, and its references have to be filled in here:
  // its methods skip a text that is missing, so an unset one would simply stay at its first value.
  game.scoreboard = score.node().With<ScoreManagerBlock>();
  game.scoreboard->txtScore = score;
  game.scoreboard->highScore = best.text;
  // The points of each move float up from the finger, over the board.
  auto& points = kit::AddHeadline(hud, "Points", "", 80).SingleLine().Size(420, 120).Touchable(false);
  // Hidden until AddScore places it by the finger and switches it on; SetScore hides it again. It
  // hangs from the HUD and not from the scoreboard's box, and it takes no touches, so it does not
  // get in the way of a drag.
  points.node().SetActive(false);
  // The node that moves and the text that changes belong to the same headline, so the rise carries
  // the words with it.
  game.scoreboard->scoreAnimator = points.node();
  game.scoreboard->txtAnimatedText = points;
  auto& pause = kit::AddRoundButton(top, "Pause", "kit/icon_pause").Anchor(ui::Right, {-20, 0});
  auto& ui = top.node().With<GamePlayUI>();
  pause.OnClick(ui, &GamePlayUI::OnPauseButtonPressed);
  // The balance counts up from 0 when the game opens.
  auto& coins = kit::AddChip(top, "Coins", "0", "kit/coin", 200).Anchor(ui::Right, {-165, 0});
  // The component goes on the text node inside the chip. The shop's label gets a CoinBalance of
  // its own, so the two displays do not depend on each other.
  coins.text->node().With<CoinBalance>();
  // The bar starts hidden. GamePlay holds the timer component directly, so it can reach the bar
  // without searching for a node that is switched off.
  game.timeSlider = kit::AddProgressBar(hud, "Timer", 760, kit::kOrange)
                        .Anchor(ui::Top, {0, -180})
                        .Hidden()
                        .node()
                        .With<BlockPuzzleTimer>();
  return ui;
}

// Puts SelectMode and OptionPanel on the dialog's own node: the first takes the mode buttons, the
// second the round buttons of both rows.
void AddMainMenu(ui::Canvas& canvas, GamePlay& game) {
  auto& menu = kit::AddDialog(canvas, "Main menu", "Block Puzzle");
  menu.AddMessage("Pick a way to play.");
  auto& mainContent = ui::AddColumn(menu.body(), "Modes", 24);
  auto& select = menu.node().With<SelectMode>();
  // SelectMode::OnCreate searches under this node and does nothing without it, so it has to be set
  // before that runs.
  select.mainContent = mainContent.node();
  for (const ModeButton& button : kModeButtons) {
    // The name must come from ModeButtonName, because SelectMode looks for the button under that
    // same name; with another one, the button of an inactive mode would stay on show.
    kit::AddTextButton(mainContent, ModeButtonName(button.mode), button.label, ButtonTone(button.mode))
        .Width(640)
        .OnClick(select, button.press)
        .node()
        .With<GameModeData>()
        .GameModeName = ModeName(button.mode);
  }
  auto& panel = menu.node().With<OptionPanel>();
  auto& options = menu.AddRow("Options");
  options.Spacing(40);
  kit::AddRoundButton(options, "btn-settings", "kit/icon_settings")
      .OnClick(panel, &OptionPanel::OnSettingsButtonPressed);
  kit::AddRoundButton(options, "btn-shop", "kit/icon_gift").OnClick(panel, &OptionPanel::OnShopButtonPressed);
  kit::AddRoundButton(options, "btn-language", "kit/icon_globe")
      .OnClick(panel, &OptionPanel::OnSelectLanguageButtonPressed);
  // The card dims the top bar, so it offers the way out itself, after a question.
  kit::AddRoundButton(options, "Leave", "kit/icon_home").OnClick(panel, &OptionPanel::OnQuitButtonPressed);
  auto& more = menu.AddRow("More");
  more.Spacing(40);
  kit::AddRoundButton(more, "btn-rate", "kit/icon_star").OnClick(panel, &OptionPanel::OnRateButtonPressed);
  kit::AddRoundButton(more, "btn-messages", "kit/icon_mail")
      .OnClick(panel, &OptionPanel::OnMessagesButtonPressed);
  kit::AddRoundButton(more, "btn-share", "kit/icon_share").OnClick(panel, &OptionPanel::OnShareButtonPressed);
  game.mainMenu = menu;
}

// The question put by the menu's Leave button and by the back button on the main screen. Both
// answers go to QuitconfirmGame: Stay takes the window off the stack, Leave returns to the app's
// menu.
void AddQuit(ui::Canvas& canvas, GamePlay& game) {
  auto& quit = kit::AddDialog(canvas, "Quit", "Leave the game?");
  quit.AddMessage("Your coins and best scores stay saved.");
  auto& question = quit.node().With<QuitconfirmGame>();
  kit::AddTextButton(quit.body(), "Stay", "Stay", kit::Tone::Green)
      .OnClick(question, &QuitconfirmGame::OnStayButtonPressed);
  kit::AddTextButton(quit.body(), "Quit Game", "Leave", kit::Tone::Paper, "kit/icon_home")
      .OnClick(question, &QuitconfirmGame::OnQuitButtonPressed);
  game.quit = quit;
}

// Used for the settings and for the pause window, so the node names below exist twice in the
// scene. Each switch therefore finds its icon within its own row and not by a search of the whole
// scene.
void AddSwitches(ui::NodeArg parent, GamePlay& /*game*/) {
  auto& row = kit::AddSettingRow(parent, "Effects", "kit/icon_sound_on", "Sounds");
  // The game plays its own click for these two, by its effects switch, so the kit's sound goes.
  kit::Silent(kit::AddSwitch(row, "Sound Switch", true))
      .Anchor(ui::Right, {-30, 0})
      .node()
      .With<SoundButton>()
      .btnSoundImage = row.node().Find("Icon")->Get<ui::Image>();
  auto& tune = kit::AddSettingRow(parent, "Tune", "kit/icon_music", "Music");
  kit::Silent(kit::AddSwitch(tune, "Music Switch", true))
      .Anchor(ui::Right, {-30, 0})
      .node()
      .With<MusicButton>()
      .btnMusicImage = tune.node().Find("Icon")->Get<ui::Image>();
}

void AddSetting(ui::Canvas& canvas, GamePlay& game) {
  auto& setting = kit::AddDialog(canvas, "Setting", "Settings");
  AddSwitches(setting.body(), game);
  auto& settings = setting.node().With<Settings>();
  auto& panel = setting.node().With<OptionPanel>();
  kit::AddTextButton(setting.body(), "Language", "Language", kit::Tone::Blue)
      .OnClick(settings, &Settings::OnSelectLanguageButtonPressed)
      .OnClick(panel, &OptionPanel::OnSelectLanguageButtonPressed);
  // Goes to Settings, which opens GameInfo::ReviewURL. The star button of the mode menu goes to
  // OptionPanel instead, so a change to one handler does not reach the other.
  kit::AddTextButton(setting.body(), "Rate", "Rate us", kit::Tone::Gold, "kit/star_full")
      .OnClick(settings, &Settings::OnRateButtonPressed);
  // The button names no window: the free function closes whichever one is on top of the stack.
  kit::AddTextButton(setting.body(), "Done", "Done", kit::Tone::Green).OnClick(game, [] {
    OnCloseButtonPressed();
  });
  game.setting = setting;
}

void AddShop(ui::Canvas& canvas, GamePlay& game) {
  auto& shop = kit::AddDialog(canvas, "Shop", "Coins");
  auto& balance = shop.AddRow("Balance");
  balance.Spacing(16);
  ui::AddImage(balance, "Coin", "kit/coin").Size(96, 96);
  kit::AddLabel(balance, "Shop Coins", "0", 96).SingleLine().Size(320, 120).node().With<CoinBalance>();
  // The price comes from kRescuePrice, the constant the rescue window charges by, so this text
  // follows it. The 10 is plain text, as is the "+10" in AddGameOver, so a new reward has to be
  // written in both places.
  shop.AddMessage(fmt::format(
      "Every finished game earns 10 coins. When a game is stuck, {} coins buy a rescue.", kRescuePrice));
  kit::AddTextButton(shop.body(), "Done", "Done", kit::Tone::Green).OnClick(game, [] {
    OnCloseButtonPressed();
  });
  game.shop = shop;
}

void AddLanguage(ui::Canvas& canvas, GamePlay& game) {
  auto& language = kit::AddDialog(canvas, "Language", "Language");
  // The game speaks the app's one language; its row shows the choice the player has.
  kit::AddSettingRow(language.body(), "English", "kit/icon_check", "English");
  kit::AddTextButton(language.body(), "Done", "Done", kit::Tone::Green).OnClick(game, [] {
    OnCloseButtonPressed();
  });
  game.language = language;
}

// Builds the free and the paid button into one window; RescuePopup::Offer then shows one and hides
// the other. Both lead to OnRescueButtonPressed, where the flag decides whether coins are taken.
void AddRescue(ui::Canvas& canvas, GamePlay& game) {
  auto& rescue = kit::AddDialog(canvas, "Rescue", "Keep going?");
  rescue.AddPicture("blocks/icon_shapes", 200);
  auto& text =
      rescue.AddMessage("A rescue clears the middle of the board, winds the bombs back or adds time.");
  auto& popup = rescue.node().With<RescuePopup>();
  // Offer replaces this text. Its wording for the free rescue repeats the sentence above, so the
  // two should change together.
  popup.message = text;
  // The capture refers to the component on the rescue node, since popup is itself a reference, and
  // not to a local that ends with this function.
  popup.freeRescue =
      kit::AddTextButton(rescue.body(), "Free Rescue", "Rescue me", kit::Tone::Green, "kit/icon_play")
          .OnClick(popup, [&popup] { popup.OnRescueButtonPressed(true); })
          .node();
  popup.paidRescue = kit::AddPriceButton(rescue.body(), "Paid Rescue", std::to_string(kRescuePrice))
                         .OnClick(popup, [&popup] { popup.OnRescueButtonPressed(false); })
                         .node();
  kit::AddTextButton(rescue.body(), "No Thanks", "No thanks", kit::Tone::Paper)
      .OnClick(popup, &RescuePopup::OnRescueDiscarded);
  // The cross steps back through the window stack, which ends the game from the rescue window.
  rescue.AddCloseButton().OnClick(popup, [] { OnCloseButtonPressed(); });
  game.rescue = rescue;
  // Kept beside the window, so that Offer can be called without fetching the component from the
  // node.
  game.rescuePopup = popup;
}

// PausedScreen stops the clock when its node is enabled and lets it run when the node is disabled,
// so it has to sit on the dialog's own node, the one that is shown and hidden.
void AddPause(ui::Canvas& canvas, GamePlay& game) {
  auto& paused = kit::AddDialog(canvas, "Paused", "Paused");
  AddSwitches(paused.body(), game);
  auto& screen = paused.node().With<PausedScreen>();
  // Resume only closes the window. The clock goes on through PausedScreen::OnDisable, so leaving
  // by the back button has the same effect.
  kit::AddTextButton(paused.body(), "Resume", "Resume", kit::Tone::Green, "kit/icon_play")
      .OnClick(screen, [] { OnCloseButtonPressed(); });
  kit::AddTextButton(paused.body(), "Reset", "Start over", kit::Tone::Blue, "kit/icon_replay")
      .OnClick(screen, &PausedScreen::OnResetButtonPressed);
  kit::AddTextButton(paused.body(), "Modes", "Modes", kit::Tone::Gold)
      .OnClick(screen, &PausedScreen::OnHomeButtonPressed);
  game.paused = paused;
}

// The zeros are placeholders: GameOver::SetLevelScore fills in the score and the best and decides
// on the badge.
void AddGameOver(ui::Canvas& canvas, GamePlay& game) {
  auto& over = kit::AddDialog(canvas, "Gameover", "Game over");
  auto& screen = over.node().With<GameOver>();
  auto& numbers = over.AddRow("Numbers");
  numbers.Spacing(80);
  auto& scored = ui::AddColumn(numbers, "Scored", 4);
  kit::AddLabel(scored, "Caption", "Score", kit::kBodyText).Tint(kit::kSoftInk);
  screen.txtScore = kit::AddLabel(scored, "Final Score", "0", 110);
  auto& best = ui::AddColumn(numbers, "Record", 4);
  kit::AddLabel(best, "Caption", "Best", kit::kBodyText).Tint(kit::kSoftInk);
  screen.txtBestScore = kit::AddLabel(best, "Best Score", "0", 110);
  // The caption is a child of this image, so switching this one node shows or hides the whole
  // badge.
  auto& record = ui::AddImage(over.body(), "New Best", "kit/rounded").Tint(kit::kYellow).Size(360, 84);
  kit::AddLabel(record, "Text", "New best!", 46).SingleLine();
  screen.newBest = record.node();
  auto& coins = over.AddRow("Reward");
  coins.Spacing(16);
  ui::AddImage(coins, "Coin", "kit/coin").Size(72, 72);
  screen.txtCoinReward = kit::AddLabel(coins, "Amount", "+10", kit::kButtonText);
  kit::AddTextButton(over.body(), "Replay", "Play again", kit::Tone::Green, "kit/icon_replay")
      .OnClick(screen, &GameOver::OnReplayButtonPressed);
  kit::AddTextButton(over.body(), "Menu", "Modes", kit::Tone::Blue)
      .OnClick(screen, &GameOver::OnHomeButtonPressed);
  game.gameOver = over;
  game.gameOverScreen = screen;
}

void AddAlert(ui::Canvas& canvas, GamePlayUI& ui) {
  auto& alert = kit::AddDialog(canvas, "Alert", "No more moves!");
  // One picture for each way a game can end, in the order of the reasons.
  for (const char* picture : {"blocks/icon_shapes", "blocks/bomb", "blocks/clock"}) {
    // Appended in step with the list, so index 0 is the shapes, 1 the bomb and 2 the clock.
    ui.alertPictures.push_back(alert.AddPicture(picture, 220).node());
  }
  ui.alertWindow = alert;
}

// Makes one help window and appends it to GamePlay's list, so the calls in BuildScene set the
// order there: the clock at 0, the bombs at 1, the extra shapes at 2.
void AddHelp(ui::Canvas& canvas, GamePlay& game, const char* name, const char* title, const char* text,
             Sprite picture) {
  auto& help = kit::AddDialog(canvas, name, title);
  help.AddPicture(std::move(picture), 240);
  help.AddMessage(text);
  auto& popup = help.node().With<HelpPopup>();
  kit::AddTextButton(help.body(), "Got it", "Got it", kit::Tone::Green)
      .OnClick(popup, &HelpPopup::OnCloseButtonPressed);
  game.helps.push_back(help);
}

// A plain panel and not a dialog. Its name matters: StackManager::OnBackButtonPressed compares the
// top window's name with "MainScreen" before it puts the quit question.
void AddMainScreen(ui::Canvas& canvas) {
  auto& screen = ui::AddPanel(canvas, "MainScreen");
  auto& main = screen.node().With<MainScreen>();
  kit::AddHeadline(screen, "Title", "Block Puzzle", 110).Anchor(ui::Center, {0, 200});
  main.btnPlay = kit::AddTextButton(screen, "Play", "Play", kit::Tone::Green, "kit/icon_play")
                     .OnClick(main, &MainScreen::OnPlayButtonPressed);
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("blocks/backdrop")});
  auto& game = ui::AddBox(frame.hud, "Blocks").Stretch().node().With<GamePlay>();
  // StackManager::Copy uses this canvas as the parent of windows spawned from templates; without
  // it they would land under the StackManager's own node.
  game.node().With<GameController>().UICanvas = frame.canvas.node();
  auto& music = scene.Add("Music");
  music.With<AudioSource>("blocks/music").Looping().InGroup(MixerGroup::Music);
  music.With<BackgroundMusic>().BGMusicMain = "blocks/music";
  GamePlayUI& ui = AddScoreboard(frame.hud, game);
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
  AddAlert(frame.canvas, ui);
  AddPause(frame.canvas, game);
  AddGameOver(frame.canvas, game);
  AddRescue(frame.canvas, game);
  AddMainMenu(frame.canvas, game);
  AddSetting(frame.canvas, game);
  AddShop(frame.canvas, game);
  AddLanguage(frame.canvas, game);
  AddQuit(frame.canvas, game);
  AddMainScreen(frame.canvas);
}

}  // namespace kk::blocks
