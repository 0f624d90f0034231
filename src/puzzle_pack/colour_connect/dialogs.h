#pragma once

#include "engine/core/event.h"
#include "kit/dialog.h"

namespace kk::puzzle_pack {

class G3BoardManager;
class Game3Manager;

/// The pack's dialogs over the board: pause, settings with the languages, and the win dialog.
class PackDialogs final : public Component {
 public:
  Ref<kit::Dialog> pause, settings, win;
  Ref<ui::Text> pauseLevel, winAward;
  Ref<Node> winAwardRow;
  Ref<ui::Text> musicState, effectState;
  Ref<G3BoardManager> board;
  Ref<Game3Manager> levelMap;

  /// Raised when the player leaves the pack for the app's menu.
  Event<> homeRequested;

  bool AnyOpen() const;
  void CloseAll();

  void ShowPause(int level);
  void OnPauseHome();
  void OnPauseRestart();
  void OnPauseContinue();
  void OnPauseLevels();

  void ShowSettings();
  void OnClickMusicBtn();
  void OnClickEffectBtn();
  void ChooseLanguage(int id);
  void RefreshSwitches();

  /// The win dialog, for the level just won.
  void ShowWin();
  void OnClickNext();
  void OnClickHome();

 private:
  void GoOn();
  void DecideInterstitial();
  int m_level = 1, m_next = 0, m_lv = 0, m_award = 0, m_exp = 0;
};

/// Builds the three dialogs on the pack's canvas.
PackDialogs& AddPackDialogs(ui::NodeArg canvas);

/// A pill whose label follows the language.
ui::Button& PackButton(ui::NodeArg parent, std::string name, std::string textId,
                       kit::Tone tone = kit::Tone::Green);

}  // namespace kk::puzzle_pack
