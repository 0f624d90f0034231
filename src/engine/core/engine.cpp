/*
 * Starts, steps and ends a run. The constructor clears earlier state and then fills in the
 * options; Step drives the World, the systems, timers and routines through one frame in a fixed
 * order; the destructor says goodbye and clears again. The run's folder and flags live in one
 * per-run value, which lifecycle and DataFolder read.
 */
#include "engine/core/engine.h"

#include "engine/core/assets.h"
#include "engine/core/detail/world.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"

namespace kk {
namespace {

using detail::ResumePoint;
using detail::World;

struct RunState {
  std::filesystem::path dataFolder;
  bool paused = false;
  bool focused = true;
  bool quitting = false;
};

RunState& run = PerRun<RunState>();

void RunPhase(Phase phase) {
  detail::ForEachSystem([phase](System& system) { system.Run(phase); });
}

void ForgetRun() {
  // Objects go first, so that their farewell callbacks still find the systems and per-run values.
  Use<World>().DestroyEverything();
  detail::DestroySystems();
  detail::ResetPerRunValues();
  timing::detail::Reset();
}

// The new scene starts and is laid out at once, so that its first picture is a finished one.
void FinishSceneLoad(World& world) {
  world.StartPending();
  world.DestroyDoomed();
  world.FreeDestroyed();
  RunPhase(Phase::Layout);
  detail::ForEachSystem(&System::OnSceneChanged);
}

}  // namespace

Engine::Engine(EngineOptions options) {
  ForgetRun();  // Plain tests may have used systems with no engine around them.
  SetLogSink(std::move(options.logSink));
  assets::SetFolder(std::move(options.assetFolder));
  run.dataFolder = std::move(options.dataFolder);
  rng::Shared() = Rng(options.seed);
}

Engine::~Engine() {
  // Set first, so that IsQuitting is already true in OnQuit and in the OnDisable calls that
  // follow.
  run.quitting = true;
  Use<World>().Broadcast("OnQuit", &Component::OnQuit);
  ForgetRun();
  SetLogSink({});
}

void Engine::Step() {
  World& world = Use<World>();
  timing::detail::BeginFrame();
  RunPhase(Phase::Input);
  world.StartPending();

  // Physics routines resume within each step, not once per frame.
  while (timing::detail::NextPhysicsStep()) {
    world.RunPhysicsStep();
    RunPhase(Phase::Physics);
    detail::ResumeRoutines(ResumePoint::PhysicsStep);
  }
  RunPhase(Phase::PhysicsDone);
  RunPhase(Phase::Pointer);
  RunPhase(Phase::Interface);

  world.RunFrame();
  timers::detail::RunDue();
  detail::ResumeRoutines(ResumePoint::Frame);
  RunPhase(Phase::Tweens);
  RunPhase(Phase::Animation);
  world.RunLateFrame();
  RunPhase(Phase::Effects);
  RunPhase(Phase::Layout);
  detail::ResumeRoutines(ResumePoint::EndOfFrame);

  world.DestroyDoomed();
  // A pending load waits until here, after the frame's callbacks, so none of them loses its scene
  // midway.
  if (scenes::detail::ApplyPendingLoad()) FinishSceneLoad(world);
  world.FreeDestroyed();
  RunPhase(Phase::Output);
}

const std::filesystem::path& DataFolder() { return run.dataFolder; }

bool lifecycle::IsPaused() { return run.paused; }

void lifecycle::SetPaused(bool paused) {
  // Stores the value before telling anyone, so callbacks already read the new state; setting the
  // same value again tells no one.
  if (std::exchange(run.paused, paused) == paused) return;
  Use<World>().Broadcast("OnPause", [paused](Component& component) { component.OnPause(paused); });
  detail::ForEachSystem([paused](System& system) { system.OnPause(paused); });
}

bool lifecycle::IsFocused() { return run.focused; }

void lifecycle::SetFocused(bool focused) {
  if (std::exchange(run.focused, focused) == focused) return;
  Use<World>().Broadcast("OnFocus", [focused](Component& component) { component.OnFocus(focused); });
}

bool lifecycle::IsQuitting() { return run.quitting; }

}  // namespace kk
