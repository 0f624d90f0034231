#pragma once

#include <span>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/template.h"
#include "engine/particles/particle_settings.h"

namespace kk {

struct Particle {
  /// In world space, or in the node's when the system follows it.
  Vec3 position{0};
  Vec3 velocity{0};
  float size = 0;
  Color color;
  float angle = 0;
  float spin = 0;
  float flip = 0;
  float tumble = 0;
  /// It dies when its age reaches its lifetime.
  float age = 0;
  float lifetime = 0;
  /// What one unit of the settings measured when it was born.
  float unit = 1;
  float swayPhase = 0;
  int sprite = 0;
};

/// Emits, moves and draws particles, in the world or on a canvas.
///
///   auto& crumbs = cake.Add("Crumbs").With<ParticleSystem>(ParticleSettings{
///       .sprites = {"cake/crumb"}, .burst = 12, .spread = 50, .speed = {3, 7}, .gravity = 20, .playOnEnable
///       = false});
///   crumbs.PlayAt(bite);
///
/// Switching it or its node off clears it. It draws on random numbers of its own, so effects never change a
/// game.
class ParticleSystem final : public Renderer {
 public:
  /// May be changed at any time.
  ParticleSettings settings;
  /// Raised with the place where a particle hit `settings.floor`.
  Event<Vec3> collided;

  explicit ParticleSystem(ParticleSettings initial = {});

  // These four also reach the systems on the nodes below.

  /// Bursts at once and starts the rates; does nothing while the rates still run. Living particles stay.
  void Play();
  /// Moves the node to a world position and plays.
  void PlayAt(Vec3 position);
  void PlayAt(Vec2 position);
  /// Ends the emission and lets the living particles finish.
  void Stop();
  void Clear();

  /// Adds particles now, playing or not.
  void Emit(int count);

  bool emitting() const { return emitting_; }
  /// True until the emission has ended and the last particle has died.
  bool playing() const { return emitting_ || !particles_.empty(); }

  /// Tints the particles that are born from now on.
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  /// The living particles, oldest first, to read or change. Do not keep the span.
  std::span<Particle> particles() { return particles_; }

  void Draw(DrawList& list) override;
  Bounds bounds() const override;
  Kind kind() const override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleClock;

  void Begin();
  void Step();
  void Simulate(float seconds);
  void RunEmission(float seconds);
  void EmitAlongPath(float seconds);
  /// `lag` is how far back along this frame's path and time it is born, from 0 to 1.
  void AddParticle(float lag = 0, float seconds = 0);
  void Move(Particle& particle, float seconds);
  /// The length of one unit of the settings, in the node's space and in the world.
  float LocalUnit() const;
  float WorldUnit() const;

  std::vector<Particle> particles_;
  std::vector<Vec3> landings_;
  Color color_;
  bool emitting_ = false;
  bool burstDue_ = false;
  bool hasPlayed_ = false;
  bool listed_ = false;
  /// Seconds into the round; negative during the delay.
  float time_ = 0;
  /// The fraction of a particle that the rates have earned.
  float owed_ = 0;
  std::optional<Vec3> lastPosition_;
};

/// An effect to spawn and forget: it plays once and destroys itself.
///
///   Spawn(Effect("Dust", {.burst = 8, .drag = 4}), impact);
Template Effect(std::string name, ParticleSettings settings);

}  // namespace kk
