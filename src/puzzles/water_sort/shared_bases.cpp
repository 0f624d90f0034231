/*
 * Hosts short routines on a given object or on a new one, and offers two ready-made routines, a
 * chained call and a steady move between values. A wait polls its condition, runs its action and
 * then removes the host if asked.
 */
#include "puzzles/water_sort/shared_bases.h"

namespace kk::water_sort {

SimpleCoroutine& SimpleCoroutine::Create(Ref<Node> object, bool autoDestruct) {
  const bool own = !object;
  Node& host = own ? scenes::Active().Add("SimpleCoroutine") : *object;
  auto& coroutine = host.With<SimpleCoroutine>();
  coroutine.ownObject_ = own;
  coroutine.AutoDestruct = autoDestruct;
  return coroutine;
}

void SimpleCoroutine::WaitUntil(std::function<bool()> condition, std::function<void()> action) {
  Start(Poll(std::move(condition), std::move(action)));
}

Routine SimpleCoroutine::Poll(std::function<bool()> condition, std::function<void()> action) {
  // The prefix is needed: a plain WaitUntil would name this class's own method.
  co_await kk::WaitUntil(std::move(condition));
  FinishAndDestroy(std::move(action));
}

void SimpleCoroutine::FinishAndDestroy(std::function<void()> action) {
  if (action) action();
  if (!AutoDestruct) return;
  // Nothing of this host is touched after this.
  if (ownObject_) {
    node().DestroyNow();
  } else {
    // On a borrowed object only this component goes; the object belongs to someone else.
    DestroyNow();
  }
}

Routine SimpleCoroutine::CoroutineEnumerator(Routine routine, std::function<void()> completed) {
  co_await std::move(routine);
  if (completed) completed();
}

Routine SimpleCoroutine::MoveTowardsEnumerator(float start, float end, std::function<void(float)> onFrame,
                                               std::function<void()> onFinished, float speed) {
  if (start != end) {
    const float direction = end > start ? 1.f : -1.f;
    float value = start;
    while (true) {
      // From 0 to 1 at speed 2 with frames of 0.25 s, this reports 0.5 and then 1. The speed must
      // be above zero, or the end is never reached.
      value += direction * speed * timing::Delta();
      if ((end - value) * direction <= 0) break;
      if (onFrame) onFrame(value);
      co_await NextFrame();
    }
    if (onFrame) onFrame(end);
  }
  if (onFinished) onFinished();
}

}  // namespace kk::water_sort
