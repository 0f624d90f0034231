#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/physics/pick.h"
#include "engine/render/sprite.h"

// The fidget board's rockers, spring buttons and one-shot buttons, each answering a press on its own
// collider, and the wall plate's three toggles.
namespace kk::clickers {

/// A rocker that tips to -20 degrees about its z, then back to +20, at each press.
class ButtonPressOne final : public Component, public PointerListener {
 public:
  bool onoffcheck = false;

 private:
  void OnPress() override;
};

/// Two pilot lamps over a rocker's ends: the one over the end that is pressed down glows, so that which way
/// it lies reads at a glance from above; neither, while it lies flat.
class RockerLamps final : public Component {
 public:
  Ref<Node> rocker;
  /// The glowing lamps over the rocker's -x end and its +x end.
  Ref<Node> low;
  Ref<Node> high;

 private:
  void OnFrame() override;
};

/// Sets `lamps` over the ends of `rocker`, `apart` from each other along its x, at `at` in its parent's
/// space: dark glass domes, with a lit one over each that shows while its end is down.
RockerLamps& AddRockerLamps(Node& rocker, Vec3 at, float apart, float radius);

/// A button on a spring: down to `buttondownval` in 0.1 s, held until 0.15 s after the press, then up to
/// `buttonupval` in 0.1 s, with the click of the scene's sounder of that name.
class SpringButton : public Component, public PointerListener {
 public:
  /// Its local y at rest and pressed.
  float buttonupval = 0;
  float buttondownval = 0;
  bool onoffcheck = false;

 protected:
  SpringButton(const char* sounder, bool pulses) : sounder_(sounder), pulses_(pulses) {}

 private:
  void OnPress() override;
  Routine Spring();

  const char* sounder_;
  bool pulses_;
};

/// Sounds "Cal" and pulses.
class ButtonPressOne1 final : public SpringButton {
 public:
  ButtonPressOne1() : SpringButton("Cal", true) {}
};

/// Sounds "Cal1", without a pulse.
class ButtonPressOne2 final : public SpringButton {
 public:
  ButtonPressOne2() : SpringButton("Cal1", false) {}
};

/// Plays its sound and its node's preset tweens from the start, when either is there.
class BUttonPress final : public Component, public PointerListener {
 private:
  void OnPress() override;
};

/// A wheel that spins its preset turn once more at each press.
class RotateWheel final : public Component, public PointerListener {
 public:
  float angle = 0;
  float rotSpeed = 20;

 private:
  void OnPress() override;
};

/// A wall plate's white, black and long toggles, which the finger coming down on them flips.
///
/// The white and black buttons each have two touch areas: their own collider, live while they are off, and
/// their first child's, live while they are on. Their flags start true, so that the first press on the
/// button's own collider turns it on; false, it would hide the button for good.
class ThreeButtonsController final : public Component {
 public:
  Ref<Node> LongButton;
  Ref<Node> WhiteButton;
  Ref<Node> BlackButton;
  /// White, black and long, in that order.
  std::vector<Sprite> ButtonsONSprites;
  std::vector<Sprite> ButtonsOFFSprites;
  bool whitebuttonOn = true;
  bool LongbuttonOn = false;
  bool BlackbuttonOn = true;
  Ref<Node> sound;

 private:
  void OnFrame() override;
  void White(Node& hit);
  void Black(Node& hit);
  void Long(Node& hit);
};

}  // namespace kk::clickers
