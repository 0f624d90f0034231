#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace kk {

namespace detail {
void OnRunEnd(std::function<void()> reset);
void ResetPerRunValues();
}  // namespace detail

/// Storage for a static that lasts for one run of the app: it survives scene loads, and is back at its first
/// value when a test restarts the app within the process. Use it only to initialise a static reference.
///
///   static inline int& MaxLevel = PerRun(4);
///   static inline auto& Loaded = PerRun<Event<int>>();
template <class T>
T& PerRun() {
  static std::deque<T> values;  // lifetime: each run puts these back itself
  T& value = values.emplace_back();
  detail::OnRunEnd([&value] {
    std::destroy_at(&value);
    std::construct_at(&value);
  });
  return value;
}

template <class T>
T& PerRun(T initial) {
  static std::deque<T> values;  // lifetime: each run puts these back itself
  T& value = values.emplace_back(initial);
  detail::OnRunEnd([&value, initial = std::move(initial)] { value = initial; });
  return value;
}

}  // namespace kk
