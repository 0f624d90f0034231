#include "services/ads/main_thread_dispatcher.h"

#include <deque>
#include <mutex>

#include "engine/core/node.h"
#include "engine/core/per_run.h"

namespace kk {
namespace {

struct ExecutionQueue {
  std::mutex mutex;
  std::deque<std::function<void()>> actions;

  /// Empty when there is nothing left.
  std::function<void()> Take() {
    const std::lock_guard lock(mutex);
    if (actions.empty()) return {};
    auto action = std::move(actions.front());
    actions.pop_front();
    return action;
  }
};

ExecutionQueue& queue = PerRun<ExecutionQueue>();
auto& first = PerRun<Ref<MainThreadDispatcher>>();

}  // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  if (!action) return;
  const std::lock_guard lock(queue.mutex);
  queue.actions.push_back(std::move(action));
}

void MainThreadDispatcher::OnEnable() {
  if (first && first.get() != this) return node().Destroy();
  first = *this;
  node().MakePersistent();
}

void MainThreadDispatcher::OnFrame() {
  // An error ends the frame's drain; what is still queued runs in the next.
  while (const auto action = queue.Take()) action();
}

}  // namespace kk
