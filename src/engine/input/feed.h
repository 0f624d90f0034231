#pragma once

#include <cstdint>
#include <string_view>

#include "engine/input/key.h"
#include "engine/math/vector.h"

/// Where input enters the engine, from the window or from a test. It shows in the next frame.
/// Pausing the app cancels every finger and lets go of every key.
namespace kk::input::feed {

/// Any number that tells this finger from the others; games see small ids instead.
using Finger = std::int64_t;

void FingerDown(Finger finger, Vec2 position);
void FingerMove(Finger finger, Vec2 position);
void FingerUp(Finger finger);
void KeyDown(Key key);
void KeyUp(Key key);
void Text(std::string_view text);
void Tilt(Vec3 acceleration);

}  // namespace kk::input::feed
