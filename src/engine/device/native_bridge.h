#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kk::device {

/// Calls a method of a class on the phone's Java side and returns its answer as text. No such
/// classes ship with the app, so the call is traced and the answer is empty, which callers read as
/// "no", zero or nothing.
std::string CallNative(std::string_view className, std::string_view method,
                       std::initializer_list<std::string_view> arguments = {});

/// Reads a static field of a class on the Java side, as text; traced and answered like `CallNative`.
std::string ReadNativeStatic(std::string_view className, std::string_view field);

/// Whether another app is installed, as far as the bridge can tell.
bool IsAppInstalled(std::string_view appId);

}  // namespace kk::device
