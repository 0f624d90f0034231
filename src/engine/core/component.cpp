/*
 * Passes a component's switches, destruction and routines on to the World and the routine
 * functions, keeping flags that spare needless calls.
 */
#include "engine/core/component.h"

#include <fmt/format.h>

#include "engine/core/detail/world.h"

namespace kk {

using detail::World;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without a node, as in the constructor, only the flag changes; the World reads it later.
  if (node_) Use<World>().Refresh(*this);
}

void Component::Destroy() { Use<World>().DestroyLater(*this); }
void Component::DestroyNow() { Use<World>().DestroyNow(*this); }

RoutineHandle Component::Start(Routine routine) { return StartAs(std::move(routine), {}); }

RoutineHandle Component::StartAs(Routine routine, MethodId id) {
  // Set before the start, since the routine runs at once and may itself call StopRoutines.
  hasRoutines_ = true;
  return detail::StartRoutine(*this, std::move(routine), id);
}

void Component::Stop(MethodId method) { detail::StopRoutines(*this, &method); }

void Component::StopRoutines() {
  if (std::exchange(hasRoutines_, false)) detail::StopRoutines(*this, nullptr);
}

std::string Component::Describe() const {
  return node_ ? fmt::format("{} on {}", Object::Describe(), node_->Describe()) : Object::Describe();
}

}  // namespace kk
