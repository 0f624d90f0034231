/*
 * Runs started routines as fibers, each with a stack of nested coroutines of which the innermost
 * is resumed until something parks the fiber on a wait. StartRoutine runs a new fiber to its first
 * wait, and ResumeRoutines goes on with those whose resume point and condition are met. Stopping
 * only retires a fiber; DropEndedRoutines later frees it and its coroutine frames.
 */
#include "engine/core/routine.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/system.h"

namespace kk {

/// A started routine with the routines nested in it.
class detail::Fiber final : public Object {
 public:
  Fiber(Component& owner, Routine routine, MethodId id) : owner_(owner), id_(id), root_(std::move(routine)) {
    Enter(root_.handle_);
  }

  bool IsRunning() const { return alive() && owner_; }
  bool Matches(const Component& owner, const MethodId* id) const {
    return owner_.get() == &owner && (!id || id_ == *id);
  }
  void Stop() { Retire(); }

  void Enter(Routine::Handle nested) {
    // The awaiters find the fiber through the promise, so it is set before the coroutine is first
    // resumed.
    nested.promise().fiber = this;
    stack_.push_back(nested);
  }

  void Park(ResumePoint point, std::function<bool()> ready) {
    parked_ = true;
    parkedOnFrame_ = timing::Frame();
    point_ = point;
    ready_ = std::move(ready);
  }

  /// Runs up to the next wait.
  void Run() {
    GuardStep([this] { RunUntilParked(); });
  }

  void RunIfDue(ResumePoint point) {
    if (!IsRunning() || !parked_ || point != point_) return;
    // A wait that was parked during this frame is not looked at before the next one, which is why
    // even a wait of no time takes a frame.
    if (point == ResumePoint::Frame && timing::Frame() == parkedOnFrame_) return;
    GuardStep([this] {
      if (!ready_ || ready_()) RunUntilParked();
    });
  }

 private:
  template <class Step>
  void GuardStep(Step step) {
    if (!Guard("A routine", owner_.get(), step)) Stop();
  }

  void RunUntilParked() {
    parked_ = false;
    // Each resume ends in one of three ways: the fiber is parked, a nested routine has been pushed
    // and is resumed next, or the innermost is done and is popped so that its caller goes on.
    while (!parked_ && !stack_.empty()) {
      const Routine::Handle innermost = stack_.back();
      innermost.resume();
      if (innermost.done()) stack_.pop_back();
    }
    if (!stack_.empty()) return;
    Stop();
    // Rethrows what ended the root routine, for GuardStep to deal with. An error in a nested
    // routine is rethrown inside its caller first, which may catch it.
    root_.await_resume();
  }

  Ref<Component> owner_;
  MethodId id_;
  Routine root_;
  std::vector<Routine::Handle> stack_;
  bool parked_ = false;
  std::int64_t parkedOnFrame_ = 0;
  ResumePoint point_ = ResumePoint::Frame;
  std::function<bool()> ready_;
};

namespace {

using detail::Fiber;
using detail::ResumePoint;

struct Fibers final : System {
  std::vector<std::unique_ptr<Fiber>> all;
};

}  // namespace

void Routine::await_suspend(Handle caller) const { caller.promise().fiber->Enter(handle_); }

void Routine::await_resume() const {
  if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void Waiting::await_suspend(Routine::Handle caller) {
  caller.promise().fiber->Park(point_, std::move(ready_));
}

Waiting Wait(Seconds duration, Clock clock) {
  // The deadline counts from the call of Wait, not from the co_await, if the two are apart.
  const double deadline = timing::Now(clock) + duration.count();
  return Waiting(ResumePoint::Frame, [deadline, clock] { return timing::Reached(deadline, clock); });
}

Waiting NextFrame() { return Waiting(ResumePoint::Frame); }
Waiting NextPhysicsStep() { return Waiting(ResumePoint::PhysicsStep); }
Waiting EndOfFrame() { return Waiting(ResumePoint::EndOfFrame); }
Waiting WaitUntil(std::function<bool()> condition) {
  return Waiting(ResumePoint::Frame, std::move(condition), true);
}

bool RoutineHandle::running() const { return fiber_ && static_cast<Fiber&>(*fiber_).IsRunning(); }

void RoutineHandle::Stop() {
  if (fiber_) static_cast<Fiber&>(*fiber_).Stop();
}

Waiting RoutineHandle::operator co_await() const {
  // The condition holds a copy of the handle, so the handle itself may go away meanwhile. An empty
  // handle is not running, and waiting for it goes straight on.
  return WaitUntil([handle = *this] { return !handle.running(); });
}

RoutineHandle detail::StartRoutine(Component& owner, Routine routine, MethodId id) {
  if (!owner.alive() || !owner.node().active()) {
    LogWarning("{} cannot start a routine while its object is inactive", owner.Describe());
    return {};
  }
  // The list owns the fiber before its first step, and holds it by pointer, so the reference stays
  // good if that step starts more routines and the vector grows.
  Fiber& fiber = *Use<Fibers>().all.emplace_back(std::make_unique<Fiber>(owner, std::move(routine), id));
  fiber.Run();
  return RoutineHandle(fiber);
}

void detail::StopRoutines(const Component& owner, const MethodId* id) {
  for (const auto& fiber : Use<Fibers>().all) {
    if (fiber->Matches(owner, id)) fiber->Stop();
  }
}

void detail::ResumeRoutines(ResumePoint point) {
  // Routines that these start have already run to their first wait.
  auto& all = Use<Fibers>().all;
  // Goes by index because a resumed routine may start others, and appending them would invalidate
  // iterators.
  for (std::size_t i = 0, count = all.size(); i < count; ++i) all[i]->RunIfDue(point);
}

void detail::DropEndedRoutines() {
  // Must not be called from inside a routine: one that has stopped itself is still executing, and
  // this would destroy its frame.
  std::erase_if(Use<Fibers>().all, [](const auto& fiber) { return !fiber->IsRunning(); });
}

Routine detail::RunLambda(std::function<Routine()> lambda) { co_await lambda(); }

}  // namespace kk
