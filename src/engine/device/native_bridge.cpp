/*
 * Answers calls to the phone's Java side from a table in the simulated device, tracing each one
 * first. Methods and static fields share that table, keyed by class and member name, and a missing
 * key yields empty text.
 */
#include "engine/device/native_bridge.h"

#include <fmt/ranges.h>

#include "engine/core/log.h"
#include "engine/device/simulated_device.h"

namespace kk::device {

std::string CallNative(std::string_view className, std::string_view method,
                       std::initializer_list<std::string_view> arguments) {
  const std::string name = fmt::format("{}.{}", className, method);
  Trace("native", fmt::format("{}({})", name, fmt::join(arguments, ", ")));
  const auto& answers = Simulated().nativeAnswers;
  // The arguments appear in the trace but not in the key, so one answer serves a method whatever
  // it is passed.
  const auto answer = answers.find(name);
  return answer == answers.end() ? "" : answer->second;
}

std::string ReadNativeStatic(std::string_view className, std::string_view field) {
  const std::string name = fmt::format("{}.{}", className, field);
  Trace("native", name);
  const auto& answers = Simulated().nativeAnswers;
  const auto answer = answers.find(name);
  return answer == answers.end() ? "" : answer->second;
}

bool IsAppInstalled(std::string_view appId) {
  // Any answer that is not empty counts as installed.
  return !CallNative("PackageManager", "getLaunchIntentForPackage", {appId}).empty();
}

}  // namespace kk::device
