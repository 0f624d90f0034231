/*
 * Every log line and trace goes through Write, which stamps it with the current frame and, under
 * one lock, hands it to the installed sink. With no sink, warnings, errors and faults are printed
 * to standard error and the rest are dropped. Guard reports here too: LogCaughtException turns the
 * exception it caught into a fault.
 */
#include "engine/core/log.h"

#include <atomic>
#include <mutex>

#include "engine/core/ref.h"

namespace kk {
namespace {

// lifetime: the log belongs to the process, and reaches the frames of every run.
std::recursive_mutex sinkMutex;
LogSink currentSink;                         // lifetime: as above
std::atomic<std::int64_t> currentFrame = 0;  // lifetime: as above

std::string_view ChannelOf(LogKind kind) {
  switch (kind) {
    case LogKind::Info: return "log";
    case LogKind::Warning: return "warning";
    case LogKind::Error: return "error";
    case LogKind::Fault: return "fault";
    case LogKind::Trace: return "trace";
  }
  return {};
}

void Write(LogKind kind, std::string_view channel, std::string text) {
  // Recursive, so a sink that logs something itself re-enters here on the same thread without
  // deadlocking.
  const std::lock_guard lock(sinkMutex);
  if (currentSink) {
    currentSink({currentFrame, kind, std::string(channel), std::move(text)});
  } else if (kind != LogKind::Info && kind != LogKind::Trace) {
    fmt::print(stderr, "{}: {}\n", channel, text);
  }
}

}  // namespace

void SetLogSink(LogSink sink) {
  const std::lock_guard lock(sinkMutex);
  currentSink = std::move(sink);
}

void WriteLog(LogKind kind, std::string text) { Write(kind, ChannelOf(kind), std::move(text)); }

void Trace(std::string_view channel, std::string_view text) {
  Write(LogKind::Trace, channel, std::string(text));
}

void detail::SetLogFrame(std::int64_t frame) { currentFrame = frame; }

void detail::LogCaughtException(std::string_view what, const Object* where) {
  const std::string place = where ? fmt::format("{} of {}", what, where->Describe()) : std::string(what);
  try {
    // Rethrows the exception being handled to learn its type, so this must run inside a catch
    // block, as it does in Guard; with none in flight, the throw would end the program.
    throw;
  } catch (const std::exception& error) {
    LogFault("{} failed: {}", place, error.what());
  } catch (...) {
    LogFault("{} failed", place);
  }
}

}  // namespace kk
