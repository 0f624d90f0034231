#pragma once

#include <chrono>

/// The date and the time of day.
namespace kk::calendar {

using Time = std::chrono::sys_time<std::chrono::milliseconds>;
using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

Time Now();

/// What the device's clock shows.
LocalTime LocalNow();
std::chrono::year_month_day Today();

/// For the rest of the run, leaves the device's clock: the calendar goes on from `now` with the frames, in
/// UTC.
void Set(Time now);

}  // namespace kk::calendar
