#include "playtest/driver.h"

namespace kk::playtest {

int Driver::Draw() { return 0; }

void Driver::Shot(const std::filesystem::path&) { throw Error("this build cannot draw"); }

void Driver::Record(const std::filesystem::path&, Seconds) { throw Error("this build has no sound"); }

}  // namespace kk::playtest
