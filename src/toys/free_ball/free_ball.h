#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/input/touch.h"

namespace kk::free_ball {

inline constexpr char kBallTag[] = "Player";

/// The holder of the box of balls: it pulls the balls the way the phone leans, and lets each finger that
/// lands on a ball pick it up. A ball has the tag "Player", a collider, a Body3D and a Selectable, and a
/// DragTranslate moves it with the finger that holds it.
class GameManagerFreeBall final : public Component {
 public:
  static inline Ref<GameManagerFreeBall> instance;

  std::vector<Touch> touchList;
  std::vector<Touch> touchesOld;
  /// The balls that fingers hold.
  std::vector<Ref<Node>> Selectedballs;

  /// Lets the ball fall freely again.
  static void GravityActivation(Node& Ball);
  /// Holds it still where it is.
  static void GravityDeActivation(Node& Ball);

 private:
  void OnCreate() override;
  void OnFrame() override;
  void TiltGravity();
  void Grab();
};

}  // namespace kk::free_ball
