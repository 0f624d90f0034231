#include "engine/device/native_bridge.h"

#include <fmt/ranges.h>

#include <initializer_list>
#include <string>

#include "engine/core/log.h"
#include "engine/device/simulated_device.h"

namespace kk::device {
namespace {

/// Calls a method of a class on the phone's Java side and returns its answer as text. No such
/// classes ship with the app, so the call is traced and the answer is empty, which callers read as
/// "no", zero or nothing.
std::string CallNative(std::string_view className, std::string_view method,
                       std::initializer_list<std::string_view> arguments) {
  const std::string name = fmt::format("{}.{}", className, method);
  Trace("native", fmt::format("{}({})", name, fmt::join(arguments, ", ")));
  const auto& answers = Simulated().nativeAnswers;
  const auto answer = answers.find(name);
  return answer == answers.end() ? "" : answer->second;
}

}  // namespace

bool IsAppInstalled(std::string_view appId) {
  return !CallNative("PackageManager", "getLaunchIntentForPackage", {appId}).empty();
}

}  // namespace kk::device
