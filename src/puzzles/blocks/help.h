#pragma once

#include "engine/core.h"
#include "engine/math/vector.h"

namespace kk::blocks {

/// The first-play help of a game: a mode's own help screen once per install, then the hand that shows
/// how to drag a shape, until the first shape is picked up. It removes itself when done.
class InGameHelp final : public Component {
 public:
  /// The hand's overlay, while it is up.
  Ref<Node> helpObject;

  /// The mode's help screen, or the hand for the modes without one.
  void StartHelp();
  void ShowBasicHelp();
  void StopHelp();
};

/// On the hand's overlay: a second after it opens, the hand points from the first shape to the board.
class HelpClassic final : public Component {
 public:
  Ref<Node> handImage;
  Vec2 firstPosition{0};
  Vec2 secondPosition{0};

 private:
  void OnStart() override;
  void StartHelp();
  /// The hand goes from the first shape to the play area, over and over.
  void AnimateInLoop();
};

}  // namespace kk::blocks
