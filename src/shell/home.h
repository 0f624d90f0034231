#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace kk::shell {

/// The ways out of a game's scene. ToyFrame adds one; a game's own dialogs can use `Home::Instance` too.
class Home final : public Component {
 public:
  static inline Ref<Home> Instance;

  /// Returns to the menu.
  void HomeScene();
  void replay();
  void SceneSwitch(std::string_view sceneName);

 private:
  void OnCreate() override;
  void OnStart() override;
};

/// From a game to the menu, from there to the boot scene, and from there out of the app.
void StepBack();

/// The persistent handler of the back key: one step for each press.
class DontDest final : public Component {
 private:
  static inline Ref<DontDest> instance_;

  void OnCreate() override;
  void OnFrame() override;
};

/// Puts back the app-wide settings that a game may have been left in the middle of changing.
void RestoreDefaults();

}  // namespace kk::shell
