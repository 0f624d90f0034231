#pragma once

#include <chrono>
#include <cstdint>

namespace kk {

/// Write durations as literals (0.25s, 2s) or as Seconds(x).
using Seconds = std::chrono::duration<float>;
using namespace std::chrono_literals;

/// Game time follows the time scale. Real time does not, but it too advances only with frames.
enum class Clock { Game, Real };

namespace timing {

inline constexpr double kFrameTime = 1.0 / 60;
inline constexpr double kPhysicsStep = 0.02;

/// Game seconds that this frame covers; in a physics step, the step's length.
float Delta();
float RealDelta();
float Delta(Clock clock);

/// Seconds since the app started.
double Now(Clock clock = Clock::Game);
float SinceSceneLoad();
std::int64_t Frame();

/// Whether a time computed from Now() has come, forgiving rounding.
bool Reached(double time, Clock clock = Clock::Game);

float Scale();
void SetScale(float scale);

/// Stops game time while something outside the game, such as a full-screen ad, has the screen.
void SetSuspended(bool suspended);
bool IsSuspended();

bool InPhysicsStep();

/// How far this frame lies between the last physics step (0) and the next (1).
float PhysicsStepFraction();

/// The engine's side of the clock.
namespace detail {
void Reset();
void BeginFrame();
/// Enters the next physics step that is due; false when this frame has no more.
bool NextPhysicsStep();
void MarkSceneLoad();
}  // namespace detail

}  // namespace timing
}  // namespace kk
