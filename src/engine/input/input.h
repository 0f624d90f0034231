#pragma once

#include <span>
#include <string>

#include "engine/input/key.h"
#include "engine/input/touch.h"

/// What the player is doing in this frame. The answers hold for the whole frame, and even the
/// shortest tap shows as a press in one frame and a release in a later one.
///
///   void OnFrame() override {
///     for (const Touch& touch : input::Touches()) {
///       if (touch.began()) PopAt(touch.position);
///     }
///   }
namespace kk::input {

/// The fingers on the screen, oldest first, including those that lifted in this frame.
std::span<const Touch> Touches();
inline int TouchCount() { return static_cast<int>(Touches().size()); }

/// While off, a finger that lands beside another is ignored. On at start.
void SetMultiTouch(bool enabled);
bool MultiTouch();

/// The pointer is the first finger. In a physics step, Down and Up mean "since the last step", so
/// a frame without a step loses no press.
bool PointerDown();
/// True from the frame of the press up to, but not in, the frame of the release.
bool PointerHeld();
bool PointerUp();
/// In screen pixels; stays where the finger lifted.
Vec2 PointerPosition();
/// In screen pixels; zero in the frame of the press.
Vec2 PointerDelta();

/// The axes "Mouse X" and "Mouse Y": the pointer's movement in this frame, right and up.
inline constexpr float kAxisPerPixel = 0.1f;
inline float MouseX() { return PointerDelta().x * kAxisPerPixel; }
inline float MouseY() { return PointerDelta().y * kAxisPerPixel; }

bool KeyDown(Key key);
bool KeyHeld(Key key);
bool KeyUp(Key key);
/// What was typed in this frame, as UTF-8, with '\b' for backspace and '\n' for enter.
const std::string& TypedText();

/// The way things fall, in g: (0, -1, 0) for an upright phone, (0, 0, -1) for one lying face up.
Vec3 Acceleration();

}  // namespace kk::input
