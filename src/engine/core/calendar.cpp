/*
 * Tells the date and time from the device's clock until Set stores a simulated launch moment, from
 * which Now then counts real-clock time.
 */
#include "engine/core/calendar.h"

#include <ctime>
#include <optional>

#include "engine/core/per_run.h"
#include "engine/core/timing.h"

namespace kk::calendar {
namespace {

using namespace std::chrono;

std::optional<Time>& simulatedLaunch = PerRun<std::optional<Time>>();

milliseconds SinceLaunch() { return round<milliseconds>(duration<double>(timing::Now(Clock::Real))); }

seconds ZoneOffset(Time time) {
  const std::time_t stamp = system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&stamp, &local);
  return seconds(local.tm_gmtoff);
}

}  // namespace

Time Now() {
  return simulatedLaunch ? *simulatedLaunch + SinceLaunch() : floor<milliseconds>(system_clock::now());
}

LocalTime LocalNow() {
  const Time now = Now();
  return LocalTime(now.time_since_epoch() + (simulatedLaunch ? 0s : ZoneOffset(now)));
}

year_month_day Today() { return year_month_day(floor<days>(LocalNow())); }

// Storing the launch moment makes Now return `now` at this instant: set to 12:00:00 at 5 s, it
// keeps 11:59:55 and gives 12:00:03 at 8 s.
void Set(Time now) { simulatedLaunch = now - SinceLaunch(); }

}  // namespace kk::calendar
