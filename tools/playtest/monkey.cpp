/*
 * Sends random touches, tilts and interruptions through the driver until the given time has
 * passed. Play loops, Act picks one action, and Aim chooses where a finger lands. All choices come
 * from one seeded generator, so adding or reordering a draw changes everything that follows for
 * the same seed.
 */
#include "playtest/monkey.h"

#include "engine/core/screen.h"

namespace kk::playtest {

Monkey::Monkey(Driver& driver, std::uint64_t seed) : driver_(driver), random_(seed) {}

void Monkey::Play(Seconds duration) {
  const std::string scene = driver_.SceneName();
  const double end = timing::Now(Clock::Real) + duration.count();
  while (!timing::Reached(end, Clock::Real)) {
    Act();
    driver_.Wait(Seconds(random_.Range(0.f, 0.25f)));
    if (driver_.SceneName() != scene) driver_.Open(scene);
  }
}

void Monkey::Act() {
  // One roll is shared out by rising thresholds: 0.45 to 0.52 is a hold, a share of 7 in 100, and
  // what is left from 0.97 up is an interruption.
  const float roll = random_.Value();
  if (roll < 0.45f) return driver_.Tap(Aim());
  if (roll < 0.52f) return Hold();
  if (roll < 0.82f) return Scribble();
  if (roll < 0.92f) return UseTwoFingers();
  if (roll < 0.97f) return driver_.Tilt(random_.OnSphere());
  Interrupt();
}

void Monkey::Hold() {
  const Vec2 point = Aim();
  driver_.Hold(point, Seconds(random_.Range(0.2f, 1.f)));
}

void Monkey::Scribble() {
  std::vector<Vec2> points{Aim()};
  for (int turns = random_.Range(1, 4); turns > 0; --turns) points.push_back(Aim());
  driver_.Stroke(points, Seconds(random_.Range(0.05f, 0.7f)));
}

void Monkey::UseTwoFingers() {
  driver_.Down(0, Aim());
  driver_.Down(1, Aim());
  for (const int finger : {0, 1}) driver_.Slide(finger, Anywhere(), 0.15s);
  const int first = random_.Range(0, 2);
  driver_.Up(first);
  // With fingers numbered 0 and 1, this names the other one, so the two can lift in either order.
  driver_.Up(1 - first);
}

// In the middle of a touch, which is when a call hurts most.
void Monkey::Interrupt() {
  driver_.Down(0, Aim());
  driver_.Pause();
  driver_.Resume();
  driver_.Up(0);
}

Vec2 Monkey::Aim() {
  if (random_.Chance(0.5f)) return Anywhere();
  const std::vector<Vec2> points = TouchablePoints();
  // A scene with nothing to touch falls back to a random place, since there is nothing to pick
  // from.
  return points.empty() ? Anywhere() : random_.Pick(points);
}

Vec2 Monkey::Anywhere() { return Vec2{random_.Value(), random_.Value()} * screen::Size(); }

}  // namespace kk::playtest
