#pragma once

#include <optional>
#include <vector>

#include "engine/core/timing.h"
#include "engine/math/curve.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace kk {

/// One value, or bounds between which each particle draws its own: `2` or `{1, 3}`.
struct Varying {
  float low = 0;
  float high = 0;

  constexpr Varying(float value = 0) : low(value), high(value) {}
  constexpr Varying(float from, float to) : low(from), high(to) {}
};

/// Where particles are born, around the node and turning with it.
struct EmitterShape {
  enum class Kind { Box, Disc, Ring };

  Kind kind = Kind::Box;
  Vec3 size{0};

  /// With no height it is a line.
  static EmitterShape Box(float width, float height, float depth = 0) {
    return {Kind::Box, {width, height, depth}};
  }
  /// A ball and a shell when the system is `threeD`.
  static EmitterShape Disc(float radius) { return {Kind::Disc, Vec3(2 * radius)}; }
  static EmitterShape Ring(float radius) { return {Kind::Ring, Vec3(2 * radius)}; }
};

/// An effect. Name only the fields that matter, in this order. Lengths are in world units (100 pixels, on a
/// canvas too) times the node's scale, times in seconds, angles in degrees.
struct ParticleSettings {
  // What. Each particle picks one sprite and one colour; with none it is a white disc.
  std::vector<Sprite> sprites;
  std::vector<Color> colors;
  bool additive = false;

  // When.
  /// Particles at the start of each play, and of each round of a loop.
  int burst = 0;
  /// Particles a second, and particles for each unit that the node travels.
  float rate = 0;
  float ratePerUnit = 0;
  /// How long the rates run. With none they run until `Stop`.
  std::optional<Seconds> duration;
  /// Begins again after each `duration`.
  bool loop = false;
  Seconds delay{};
  /// Starts as if it had been running for a while: for snow that is already falling.
  bool prewarm = false;

  // Where and which way.
  EmitterShape shape;
  /// In the node's space; particles leave up to `spread` degrees off it. 180 is every way, and outwards from
  /// a disc or ring.
  Vec3 direction = kUp;
  float spread = 180;
  /// Spreads in depth too, and not only in the node's x-y plane. Particles always face the camera.
  bool threeD = false;

  // At birth.
  Varying lifetime = 1;
  Varying speed = 3;
  /// The width; the height keeps the sprite's shape.
  Varying size = 0.25f;
  Varying angle = 0;
  /// Degrees a second: in the picture's plane, and head over heels like confetti.
  Varying spin = 0;
  Varying tumble = 0;

  // In flight.
  /// Downward acceleration; negative rises.
  float gravity = 0;
  /// How quickly speed is lost: 1 is air on a crumb, 5 a puff of smoke.
  float drag = 0;
  /// Drifts from side to side at up to this speed, like a leaf or a bubble.
  float sway = 0;
  /// Points the sprite's top along its flight, and adds the path of this many seconds to its height.
  std::optional<float> streak;
  /// A world height on which particles land, and the share of their speed that they keep. Not with
  /// `followNode`.
  std::optional<float> floor;
  float bounce = 0.3f;

  // Over each life, from 0 to 1. These multiply; an empty curve changes nothing.
  Curve<float> sizeOverLife;
  Curve<float> alphaOverLife{{0.6f, 1}, {1, 0}};
  Curve<Color> colorOverLife;

  // The system.
  /// Living particles move with the node, and do not stay where they were born.
  bool followNode = false;
  bool playOnEnable = true;
  /// Destroys the node when it and the systems below it have played out.
  bool destroyWhenDone = false;
  int maxParticles = 1000;
  Clock clock = Clock::Game;
  /// The first `sortingLayer` and `sortingOrder`. On a canvas, the order of the nodes decides.
  SortingLayer layer = SortingLayer::Front;
  int order = 0;
};

}  // namespace kk
