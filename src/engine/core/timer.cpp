/*
 * Keeps delayed calls in one list, each tied to an owner, and runs those whose deadline has been
 * reached. Cancelling a call only retires it, so handles test false at once, while its memory
 * stays until DropEnded erases it.
 */
#include "engine/core/timer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/system.h"

namespace kk {
namespace {

struct Call final : Object {
  Ref<Object> owner;
  MethodId id;
  timers::When when;
  double deadline = 0;
  std::function<void()> run;

  // A call whose owner has been destroyed is no longer pending, without anyone cancelling it.
  bool IsPending() const { return alive() && owner; }
  bool Matches(const Object& other, const std::optional<MethodId>& otherId) const {
    return IsPending() && owner.get() == &other && (!otherId || id == *otherId);
  }
  double TimeLeft() const { return deadline - timing::Now(when.clock); }
  void End() { Retire(); }
};

struct Calls final : System {
  std::vector<std::unique_ptr<Call>> all;

  void OnSceneChanged() override { DropEnded(); }
  void DropEnded() {
    std::erase_if(all, [](const auto& call) { return !call->IsPending(); });
  }
};

}  // namespace

bool Timer::pending() const { return call_ && static_cast<Call&>(*call_).IsPending(); }

void Timer::Cancel() {
  if (call_) static_cast<Call&>(*call_).End();
}

Timer timers::Schedule(Object& owner, const When& when, std::function<void()> run, MethodId id) {
  Call& call = *Use<Calls>().all.emplace_back(std::make_unique<Call>());
  call.owner = owner;
  call.id = id;
  call.when = when;
  call.deadline = timing::Now(when.clock) + when.delay.count();
  call.run = std::move(run);
  return Timer(call);
}

void timers::Cancel(const Object& owner, std::optional<MethodId> id) {
  for (const auto& call : Use<Calls>().all) {
    if (call->Matches(owner, id)) call->End();
  }
}

bool timers::IsPending(const Object& owner, std::optional<MethodId> id) {
  return std::ranges::any_of(Use<Calls>().all, [&](const auto& call) { return call->Matches(owner, id); });
}

void timers::detail::RunDue() {
  Calls& calls = Use<Calls>();
  // Gathered before any of them runs: a callback may schedule more calls, which can grow the list
  // but leaves these pointers good. The new ones wait for the next RunDue.
  std::vector<Call*> due;
  for (const auto& call : calls.all) {
    if (timing::Reached(call->deadline, call->when.clock)) due.push_back(call.get());
  }
  // The most overdue goes first, each measured on its own clock; ties keep the order of
  // scheduling.
  std::ranges::stable_sort(due, {}, &Call::TimeLeft);

  for (Call* call : due) {
    // A callback earlier in this pass may have cancelled this call or destroyed its owner.
    if (!call->IsPending()) continue;
    if (call->when.period) {
      // With a period of 0.5 and a deadline of 2.0, running at 2.1 sets 2.5 and keeps the rhythm;
      // running at 3.2 sets 3.2, so missed repeats do not pile up.
      call->deadline = std::max(call->deadline + call->when.period->count(), timing::Now(call->when.clock));
    } else {
      // Ended before it runs, so the callback already sees its own timer as no longer pending.
      call->End();
    }
    Guard("A delayed call", call->owner.get(), call->run);
  }
  calls.DropEnded();
}

}  // namespace kk
