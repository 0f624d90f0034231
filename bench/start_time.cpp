/*
 * Starts the program five times through a shell pipe, each time with a temporary data folder, and
 * reads its output until the line that reports the first frame. The median of the five times is
 * printed; one failed start ends the run with false. The target is only printed beside it and does
 * not affect the result.
 */
#include <fmt/format.h>
#include <signal.h>

#include <cstdio>

#include "platform/system.h"
#include "playtest/process.h"
#include "scene_table.h"
#include "stopwatch.h"

namespace kk::bench {
namespace {

constexpr int kStarts = 5;
constexpr double kTargetMs = 500;

bool ReadUntil(std::FILE* output, std::string_view text) {
  for (char line[1024]; std::fgets(line, sizeof line, output);) {
    if (std::string_view(line).find(text) != text.npos) return true;
  }
  return false;
}

std::optional<double> TimeOneStart() {
  const playtest::TemporaryFolder data;
  setenv("KK_PROGRAM", (platform::AssetFolder().parent_path() / "knickknack").c_str(), 1);
  setenv("KK_DATA", data.path().c_str(), 1);
  // The shell prints its own process number and exec then keeps it, so the number read first is
  // the program's and kill reaches it.
  constexpr char kCommand[] =
      R"(echo $$; SDL_VIDEODRIVER=offscreen exec "$KK_PROGRAM" --verbose --size 540x960 --data "$KK_DATA" 2>&1)";

  std::FILE* output = nullptr;
  int process = 0;
  bool shown = false;
  const double taken = Milliseconds([&] {
    output = popen(kCommand, "r");
    shown = output && std::fscanf(output, "%d", &process) == 1 && ReadUntil(output, "app first frame");
  });
  // The kill comes first because pclose waits for the process to end.
  if (shown) kill(process, SIGKILL);
  if (output) pclose(output);
  return shown ? std::optional(taken) : std::nullopt;
}

}  // namespace

bool PrintStartTime() {
  std::vector<double> times;
  for (int i = 0; i < kStarts; ++i) {
    const std::optional<double> time = TimeOneStart();
    if (!time) {
      fmt::print(stderr, "build/knickknack did not show a frame\n");
      return false;
    }
    times.push_back(*time);
  }
  fmt::print("start_to_first_frame_ms {:.0f} (target {})\n", Percentile(times, 50), kTargetMs);
  return true;
}

}  // namespace kk::bench
