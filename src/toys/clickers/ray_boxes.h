#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/physics/hit.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"

// Clicker boxes that find the part pressed themselves, by a ray from the camera through the finger, and
// act on its tag: any part with the right tag and a collider is a key.
namespace kk::clickers {

/// Tags that the boxes' parts carry.
inline constexpr char kSlideKeyTag[] = "c1toc5";
inline constexpr char kSpringTag[] = "circle";
/// A rocker on the slide box; a key on the other two.
inline constexpr char kButtonTag[] = "button";
inline constexpr char kRedButtonTag[] = "RedButton";
inline constexpr char kBigButtonTag[] = "BigButton";

/// A box of slide keys, spring buttons and rockers.
class MainController final : public Component {
 public:
  Ref<Node> btsound;
  Ref<Node> upersound;
  Ref<Node> onoffsound;
  /// Which way the next rocker tilts: one flag for every rocker of the box.
  bool onoffcheck = false;
  Ref<Camera> cam;

 private:
  void OnStart() override { cam = Camera::Main(); }
  void OnFrame() override;
  /// Each press runs one of its own, with the part it hit, so that a second key moves while the first waits.
  Routine Press(Hit hit);
};

/// A keypad whose keys all travel the same way, in a random pair of colours.
class MainControllerMainBox1 final : public Component {
 public:
  std::vector<Color> ButtonsMaterialColos;
  Material Buttons;
  Material Back;
  std::vector<Color> BackColos;
  Ref<Node> btsound;
  /// A key's local y, pressed and at rest.
  float buttondownval = 0;
  float buttonupval = 0;

 private:
  void OnCreate() override;
  void OnFrame() override;
  Routine Press(Ref<Node> key);
};

/// A box of soft keys that stay down while held, a big plunger button and a red toggle switch.
class ButtonPressing final : public Component {
 public:
  Ref<Node> BigButton;
  Ref<Node> RedButton;
  Ref<Node> redbtsound;
  Ref<Node> bigbtsound;
  /// The soft keys' clicks, which each key also carries as its own source.
  Ref<Node> bt1sound;
  Ref<Node> bt2sound;
  Ref<Node> bt3sound;
  static inline Ref<ButtonPressing> instance;
  /// Whether the red switch is on.
  bool redbutcheck = false;
  /// The soft key held, while `btcheck`.
  Ref<Node> bts;
  bool btcheck = false;

  /// Push the plunger down and let it back up, from a control of the scene's own.
  void ButtonDown();
  void ButtonUp();

 private:
  void OnCreate() override;
  void OnFrame() override;
  Routine BigButtonFun();
  void RedButtonFun();
};

}  // namespace kk::clickers
