#pragma once

#include <map>
#include <optional>
#include <string>

namespace kk::device {

/// What the stand-in device answers. Requests are answered in the next frame.
struct SimulatedDevice {
  bool online = true;
  std::string locale = "en_US";
  std::string model = "Simulated phone";
  /// None: pings go unanswered.
  std::optional<int> pingMilliseconds = 20;
  /// The body at each web address. Fetching any other address fails.
  std::map<std::string, std::string> pages;
  /// The bridge's answer to each "Class.method".
  std::map<std::string, std::string> nativeAnswers;
};

/// For tests to change: `device::Simulated().online = false`.
SimulatedDevice& Simulated();

/// Puts the real device in the stand-in's place for the rest of this run.
void UseRealDevice();

}  // namespace kk::device
