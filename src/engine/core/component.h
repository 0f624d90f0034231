#pragma once

#include <cstdint>

#include "engine/core/callback.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/timer.h"

namespace kk {

class Node;

namespace detail {
class World;
}

/// A piece of behaviour or appearance on a node. Components are called in the order in which they were built.
/// An exception ends the callback that it escapes from, and nothing else.
class Component : public Object {
 public:
  /// Not yet there in the constructor.
  Node& node() const { return *node_; }

  /// The component's own switch. While it is off there are no frame callbacks, but routines go on.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  /// True between OnEnable and OnDisable: enabled, on an active node.
  bool running() const { return running_; }

  /// Its place in the order of building.
  std::uint64_t buildOrder() const { return buildOrder_; }

  /// Removes this component, and not its node, at the end of the frame.
  void Destroy();
  void DestroyNow();

  /// Runs a routine at once, up to its first wait. It ends with this component or when the node is
  /// deactivated.
  RoutineHandle Start(Routine routine);
  RoutineHandle Start(std::function<Routine()> lambda) { return Start(detail::RunLambda(std::move(lambda))); }

  /// Started by its member function, a routine can also be stopped by it.
  template <class T, class... Params, class... Args>
  RoutineHandle Start(Routine (T::*method)(Params...), Args&&... args) {
    return StartAs((dynamic_cast<T&>(*this).*method)(std::forward<Args>(args)...), method);
  }
  void Stop(MethodId method);
  void StopRoutines();

  /// Calls a lambda or a member function later, even if the node is inactive by then.
  template <class Callable>
  Timer After(Seconds delay, Callable call, Clock clock = Clock::Game) {
    return Schedule({.delay = delay, .clock = clock}, std::move(call));
  }

  template <class Callable>
  Timer Every(Seconds firstDelay, Seconds period, Callable call, Clock clock = Clock::Game) {
    return Schedule({.delay = firstDelay, .period = period, .clock = clock}, std::move(call));
  }

  bool IsPending(MethodId method) const { return timers::IsPending(*this, method); }
  void Cancel(MethodId method) { timers::Cancel(*this, method); }
  void CancelTimers() { timers::Cancel(*this); }

  std::string Describe() const override;

  /// At once on being added, in a builder too and before its fields are filled. For adding what it depends
  /// on.
  virtual void OnAttach() {}
  /// Once, when the node is first active and its builder has returned; even if the component is disabled.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Once, before the first frame callback and after everything built with it has been created.
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  /// After every OnFrame, routine and tween of the frame.
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}
  /// Only if OnCreate ran.
  virtual void OnDestroy() {}

  /// The node has a new parent.
  virtual void OnReparent() {}

  /// The app went to the background or came back, lost or regained the focus, or is about to end.
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnQuit() {}

 private:
  friend class detail::World;

  RoutineHandle StartAs(Routine routine, MethodId id);

  template <class Callable>
  Timer Schedule(const timers::When& when, Callable call) {
    const MethodId id = MethodId::Of(call);
    return timers::Schedule(*this, when, BindTo(*this, std::move(call)), id);
  }

  Node* node_ = nullptr;
  std::uint64_t buildOrder_ = 0;
  bool enabled_ = true;
  bool held_ = false;  // Its builder has not returned yet.
  bool created_ = false;
  bool running_ = false;
  bool started_ = false;
  bool ending_ = false;
  bool hasRoutines_ = false;
};

namespace detail {

/// Which of the frequent callbacks a component type overrides; the others are never called.
struct Overrides {
  bool physicsStep;
  bool frame;
  bool lateFrame;
};

template <class Method>
concept Inherited = std::same_as<Method, void (Component::*)()>;

// An override that is private fails these tests too, and so counts.
template <class T>
constexpr Overrides OverridesOf() {
  constexpr bool inheritsPhysicsStep = requires { requires Inherited<decltype(&T::OnPhysicsStep)>; };
  constexpr bool inheritsFrame = requires { requires Inherited<decltype(&T::OnFrame)>; };
  constexpr bool inheritsLateFrame = requires { requires Inherited<decltype(&T::OnLateFrame)>; };
  return {!inheritsPhysicsStep, !inheritsFrame, !inheritsLateFrame};
}

}  // namespace detail
}  // namespace kk
