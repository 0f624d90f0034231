#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kk::sdk {

/// How a stand-in answers a call. Where `Empty` or `Fault` has no meaning of its own, it is `Fail`.
enum class Outcome { Succeed, Fail, Empty, Fault, Never };

/// The base of every local stand-in for an outside service. It answers on a later frame, succeeds unless
/// scripted otherwise, and keeps a record of its latest calls.
///
///     sdk::Local().directAds.Script("load rewarded", {Outcome::Fail, Outcome::Fail, Outcome::Succeed});
class StandIn {
 public:
  struct Call {
    std::string name;
    std::string detail;
    double time;  ///< In real seconds.
  };

  /// The next calls of this name take these outcomes in turn; the last one stays in force.
  void Script(const std::string& call, std::deque<Outcome> outcomes);
  /// The record of the calls of this name, or of all.
  std::vector<Call> Calls(std::string_view name = {}) const;
  /// Makes it call every handler on another thread, as a real service may.
  bool answersFromAnotherThread = false;

  /// Notes a call, and says how to answer it.
  Outcome Record(const std::string& name, std::string detail = {});
  /// Runs `step` in the next frame, on the main thread.
  void Later(std::function<void()> step);

  /// Calls `handler` now, if there is one.
  template <class Handler, class... Args>
  void Raise(const Handler& handler, const Args&... args) const {
    if (handler) Deliver([&] { handler(args...); });
  }

  /// Calls `handler` in the next frame, unless the outcome is `Never`.
  template <class Handler, class... Args>
  void Answer(Outcome outcome, Handler handler, Args... args) {
    if (outcome != Outcome::Never) Later([=, this] { Raise(handler, args...); });
  }

  /// Runs the steps that are due. Called at the start of each frame.
  void Update();

 private:
  void Deliver(const std::function<void()>& call) const;

  std::map<std::string, std::deque<Outcome>> scripts_;
  std::deque<Call> calls_;
  std::vector<std::function<void()>> due_;
};

}  // namespace kk::sdk
