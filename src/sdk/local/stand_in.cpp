#include "sdk/local/stand_in.h"

#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/timing.h"

namespace kk::sdk {
namespace {

constexpr std::size_t kCallsKept = 500;

}  // namespace

void StandIn::Script(const std::string& call, std::deque<Outcome> outcomes) {
  scripts_[call] = std::move(outcomes);
}

std::vector<StandIn::Call> StandIn::Calls(std::string_view name) const {
  std::vector<Call> matching;
  for (const Call& call : calls_) {
    if (name.empty() || call.name == name) matching.push_back(call);
  }
  return matching;
}

Outcome StandIn::Record(const std::string& name, std::string detail) {
  if (calls_.size() == kCallsKept) calls_.pop_front();
  calls_.push_back({name, std::move(detail), timing::Now(Clock::Real)});

  const auto script = scripts_.find(name);
  if (script == scripts_.end() || script->second.empty()) return Outcome::Succeed;
  const Outcome outcome = script->second.front();
  // The last outcome stays in force: after {Fail, Succeed} the first call fails and all later ones
  // succeed.
  if (script->second.size() > 1) script->second.pop_front();
  return outcome;
}

void StandIn::Later(std::function<void()> step) { due_.push_back(std::move(step)); }

void StandIn::Update() {
  // The queue is emptied before the steps run, so a step that calls Later adds to the next Update
  // and does not disturb this loop.
  for (const auto& step : std::exchange(due_, {})) Guard("a service's answer", nullptr, step);
}

void StandIn::Deliver(const std::function<void()>& call) const {
  if (answersFromAnotherThread) {
    std::thread(call).join();  // Waiting for it keeps runs repeatable.
  } else {
    call();
  }
}

}  // namespace kk::sdk
