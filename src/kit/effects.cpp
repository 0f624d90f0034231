/*
 * Describes bursts of particles as plain settings; nothing is spawned here. Debris holds what
 * Splash, Crumbs and Shards share, and Splash and Shards then overwrite the fields in which they
 * differ. The initialisers must keep the order in which ParticleSettings declares its fields, or
 * they do not compile.
 */
#include "kit/effects.h"

namespace kk::kit {
namespace {

ParticleSettings Debris(Sprite sprite, Color color) {
  return {.sprites = {std::move(sprite)},
          .colors = {color, color.Lighter(0.25f), color.Darker(0.12f)},
          .burst = 14,
          .shape = EmitterShape::Disc(0.3f),
          .lifetime = {0.5f, 0.9f},
          .speed = {2.5f, 7},
          .size = {0.14f, 0.36f},
          .angle = {0, 360},
          .spin = {-400, 400},
          .gravity = 20};
}

}  // namespace

ParticleSettings Confetti() {
  // Paper is listed twice, so an even pick gives it half of the pieces. The alpha holds until 0.8
  // of a life: a piece that lives 2.5 s fades over its last 0.5 s.
  return {.sprites = {"kit/particle_paper", "kit/particle_paper", "kit/particle_ribbon", "kit/particle_star"},
          .colors = {kRainbow.begin(), kRainbow.end()},
          .burst = 120,
          .shape = EmitterShape::Box(3, 0.5f),
          .spread = 48,
          .lifetime = {1.8f, 2.8f},
          .speed = {6, 26},
          .size = {0.28f, 0.5f},
          .angle = {0, 360},
          .spin = {-240, 240},
          .tumble = {200, 620},
          .gravity = 12,
          .drag = 2.4f,
          .sway = 1,
          .alphaOverLife = {{0.8f, 1}, {1, 0}}};
}

ParticleSettings Sparkles(Color color) {
  return {.sprites = {"kit/particle_spark"},
          .colors = {color, color.Lighter(0.5f), kWhite},
          .burst = 12,
          .shape = EmitterShape::Disc(0.5f),
          .lifetime = {0.45f, 0.85f},
          .speed = {2, 6.5f},
          .size = {0.35f, 0.8f},
          .spin = {-120, 120},
          .drag = 4,
          .sizeOverLife = {{0, 0.3f}, {0.2f, 1}, {1, 0}}};
}

ParticleSettings Puff(Color color) {
  // Gravity has the opposite sign to that of Debris, so the puff drifts the other way while it
  // widens and fades.
  return {.sprites = {"kit/particle_puff"},
          .colors = {color},
          .burst = 8,
          .shape = EmitterShape::Disc(0.25f),
          .lifetime = {0.35f, 0.6f},
          .speed = {1.5f, 3.5f},
          .size = {0.5f, 0.9f},
          .gravity = -1,
          .drag = 5,
          .sizeOverLife = {{0, 0.5f}, {1, 1.4f}},
          .alphaOverLife = {{0, 0.75f}, {1, 0}}};
}

ParticleSettings Splash(Color color) {
  ParticleSettings splash = Debris("kit/particle_drop", color);
  splash.burst = 18;
  // Replaces the random turn and spin from Debris, so that the drops keep the picture's own angle.
  splash.angle = splash.spin = 0;
  splash.sizeOverLife = {{0.3f, 1}, {1, 0.2f}};
  return splash;
}

ParticleSettings Crumbs(Color color) { return Debris("kit/particle_crumb", color); }

ParticleSettings Shards(Color color) {
  ParticleSettings shards = Debris("kit/particle_shard", color);
  shards.size = {0.2f, 0.55f};
  shards.tumble = {300, 800};
  return shards;
}

ParticleSettings Ripple(Color color, float size) {
  // The sizes over life are factors of size and end at 1, so the ring ends as wide as asked: for
  // 2.4 it starts at 0.72 and reaches 1.92 at 0.35 of its life.
  return {.sprites = {"kit/particle_ring"},
          .colors = {color},
          .burst = 1,
          .lifetime = 0.35f,
          .speed = 0,
          .size = size,
          .sizeOverLife = {{0, 0.3f}, {0.35f, 0.8f}, {1, 1}},
          .alphaOverLife = {{0, 0.9f}, {1, 0}}};
}

ParticleSettings OnDemand(ParticleSettings effect) {
  // The parameter is a copy, so the caller's settings keep their own flag.
  effect.playOnEnable = false;
  return effect;
}

}  // namespace kk::kit
