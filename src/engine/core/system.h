#pragma once

#include <functional>
#include <memory>

#include "engine/core/ref.h"

namespace kk {

/// The moments of a frame at which engine modules do their work, in order.
enum class Phase {
  Input,        ///< First of all.
  Physics,      ///< Once for each physics step, after OnPhysicsStep.
  PhysicsDone,  ///< Once a frame, after its physics steps (there may be none).
  Pointer,      ///< Pointer events on colliders.
  Interface,    ///< Interface events. OnFrame, delayed calls and routines follow.
  Tweens,
  Animation,  ///< OnLateFrame follows.
  Effects,    ///< Particles and trails.
  Layout,     ///< Runs once more after a scene load. Destruction and scene loads follow.
  Output,     ///< Last of all: sound, storage, visibility.
};

/// The state of an engine module for one run of the app. It is made on first use, so a module that no scene
/// touches costs nothing.
class System : public Object {
 public:
  virtual void Run(Phase) {}

  /// A new scene has been built and started; the old one's objects are gone.
  virtual void OnSceneChanged() {}

  /// Called after the components have heard of it.
  virtual void OnPause(bool /*paused*/) {}
};

namespace detail {
template <class T>
inline T* systemInstance = nullptr;

void AdoptSystem(std::unique_ptr<System> system, void (*forget)());
void ForEachSystem(const std::function<void(System&)>& visit);
void DestroySystems();
}  // namespace detail

/// The run's one T. Systems end after all scene objects, in reverse order of their making.
template <std::derived_from<System> T>
T& Use() {
  if (!detail::systemInstance<T>) [[unlikely]] {
    auto system = std::make_unique<T>();
    detail::systemInstance<T> = system.get();
    detail::AdoptSystem(std::move(system), [] { detail::systemInstance<T> = nullptr; });
  }
  return *detail::systemInstance<T>;
}

/// The run's T if anything has used it, otherwise null.
template <std::derived_from<System> T>
T* IfUsed() {
  return detail::systemInstance<T>;
}

}  // namespace kk
