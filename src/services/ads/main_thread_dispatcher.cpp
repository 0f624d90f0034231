#include "services/ads/main_thread_dispatcher.h"

#include <deque>
#include <mutex>

#include "engine/core/node.h"
#include "engine/core/per_run.h"

namespace kk {

// The drain holds the lock from its first action to its last: another thread that queues meanwhile waits, and
// its action runs in the next frame. An action of the drain itself may queue again, as the lock is
// re-entrant.
struct MainThreadDispatcher::Queue {
  std::recursive_mutex mutex;
  std::deque<std::function<void()>> actions;
};

MainThreadDispatcher::Queue& MainThreadDispatcher::ExecutionQueue = PerRun<Queue>();

namespace {

auto& first = PerRun<Ref<MainThreadDispatcher>>();

}  // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  if (!action) return;
  const std::lock_guard lock(ExecutionQueue.mutex);
  ExecutionQueue.actions.push_back(std::move(action));
}

void MainThreadDispatcher::OnEnable() {
  if (first && first.get() != this) return node().Destroy();
  first = *this;
  node().MakePersistent();
}

void MainThreadDispatcher::OnFrame() {
  // An error ends the frame's drain, and frees the lock; what is still queued runs in the next.
  const std::lock_guard lock(ExecutionQueue.mutex);
  while (!ExecutionQueue.actions.empty()) {
    const auto action = std::move(ExecutionQueue.actions.front());
    ExecutionQueue.actions.pop_front();
    if (action) action();
  }
}

}  // namespace kk
