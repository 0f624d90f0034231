#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "kit/dialog.h"

namespace kk::puzzle_pack {

class G3BoardManager;
class Game3Manager;
class DialogManager;

/// The pack's dialogs over the board: pause, settings with the languages, and the win dialog.
class PackDialogs final : public Component {
 public:
  Ref<kit::Dialog> pause, settings, win, levelUp, confirm;
  Ref<ui::Text> pauseLevel, winAward;
  Ref<Node> winAwardRow;
  Ref<ui::Button> winNext, winAgain, winDouble;
  /// The rotating tips under the win dialog's buttons, and the glow that marks them.
  Ref<ui::Text> winTip;
  Ref<ui::Image> winTipGlow;
  Ref<ui::Text> levelUpValue, levelUpAward;
  Ref<ui::Image> levelUpGlow;
  Ref<ui::Text> confirmText;
  Ref<ui::Button> confirmOk, confirmCancel;
  Ref<ui::Text> musicState, effectState;
  /// The tick on each language's button, by language number; only the current one's shows.
  std::vector<std::pair<int, Ref<Node>>> languageTicks;
  Ref<G3BoardManager> board;
  Ref<Game3Manager> levelMap;
  /// The stack every one of these dialogs opens on.
  Ref<DialogManager> manager;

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
  /// On to the next level with 5 gems more.
  void OnClickAgain();
  /// A rewarded ad doubles the award and goes on, without an interstitial.
  void OnCoinDouble();
  void OnClickHome();
  void PlayTips();
  int shownTip() const { return tipIndex_; }

  /// The player's new level and its gems; OK collects them.
  void ShowLevelUp();
  void OnClickLevelUpOK();
  bool levelUpWaiting() const { return levelUpWaiting_; }

  /// A question with OK, or OK and Cancel when `cancel` is given. Each closes it before its action runs.
  void ShowConfirm(const std::string& textId, std::function<void()> ok, std::function<void()> cancel = {});
  void OnClickConfirmOk();
  void OnClickConfirmCancel();

 private:
  void OnCreate() override;
  void Show(kit::Dialog& dialog, bool isIgnoreBack = false);
  /// Closes the top of the stack, which is `dialog` when it asks.
  void CloseTop(kit::Dialog& dialog);
  /// Starts the next level and closes the win dialog; Next adds the music, the log and the click,
  /// which the rewarded ad's way on has not.
  void GoOn();
  void AfterWin();
  void DecideInterstitial();
  void StopTips();
  int m_level = 1, m_next = 0, m_lv = 0, m_award = 0, m_exp = 0;
  bool isShowAward_ = false, levelUpWaiting_ = false;
  int tipIndex_ = 0;
  std::function<void()> onOk_, onCancel_;
};

/// Builds the three dialogs on the pack's canvas.
PackDialogs& AddPackDialogs(ui::NodeArg canvas);

/// A pill whose label follows the language.
ui::Button& PackButton(ui::NodeArg parent, std::string name, std::string textId,
                       kit::Tone tone = kit::Tone::Green);

}  // namespace kk::puzzle_pack
