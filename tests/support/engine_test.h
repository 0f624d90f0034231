#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/core/engine.h"

namespace kk {

/// A bare engine with the baked assets, for testing one module. A fault that the test has not taken fails it.
class EngineTest : public testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  /// Ends the run and begins another.
  void Restart(std::filesystem::path dataFolder = {});

  Scene& scene() { return scenes::Active(); }
  void Step(int frames = 1);
  void RunFor(Seconds duration);

  /// The texts written so far on a channel such as "warning" or "sound".
  std::vector<std::string> Logged(std::string_view channel) const;
  std::vector<std::string> TakeFaults();

 private:
  std::vector<LogRecord> records_;
  std::optional<Engine> engine_;
};

/// Matches a vector that lies within `tolerance` of `expected`.
MATCHER_P2(IsNear, expected, tolerance, fmt::format("is within {} of {}", tolerance, expected)) {
  *result_listener << fmt::format("which is {}", arg);
  return glm::distance(arg, expected) <= tolerance;
}

template <int N>
auto IsNear(Vec<N> expected) {
  return IsNear(expected, 1e-3f);
}

}  // namespace kk
