#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/tween/animator.h"

// The bicycle that both riding scenes show, side on and facing left, so that pedalling forward turns its
// crank anticlockwise: a frame, two wheels, a crank with its chainring and pedals, a cog and a chain.
namespace kk::cycle {

/// A closed path, walked at an even pace: the chain's loop round the chainring and the cog.
class ChainPath {
 public:
  /// Round two circles, anticlockwise: the top run goes from the second towards the first.
  ChainPath(Vec2 firstCentre, float firstRadius, Vec2 secondCentre, float secondRadius);

  float length() const { return lengths_.back(); }
  /// The point `distance` along, and the way the path runs there in degrees.
  Vec2 PointAt(float distance) const;
  float AngleAt(float distance) const;

 private:
  std::vector<Vec2> points_;
  std::vector<float> lengths_;
};

/// Keeps its node turned as another one is: the front wheel rolls as the rear one does.
class TurnsWith final : public Component {
 public:
  Ref<Node> leader;

 private:
  void OnLateFrame() override;
};

struct Bicycle {
  Ref<Node> root;
  Ref<Node> crank;
  Ref<Node> cog;
  Ref<Node> rearWheel;
  Ref<Node> frontWheel;
  /// The pedals, which turn against the crank to stay level.
  std::vector<Ref<Node>> pedals;
  /// Each carries a looping "Run" that moves its links along the loop.
  Ref<Animator> chain;
};

/// A bicycle standing with its wheels on the line y = `ground`. The chain's animation starts switched off.
Bicycle AddBicycle(Scene& scene, float ground, Color paint);

/// A road under it, whose picture scrolls from side to side when its material's offset changes, with hills
/// behind.
Node& AddRoad(Scene& scene, float ground);

}  // namespace kk::cycle
