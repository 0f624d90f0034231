#pragma once

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "puzzles/blocks/rules.h"
#include "puzzles/blocks/singleton.h"
#include "shell/links.h"

/// The buttons of the block game's screens. Each goes through the input gate first; the kit's buttons
/// click by themselves, under the game's effects switch.
namespace kk::blocks {

/// A mode of the menu; a mode that is not active has no button.
struct GameModesInfo {
  std::string modeName;
  GameMode gameMode;
  int modeIndex;
  bool isActive;
};

/// What the game offers: its modes, and where its Rate buttons lead.
class GameInfo final : public Singleton<GameInfo> {
 public:
  std::vector<GameModesInfo> gameModesInfo{
      {"Classic", GameMode::CLASSIC, 0, true},     {"Against the clock", GameMode::TIMED, 1, true},
      {"Bombs", GameMode::BLAST, 2, true},         {"More shapes", GameMode::ADVANCE, 3, true},
      {"Challenge", GameMode::CHALLENGE, 4, true},
  };
  std::string ReviewURL_Google = shell::links::StorePage();
  std::string ReviewURL_iOS = shell::links::StoreListing();
  /// Where the game's makers tell about it.
  std::string AboutURL = shell::links::kMoreGames;
  static inline std::string& ReviewURL = PerRun<std::string>();

 private:
  void OnStart() override { ReviewURL = ReviewURL_Google; }
};

/// "btn-classic" and so on: the name of a mode's button.
const char* ModeButtonName(GameMode mode);

/// Takes the window on top away, as every Close, Done and Got it does.
void OnCloseButtonPressed();

/// The mode menu's buttons; each mode entry that is not active hides its button.
class SelectMode final : public Component {
 public:
  Ref<Node> mainContent;

  void OnClassicButtonPressed() { Choose(GameMode::CLASSIC); }
  void OnTimedButtonPressed() { Choose(GameMode::TIMED); }
  void OnBlastButtonPressed() { Choose(GameMode::BLAST); }
  void OnAdvanceButtonPressed() { Choose(GameMode::ADVANCE); }
  void OnHexaButtonPressed() { Choose(GameMode::CHALLENGE); }

 private:
  void OnCreate() override;
  void Choose(GameMode mode);
};

/// The mode menu's round buttons: the settings, the shop, the languages, rating, messages, sharing and
/// leaving the game.
class OptionPanel final : public Component {
 public:
  void OnSettingsButtonPressed();
  void OnShopButtonPressed();
  /// Not through the gate: the settings' Language button closes the settings first, through this one.
  void OnSelectLanguageButtonPressed();
  /// The store's review page, when the device is online.
  void OnRateButtonPressed();
  void OnMessagesButtonPressed();
  void OnShareButtonPressed();
  void OnQuitButtonPressed();
};

class Settings final : public Component {
 public:
  /// The app's store page on the web.
  void OnRateButtonPressed();
  /// The settings go, without a click: the button's next handler opens the languages.
  void OnSelectLanguageButtonPressed();
};

/// A mode's help screen; when it has gone, the game goes on.
class HelpPopup final : public Component {
 public:
  void OnCloseButtonPressed();

 private:
  void OnCreate() override;
  void OnClosed();
};

/// What a mode button stands for.
class GameModeData final : public Component {
 public:
  std::string GameModeName;
};

/// The question before the game is left.
class QuitconfirmGame final : public Component {
 public:
  /// Stays in the game: the question goes.
  void OnStayButtonPressed() { OnCloseButtonPressed(); }
  void OnQuitButtonPressed();
};

/// Holds the clock while it is up, and lets it go on when it goes, unless the player left the game.
class PausedScreen final : public Component {
 public:
  bool hasGameExit = false;

  void OnHomeButtonPressed();
  void OnResetButtonPressed();

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// The end of a game: the score, the mode's best and the reward.
class GameOver final : public Component {
 public:
  Ref<ui::Text> txtScore, txtBestScore;
  /// The reward's text, which the screen shows as it was built.
  Ref<ui::Text> txtCoinReward;
  Ref<Node> newBest;

  /// Keeps the best score of the mode and pays the reward.
  void SetLevelScore(int score, int coinReward);
  void OnHomeButtonPressed();
  void OnReplayButtonPressed();
};

/// The offer to go on when a game ends: once for free, then for coins.
class RescuePopup final : public Component {
 public:
  Ref<Node> freeRescue, paidRescue;
  Ref<ui::Text> message;

  /// Shows the free offer or the paid one.
  void Offer(bool isFreeRescue);
  void OnRescueButtonPressed(bool isFreeRescue);
  void OnRescueDiscarded();
};

}  // namespace kk::blocks
