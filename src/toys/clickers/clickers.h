#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/physics/pick.h"
#include "engine/render/material.h"

namespace kk::clickers {

/// Which way a key travels when it is pressed, in its parent's space.
enum class Travel { X, Y, Z };

/// What the four clicker twins share: keys "button1" to "button8", a rocker, an upper button and the sounds.
class Clicker : public Component {
 public:
  Ref<Node> onoff;
  std::vector<Ref<Node>> keys;  ///< c1 to c8.
  Ref<Node> uperbt;
  Ref<Node> btsound;
  Ref<Node> onoffsound;
  Ref<Node> upersound;
  float buttondownval = 0;
  float buttonupval = 0;
  Material Buttons;
  std::vector<Color> ButtonsMaterialColos;
  Material Back;
  std::vector<Color> BackColos;
  bool onoffcheck = false;

  virtual void ButtonPress(const std::string& name);
  void OnOffButton();
  void UperButtonFun() { PlayUpper(uperbt); }

 protected:
  struct Stroke {
    Travel axis;
    float down;
    float up;
  };
  /// The key of that name, or none.
  Ref<Node> Key(const std::string& name, int known) const;
  Routine Press(Ref<Node> key, Stroke stroke);
  void PlayUpper(const Ref<Node>& button);
  void PlaySound(const Ref<Node>& holder) const;

  bool pulses_ = false;
  /// The rocker tilts about its local z on a box, about x on a pen, by this much.
  Travel rockerAxis_ = Travel::Z;
  float rockerTilt_ = 10;
};

/// The five-key box: keys travel along x, from -6 at rest to -5.5.
class BoxActivity final : public Clicker {
 public:
  BoxActivity() { pulses_ = true; }
  void ButtonPress(const std::string& name) override;
};

/// The eight-key box, painted in a random pair of colours.
class BoxActivity1 final : public Clicker {
 public:
  BoxActivity1() { pulses_ = true; }

 private:
  void OnCreate() override;
};

/// A clicker pen: side keys, two plungers that click down and up, and two upper buttons.
class PenClicker : public Clicker {
 public:
  Ref<Node> updownsound;
  bool updonwcheck = false;
  bool updonwcheck1 = false;

  void ButtonPress1(const std::string& name);
  void Updown() { Plunge(keys.at(4), updonwcheck, -1.65f); }
  void Updown1() { Plunge(keys.at(5), updonwcheck1, -1.67f); }

 protected:
  PenClicker() {
    rockerAxis_ = Travel::X;
    rockerTilt_ = 15;
  }
  /// How many of the keys, from the first, travel along z on a plain press.
  int sideKeys_ = 4;

 private:
  void Plunge(const Ref<Node>& plunger, bool& down, float up);

 public:
  void ButtonPress(const std::string& name) override;
};

class PenActicity final : public PenClicker {
 public:
  Ref<Node> uperbt1;

  void UperButtonFun1() { PlayUpper(uperbt1); }

 private:
  void OnCreate() override;
};

class PenActicity1 final : public PenClicker {
 public:
  PenActicity1() { sideKeys_ = 6; }

 private:
  void OnCreate() override;
};

/// Presses the named key of its clicker when the finger comes down on this collider.
class KeyControl final : public Component, public PointerListener {
 public:
  Ref<Clicker> clicker;
  std::string key;
  /// For the controls that call something else, such as the rocker.
  std::function<void()> action;

 private:
  void OnPress() override;
};

}  // namespace kk::clickers
