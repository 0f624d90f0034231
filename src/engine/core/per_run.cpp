#include "engine/core/per_run.h"

namespace kk {
namespace {

std::deque<std::function<void()>>& Resets() {
  static std::deque<std::function<void()>> resets;
  return resets;
}

}  // namespace

void detail::OnRunEnd(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void detail::ResetPerRunValues() {
  // By index: a constructor may reach a value for the first time, which adds to the list.
  for (std::size_t i = 0; i < Resets().size(); ++i) Resets()[i]();
}

}  // namespace kk
