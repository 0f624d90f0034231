#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/tween/handle.h"
#include "engine/ui/text.h"

namespace kk::races {

/// Drives its node along a route of straight streets at an even pace, turning it to face the way it goes.
/// A route that does not start by itself waits, paused, for `Play`.
class RouteTween final : public Component {
 public:
  std::vector<Vec3> points;
  Seconds duration = 10s;
  bool autoPlay = true;
  /// Raised once, when the node reaches the route's end.
  Event<> finished;

  Tween route() const { return route_; }

 private:
  void OnStart() override;
  void OnFrame() override;

  Tween route_;
  Vec3 last_{};
};

/// The chase button's rules: each press drives the police car a little further along its route; the thief
/// escapes when his own route ends first.
class CatchThief final : public Component {
 public:
  bool ChaseTime = false;
  Ref<ui::Text> uiText;

  /// One press of the chase button.
  void CatchHim();
  /// The thief has reached his hideout.
  void ThiefEscaped();

 private:
  void OnStart() override { ChaseTime = true; }
  void OnFrame() override;

  /// Route time still owed to the police car by the presses so far.
  float drive_ = 0;
};

/// The police car is at the end of its route before the thief: the thief is stopped and the chase is won.
class ThiefCaught final : public Component {
 public:
  void Catch();
  bool caught() const { return caught_; }

 private:
  bool caught_ = false;
};

}  // namespace kk::races
