#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/per_run.h"

namespace kk::puzzle_pack {

/// The platforms that the pack tells apart, by the numbers it has always used for them. Every other number is
/// a desktop or a development build, where the pack's ads are simulated.
namespace platform {
inline constexpr int kIPhone = 8;
inline constexpr int kAndroid = 11;
inline constexpr int kDesktop = 0;
}  // namespace platform

/// Where the pack believes it runs. This build runs on a desktop; a test may pretend to be a phone.
struct PackPlatform {
  static inline int& current = PerRun(platform::kDesktop);
  static bool OnAndroid() { return current == platform::kAndroid; }
  static bool OnIPhone() { return current == platform::kIPhone; }
};

/// The pack's support library on a phone's Java side: an ad helper per network and sharing. It answers each
/// call at once, and reports what ends later (an ad watched or closed, a share sent) as a message to the
/// scene object named `JavaInvokeCShape::kObjectName`. This layer is that library as it behaves on a phone,
/// over the app's own ads manager and share sheet.
namespace java {

/// The package that the library's classes live in.
inline constexpr std::string_view kSupportPackage = "app.knickknack.pack";

/// What a call hands over or back. None is the answer of a method without a result, or of a failed call.
using Value = std::variant<std::monostate, int, bool, std::string>;

/// An object of the Java side, known by its class's full name. Empty when a call found none.
struct Object {
  std::string className;
  explicit operator bool() const { return !className.empty(); }
};

/// A static method without arguments that hands back an object, such as a singleton's "getInstance".
Object CallStatic(std::string_view className, std::string_view methodName);
/// A static field that holds an object.
Object GetStatic(std::string_view className, std::string_view fieldName);
/// A method of an object. An unknown class, method or an empty object is logged and answers none.
Value Call(const Object& object, std::string_view methodName, const std::vector<Value>& args = {});

/// The answer as the caller's type: a whole number, a truth or a text; the type's default when the answer is
/// none or of another type.
template <class T>
T As(const Value& value) {
  if (const T* typed = std::get_if<T>(&value)) return *typed;
  return T{};
}

/// How the library reports back: `methodName` of the named scene object, with one text, once the current call
/// has returned. Nothing when no such object is in the scene.
void SendMessage(std::string_view objectName, std::string_view methodName, const std::string& message);

}  // namespace java
}  // namespace kk::puzzle_pack
