#pragma once

#include <string_view>

namespace kk::bench {

/// Plays each scene whose name contains `filter` under the monkey, and prints a row of its figures.
/// Call it before this process has drawn or started a thread. False if a scene faulted or none matched.
bool PrintSceneTable(std::string_view filter);

/// Starts the real program a few times and prints how long its first frame took. False if none came.
bool PrintStartTime();

}  // namespace kk::bench
