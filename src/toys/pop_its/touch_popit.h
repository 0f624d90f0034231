#pragma once

#include "engine/core.h"
#include "engine/physics/pick.h"

// The pop-it with two faces: a bubble pushed in on the face that is up stands out on the other one. Child 0
// and child 1 of the pop-it are its faces, and bubble i of one face carries the name of bubble i of the
// other. Which face is up is `check` of the shared GameManager: false for face 0.
namespace kk::pop_its {

/// The press of a bubble, in its blend shape.
inline constexpr float kBubblePressed = 80;
/// The pop sounds are the sources of "Bublepop0" to "Bublepop6", played in turn.
inline constexpr int kBubblePops = 7;

/// Draws a face's bubbles or not. The face that is down lies wholly behind the tray, but would cost as much
/// to draw as the one in sight.
void ShowFace(Node& face, bool shown);

/// Lets every finger press the bubbles of the face that is up. It finds the pop-it through the scene's
/// MainObject.
class Rotating1 final : public Component {
 public:
  int popCount = 0;
  float blendOne = 0;

 private:
  void OnStart() override;
  void OnFrame() override;
  void Press(Node& bubble);

  Ref<Node> popit_;
};

/// The pop-it's buttons.
class UIButtonScript final : public Component {
 public:
  /// The pop-it; its parent is what turns.
  Ref<Node> Object;

  /// To the older selection screen.
  void HomeButton();
  void ReplayButton();
  /// Turns the pop-it over. Only the bubbles that stand out on the face that comes up can be pressed.
  void Rotate();
};

/// A small piece that a press turns to show which face is up, with the sound of "Press".
class Rotating final : public Component, public PointerListener {
 private:
  void OnPress() override;
};

}  // namespace kk::pop_its
