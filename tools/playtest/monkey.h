#pragma once

#include "engine/core/random.h"

#include "playtest/driver.h"

namespace kk::playtest {

/// Plays the current scene at random: taps, holds, drags, second fingers, tilts and pauses. Half of
/// its fingers aim at things that answer to touch, since chance alone seldom finds a small button.
/// It draws from a generator of its own, so the game's random numbers stay as they were.
class Monkey {
 public:
  Monkey(Driver& driver, std::uint64_t seed);

  /// Reopens the scene whenever play leads out of it.
  void Play(Seconds duration);

 private:
  void Act();
  void Scribble();
  void UseTwoFingers();
  void Hold();
  void Interrupt();

  Vec2 Aim();
  Vec2 Anywhere();

  Driver& driver_;
  Rng random_;
};

}  // namespace kk::playtest
