#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/mesh/outline.h"

namespace kk {

class SpriteRenderer;

/// Lets the sprite on its node break into shards with 2D bodies.
///
///   const Vec2 place = plate.position();
///   plate.Get<Shatterable>()->explode();
///   blast->Push(place);
class Shatterable final : public Component {
 public:
  /// Where the shards go. Without one they become roots.
  Ref<Node> fragmentParent;
  /// Whether `explode` may cut the shards itself when none have been prepared.
  bool allowRuntimeFragmentation = true;

  explicit Shatterable(int pieces = 10) : pieces_(pieces) {}

  /// Cuts the shards ahead of time, as hidden children. Clear parts of the picture get none.
  void PrepareFragments();
  /// Sets the shards free and, if there are any, destroys the node.
  void explode();
  const std::vector<Ref<Node>>& fragments() const { return fragments_; }

 private:
  void AddFragment(const SpriteRenderer& whole, const Outline& shard);

  int pieces_;
  std::vector<Ref<Node>> fragments_;
};

/// Scatters the 2D bodies around a point.
class ExplosionForce final : public Component {
 public:
  /// What a body at the very middle gains, in units a second; it fades to nothing at `radius`.
  float speed = 10;
  float radius = 4;

  void Push(Vec2 center) const;
};

}  // namespace kk
