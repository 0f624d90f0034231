#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/callback.h"
#include "engine/core/ref.h"
#include "engine/core/timing.h"

namespace kk {

class Component;

namespace detail {
class Fiber;

/// The moment of the frame at which a waiting routine is looked at.
enum class ResumePoint { Frame, PhysicsStep, EndOfFrame };
}  // namespace detail

/// Steps that take time, written top to bottom. A component runs one with Start.
///
///   Routine Blink(int times) {
///     for (int i = 0; i < times; ++i) {
///       lamp->SetActive(!lamp->activeSelf());
///       co_await Wait(0.5s);
///     }
///     co_await FadeOut();  // Routines nest.
///   }
///
/// Take parameters by value, and keep only Refs across a wait: a plain reference may be gone by then.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    detail::Fiber* fiber = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool await_ready() const { return false; }
  void await_suspend(Handle caller) const;
  void await_resume() const;

 private:
  friend class detail::Fiber;
  explicit Routine(Handle handle) : handle_(handle) {}

  Handle handle_;
};

/// What a routine can wait for. Made by the functions below.
class [[nodiscard]] Waiting {
 public:
  explicit Waiting(detail::ResumePoint point, std::function<bool()> ready = {}, bool mayPassAtOnce = false)
      : point_(point), ready_(std::move(ready)), mayPassAtOnce_(mayPassAtOnce) {}

  bool await_ready() const { return mayPassAtOnce_ && ready_(); }
  void await_suspend(Routine::Handle caller);
  void await_resume() const {}

 private:
  detail::ResumePoint point_;
  std::function<bool()> ready_;
  bool mayPassAtOnce_;
};

/// At least one frame, even for no time at all.
Waiting Wait(Seconds duration, Clock clock = Clock::Game);
inline Waiting WaitReal(Seconds duration) { return Wait(duration, Clock::Real); }
Waiting NextFrame();
Waiting NextPhysicsStep();
Waiting EndOfFrame();

/// Goes straight on if `condition` holds, otherwise asks once a frame.
Waiting WaitUntil(std::function<bool()> condition);

/// A handle to a started routine. Another routine can co_await it. Dropping it stops nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(Ref<Object> fiber) : fiber_(fiber) {}

  bool running() const;

  /// A routine that stops itself goes on to its next wait.
  void Stop();

  Waiting operator co_await() const;

 private:
  Ref<Object> fiber_;
};

namespace detail {
RoutineHandle StartRoutine(Component& owner, Routine routine, MethodId id);
void StopRoutines(const Component& owner, const MethodId* id);
void ResumeRoutines(ResumePoint point);
void DropEndedRoutines();

/// Keeps a coroutine lambda, and with it its captures, for as long as it runs.
Routine RunLambda(std::function<Routine()> lambda);
}  // namespace detail

}  // namespace kk
