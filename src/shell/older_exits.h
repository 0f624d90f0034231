#pragma once

#include "engine/physics/pick.h"

// The ways out that the older toys use in place of Home. They report nothing.
namespace kk::shell {

/// A Home button in the world: a press on its collider plays its own source and goes to the boot scene.
class Home1 final : public Component, public PointerListener {
 private:
  void OnPress() override;
};

class HomeScene final : public Component {
 public:
  void goBacktoHome();
};

class reloadScene final : public Component {
 public:
  /// Goes to the menu, in spite of its name.
  void ReloadScene();
};

class SetofParticles final : public Component {
 public:
  /// Goes to the older menu.
  void Home();
  void Replay();
  /// Goes to the boot scene.
  void Back();
};

}  // namespace kk::shell
