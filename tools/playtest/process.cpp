/*
 * Gives tests a scratch folder tied to an object's lifetime, and memory figures read from Linux's
 * /proc and from the allocator.
 */
#include "playtest/process.h"

#include <malloc.h>

#include <cstdlib>
#include <fstream>

#ifdef __SANITIZE_ADDRESS__
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace kk::playtest {
namespace {

double StatusMegabytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The number is in kB, and stod skips the padding before it and stops at the unit: "VmRSS:
    // 204800 kB" gives 200.
    if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
  }
  return 0;
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "knickknack-XXXXXX";
  // mkdtemp replaces the X's in place, so afterwards the pattern holds the real path.
  if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // The overload with an error code does not throw on a failed removal, which in a destructor
  // would end the process.
  std::filesystem::remove_all(path_, ignored);
}

double ResidentMegabytes() { return StatusMegabytes("VmRSS:"); }

double PeakResidentMegabytes() { return StatusMegabytes("VmHWM:"); }

std::size_t HeapBytes() {
#ifdef __SANITIZE_ADDRESS__
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 heap = mallinfo2();
  // Large blocks that glibc maps directly are counted apart from the ordinary heap, so the two are
  // added.
  return heap.uordblks + heap.hblkhd;
#endif
}

}  // namespace kk::playtest
