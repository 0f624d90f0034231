#pragma once

#include <iosfwd>

#include "playtest/driver.h"

namespace kk::playtest {

/// Runs a script, one command a line, printing answers to `out`. The first command that fails throws
/// an Error that names its line.
void RunScript(Driver& driver, std::istream& script, std::ostream& out);

/// One line for each command.
std::string CommandHelp();

}  // namespace kk::playtest
