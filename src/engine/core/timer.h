#pragma once

#include <functional>
#include <optional>

#include "engine/core/callback.h"
#include "engine/core/ref.h"
#include "engine/core/timing.h"

namespace kk {

/// A handle to a delayed or repeating call. Dropping the handle does not cancel the call.
class Timer {
 public:
  Timer() = default;
  explicit Timer(Ref<Object> call) : call_(call) {}

  bool pending() const;
  void Cancel();

 private:
  Ref<Object> call_;
};

/// Calls that wait for a time. They run in order of deadline, then of asking, and end with their owner.
/// Components have the shorter After and Every.
namespace timers {

struct When {
  Seconds delay{};
  std::optional<Seconds> period;  ///< Repeats at this interval, at most once a frame.
  Clock clock = Clock::Game;
};

Timer Schedule(Object& owner, const When& when, std::function<void()> call, MethodId id = {});

/// With no id, these two cover every call of the owner.
void Cancel(const Object& owner, std::optional<MethodId> id = {});
bool IsPending(const Object& owner, std::optional<MethodId> id = {});

namespace detail {
void RunDue();
}

}  // namespace timers
}  // namespace kk
