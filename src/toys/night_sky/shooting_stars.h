#pragma once

#include "engine/core.h"

/// A night sky that answers taps with shooting stars.
namespace kk::night_sky {

/// Makes a shooting star for every tap on a collider, and remembers the last point tapped, from which every
/// star sets out on its next flight.
class GenerateStar final : public Component {
 public:
  /// The first live one of a scene.
  static inline Ref<GenerateStar> Instance;

  /// The star; its first child is its trail.
  Template StarObject;
  /// The last star made.
  Ref<Node> SpawnedStar;
  /// The last point tapped, in the world.
  Vec3 HitPos{0};
  /// What the stars are made under.
  Ref<Node> Parent;

  /// Makes a star unless one is waiting in `SpawnedStar`, and shows its trail a moment later.
  void ShootStar();

 private:
  void OnCreate() override;
  void OnFrame() override;
};

/// Streaks from the last point tapped toward the middle of the view, and once it has left the view sets out
/// again. Without a perspective camera it flies on for ever.
class ShootingStar final : public Component {
 public:
  /// A wait set in the editor that no flight reads; `currentSpawnTime` is the one that counts.
  float spawnTime = 4;
  /// The wait before each flight.
  float currentSpawnTime = 0;
  /// The fastest flight, in units a frame; with `randomize` each flight draws its pace up to this.
  float speed = 1;
  float currentSpeed = 0;
  /// While flying.
  bool activated = false;
  bool randomize = true;
  /// The reach of the view's edges, in pixels: the larger side of the screen under a perspective camera.
  float modificator = 1;
  /// The depth at which the view's edges are taken.
  float cameraDistance = 10;

 private:
  void OnStart() override;
  void OnFrame() override;

  void PrepareFlight();
  void Launch();
  bool OutOfView() const;
};

}  // namespace kk::night_sky
