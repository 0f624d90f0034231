#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace kk {

class Object;

enum class LogKind {
  Info,
  Warning,
  Error,  ///< Trouble that the code expected and handled.
  Fault,  ///< A bug: an exception that the engine caught, or a missing asset. Fails a play test.
  Trace,  ///< Something that left the app: a sound, a haptic pulse, an analytics event.
};

struct LogRecord {
  std::int64_t frame = 0;
  LogKind kind = LogKind::Info;
  std::string channel;  ///< "log", "warning", "error", "fault", or the channel of a trace.
  std::string text;
};

using LogSink = std::function<void(const LogRecord&)>;

/// Sends every record to `sink`. With none set, warnings and worse go to standard error.
void SetLogSink(LogSink sink);

/// Like everything in this file, safe to call from any thread.
void WriteLog(LogKind kind, std::string text);

/// Notes an outward effect on a channel such as "sound", "haptic", "analytics" or "scene".
void Trace(std::string_view channel, std::string_view text);

template <class... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogKind::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogKind::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogKind::Error, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogFault(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogKind::Fault, fmt::format(format, std::forward<Args>(args)...));
}

namespace detail {
void LogCaughtException(std::string_view what, const Object* where);
void SetLogFrame(std::int64_t frame);
}  // namespace detail

/// Runs a callback into game code. An exception ends the callback, is logged as a fault of `where` (which may
/// be null), and gives false.
template <class Callback>
bool Guard(std::string_view what, const Object* where, Callback&& callback) {
  try {
    callback();
    return true;
  } catch (...) {
    detail::LogCaughtException(what, where);
    return false;
  }
}

}  // namespace kk
