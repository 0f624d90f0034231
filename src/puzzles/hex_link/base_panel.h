#pragma once

#include <functional>
#include <string>

#include "engine/core.h"
#include "engine/core/per_run.h"
#include "engine/tween/animator.h"

namespace kk::kit {
class Dialog;
}
namespace kk::ui {
class Toggle;
}

namespace kk::hex_link {

class KeyBoardListener;

/// Gives every label under the node the table's text for the label's name, when the table has one; "\n" in
/// a text breaks the line.
void LocaliseLabels(Node& node);

/// The base of the game's panels: an entry animation, labels in the player's language, and the three ways
/// to leave. While a panel is leaving, or its game has ended, its buttons do nothing.
class BasePanel : public Component {
 public:
  /// The animation states to play on entry and on leaving: 0 or 2 come in, 1 or 3 go out.
  int PANEL_IN = 0;
  int PANEL_OUT = 1;
  /// The panel is leaving or blocked.
  bool isEnd = false;
  /// The panel's entry and exit, played by its "AnimState": 0 pops in, 2 slides in from the side, 1 fades
  /// out, 3 slides away. None for a panel that comes and goes at once.
  Ref<Animator> switchAnim;
  Ref<Node> nextGO;
  std::string nextScene;
  std::function<void()> nextFunction;
  /// Read by no one.
  static inline float& outBtnWaitTime = PerRun(0.0f);

  void PlaySwitchAnim(int value);
  void LocalizationLabel() { LocaliseLabels(node()); }
  /// Hides this panel and shows `next`; a second request while one runs is ignored.
  void NextPanel(Node& next);
  void NextScene(std::string name);
  /// Runs `fn` once the frame that asked for it is over.
  void NextFunction(std::function<void()> fn);
  /// Panels have no music of their own.
  void PlayAudio(int) {}

  /// The sound switch of a panel that has one (the menu, the pause panel, the settings), and the speaker
  /// faces that it shows for on and off.
  Ref<ui::Toggle> sound;
  Ref<Node> soundOn, soundOff;
  /// Sound on or off for the whole game, then the button sound, which is heard only when turning on.
  void OnSoundSwitch(bool isOpen);

 protected:
  /// Whether a button of the panel may act: never while the panel is leaving or blocked. When it may, the
  /// game's button sound plays.
  bool Pressed();
  /// A button that leads to another panel.
  void PressTo(Node& next) {
    if (Pressed()) NextPanel(next);
  }
  /// A button that leaves by a function.
  void PressThen(std::function<void()> fn) {
    if (Pressed()) NextFunction(std::move(fn));
  }
  /// The switch and its faces show whether sound is on.
  void ShowSound();
  /// Shows one face of a switch, for its state.
  static void ShowFace(const Ref<Node>& onFace, const Ref<Node>& offFace, bool on);
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  /// What the back key does while the panel is shown.
  virtual void OnBackKeyEvent() {}
  /// Whether the panel answers the back key itself, so that the app takes no step back while it is shown.
  virtual bool KeepsBackKey() const { return false; }

 private:
  Routine Switching(Ref<Node> next);
  Routine Leaving(std::string name);
  Routine Calling();
  Ref<KeyBoardListener> listener_;
  /// The window that the panel is, if it is one: it pops in when shown and fades when closed.
  Ref<kit::Dialog> dialog_;
};

/// The states of a panel's "AnimState" on the card of its window.
Animator& AddSwitchAnim(kit::Dialog& dialog);

/// Turns the device's back key into a call to every panel that is shown.
class KeyBoardListener final : public Component {
 public:
  Event<> onBackKeyEvent;

 private:
  void OnFrame() override;
};

/// Pops a small window in and out.
class PopupController : public Component {
 public:
  /// What is scaled.
  Ref<Node> popupChild;
  /// Read by no one.
  std::string scene_name;
  void ClosePopup();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Loads the next scene: at once by `NextScene`, or in the background while the panel is shown.
class LoadingPanel final : public BasePanel {
 public:
  static inline std::string& nextScene = PerRun<std::string>();
  Ref<scenes::BackgroundLoad> async_operation;

  static void NextScene(std::string name);
  /// The panel shows no bar.
  void UpdateProgress(float) {}

 private:
  void OnStart() override { Start(&LoadingPanel::LoadScene, nextScene); }
  Routine LoadScene(std::string name);
};

}  // namespace kk::hex_link
