#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace kk {

/// Carries the answers of outside services from their threads to the main one. The boot scene has one;
/// without it nothing that is queued ever runs.
class MainThreadDispatcher final : public Component {
 public:
  /// May be called on any thread. Actions run in order, once a frame; those they queue run in the same frame.
  static void Enqueue(std::function<void()> action);

 private:
  struct Queue;

  void OnEnable() override;
  void OnFrame() override;

  /// First in, first out, for the whole run.
  static Queue& ExecutionQueue;
};

/// Wraps `job`, a function or a method of `owner`, in a handler that any thread may call. The job then runs
/// on the main thread with the handler's arguments, if its owner still exists.
///
///     sdk::inAppReview().RequestReviewFlow(OnMainThread(*this, &Prompt::OnReviewInfo));
template <class Owner, class Job>
auto OnMainThread(Owner& owner, Job job) {
  return [owner = Ref<Owner>(owner), job](auto... args) {
    MainThreadDispatcher::Enqueue([owner, job, args...] {
      if (!owner) return;
      if constexpr (std::is_member_function_pointer_v<Job>) {
        std::invoke(job, *owner, args...);
      } else {
        job(args...);
      }
    });
  };
}

}  // namespace kk
