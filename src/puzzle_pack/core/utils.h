#pragma once

#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "kit/dialog.h"
#include "kit/theme.h"
#include "puzzle_pack/bridge/java.h"
#include "puzzle_pack/core/dialogs.h"

namespace kk::puzzle_pack {

class Pause;
class AudioManagerConnect;

/// Opens the pack's standard dialogs, each built anew, on the dialog manager's stack, and routes the back
/// key.
struct Utils {
  static void ShowConfirm(std::function<void()> confirmCallFunc, const std::string& text, bool isID = true);
  static void ShowConfirmOrCancel(std::function<void()> confirmCallFunc, std::function<void()> cancelConfirm,
                                  const std::string& text, bool isID = true);
  static void ShowVideoConfirm(int value, const std::string& txtID, Confirm::ConfirmType type);
  /// Returns null without a dialog manager.
  static Pause* ShowPause(int score, std::function<void()> homeCallFunc,
                          std::function<void()> refreshCallFunc, std::function<void()> continueCallFunc);
  static void ShowSetting();
  static void ShowLevelUp();
  /// A dialog open: closes the top one unless it ignores the key. None open: `action`.
  static void AndroidBack(const std::function<void()>& action);
  /// For a page to call every frame: the back key, released this frame while `activty` is active.
  static void BackListener(const Ref<Node>& activty, const std::function<void()>& action);
  static void ExitGame();
  /// The simulated ad.
  static void ShowWinAds();

  // Calls into the support library on the Java side. Each takes a singleton of a class, calls `methodName` on
  // it with `args` and puts the answer, as T, into `output`; a failed call leaves T's default there.

  /// The class `className` of the support library's package, and its singleton from "getInstance".
  template <class T, class... Args>
  static void CallAndroiSDKdFunc(std::string_view className, std::string_view methodName, T& output,
                                 Args&&... args) {
    CallAndroidMethodFunc(java::kSupportPackage, className, "getInstance", methodName, output,
                          std::forward<Args>(args)...);
  }
  /// Any package's class, and its singleton from the static method `objectName`.
  template <class T, class... Args>
  static void CallAndroidMethodFunc(std::string_view packageName, std::string_view className,
                                    std::string_view objectName, std::string_view methodName, T& output,
                                    Args&&... args) {
    const java::Object instance = java::CallStatic(fmt::format("{}.{}", packageName, className), objectName);
    output = java::As<T>(java::Call(instance, methodName, {java::Value(std::forward<Args>(args))...}));
  }
  /// Any package's class, and its singleton in the static field `objectName`.
  template <class T, class... Args>
  static void CallAndroidObjectFunc(std::string_view packageName, std::string_view className,
                                    std::string_view objectName, std::string_view methodName, T& output,
                                    Args&&... args) {
    const java::Object instance = java::GetStatic(fmt::format("{}.{}", packageName, className), objectName);
    output = java::As<T>(java::Call(instance, methodName, {java::Value(std::forward<Args>(args))...}));
  }
};

/// The pause dialog of the pack's games: the score, and Home, Restart and Continue.
class Pause final : public Component {
 public:
  Ref<ui::Text> m_lb_title, m_lb_score, m_lb_score_value;
  Ref<Node> m_btn_home, m_btn_refresh, m_btn_continue;
  std::function<void()> OnClickHomeHandle, OnClickRefreshHandle, OnClickContinueHandle;

  /// Plain below 1000, in thousands from there: 1,000.
  void SetScore(int score);
  void SetTitle(const std::string& id);
  /// The caller's way home, then the dialog closes.
  void OnClickHome();
  void OnClickRefresh();
  void OnClickContinue();
};

/// The pack's settings: music and effects switches, and the languages.
class Setting final : public Component {
 public:
  Ref<AudioManagerConnect> audioManager;
  Ref<ui::Toggle> m_img_music_switch, m_img_effect_switch;

  void InitUI();
  void OnClickMusicBtn();
  void OnClickEffectBtn();
  void OnClickLanguage();
  void OnClickClose();

 private:
  void OnStart() override;
};

/// The seven languages, one toggle each; the current one is on.
class SettingLanguage final : public Component {
 public:
  std::vector<Ref<ui::Toggle>> m_toggles;
  /// Toggle index to language number.
  std::map<int, int> m_dicts;

  void SelectLanguage();
  void OnClickToggle(bool isOn);
  void OnClickClose();

 private:
  void OnStart() override;
};

/// The player's new level and its gems, collected with OK.
class LevelUp final : public Component {
 public:
  Ref<ui::Image> m_img_cirlce;
  Ref<ui::Text> m_txt_lv_value, m_txt_awards;

  void InitUI();
  void OnClickOK();

 private:
  void OnStart() override { InitUI(); }
};

/// The templates of these dialogs.
Pause& MakePause(ui::NodeArg parent);
Setting& MakeSetting(ui::NodeArg parent);
SettingLanguage& MakeSettingLanguage(ui::NodeArg parent);
LevelUp& MakeLevelUp(ui::NodeArg parent);

/// A pill whose label follows the language.
ui::Button& PackButton(ui::NodeArg parent, std::string name, std::string textId,
                       kit::Tone tone = kit::Tone::Green);
/// A dialog whose title follows the language.
kit::Dialog& PackDialog(ui::NodeArg parent, std::string name, std::string titleId);
/// A text that follows the language.
void Localise(ui::Text& text, std::string id);

}  // namespace kk::puzzle_pack
