/*
 * Keeps game time, real time and the physics clock in one shared state. BeginFrame moves game time
 * on once a frame, then NextPhysicsStep is called until it returns false, each true answer
 * spending 0.02s of that time. During such a step Delta gives the step's length instead of the
 * frame's.
 */
#include "engine/core/timing.h"

#include <algorithm>

#include "engine/core/log.h"

namespace kk::timing {
namespace {

constexpr double kTolerance = 1e-4;

struct State {
  std::int64_t frame = 0;
  double now = 0;
  double delta = kFrameTime;
  double physicsTime = 0;
  double sceneLoadTime = 0;
  float scale = 1;
  bool suspended = false;
  bool inPhysicsStep = false;
} state;

}  // namespace

float Delta() { return static_cast<float>(state.inPhysicsStep ? kPhysicsStep : state.delta); }
float RealDelta() { return static_cast<float>(kFrameTime); }
float Delta(Clock clock) { return clock == Clock::Game ? Delta() : RealDelta(); }

double Now(Clock clock) {
  return clock == Clock::Game ? state.now : static_cast<double>(state.frame) * kFrameTime;
}
float SinceSceneLoad() { return static_cast<float>(state.now - state.sceneLoadTime); }
std::int64_t Frame() { return state.frame; }
bool Reached(double time, Clock clock) { return Now(clock) + kTolerance >= time; }

float Scale() { return state.scale; }
void SetScale(float scale) { state.scale = std::max(scale, 0.f); }

void SetSuspended(bool suspended) { state.suspended = suspended; }
bool IsSuspended() { return state.suspended; }

bool InPhysicsStep() { return state.inPhysicsStep; }

float PhysicsStepFraction() {
  // The tolerance in Reached can put physicsTime slightly ahead of now, and the clamp turns that
  // into 0.
  return static_cast<float>(std::clamp((state.now - state.physicsTime) / kPhysicsStep, 0.0, 1.0));
}

void detail::Reset() {
  state = {};
  kk::detail::SetLogFrame(0);
}

void detail::BeginFrame() {
  // Suspension stops game time but not the frame count, so the real clock goes on.
  state.delta = state.suspended ? 0 : kFrameTime * state.scale;
  state.now += state.delta;
  kk::detail::SetLogFrame(++state.frame);
}

// The call that returns false also ends the physics step, so a loop must run until then. At normal
// scale, frame 1 reaches 0.0167s and has no step, while frame 2 reaches 0.0333s and has one.
bool detail::NextPhysicsStep() {
  state.inPhysicsStep = Reached(state.physicsTime + kPhysicsStep);
  if (state.inPhysicsStep) state.physicsTime += kPhysicsStep;
  return state.inPhysicsStep;
}

void detail::MarkSceneLoad() { state.sceneLoadTime = state.now; }

}  // namespace kk::timing
