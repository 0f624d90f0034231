#pragma once

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "puzzles/blocks/rules.h"
#include "puzzles/blocks/singleton.h"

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
  std::string ReviewURL_Google = "https://play.google.com/store/apps/details?id=com.knickknack.app";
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

/// The mode menu's round buttons: the settings, the shop and leaving the game.
class OptionPanel final : public Component {
 public:
  void OnSettingsButtonPressed();
  void OnShopButtonPressed();
  void OnQuitButtonPressed();
};

class Settings final : public Component {
 public:
  void OnRateButtonPressed();
  /// The settings make way for the list of languages.
  void OnSelectLanguageButtonPressed();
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
