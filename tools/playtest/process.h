#pragma once

#include <filesystem>

namespace kk::playtest {

/// A new empty folder that is removed, with all in it, when this ends.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// The memory that this process holds now, and the most that it has held.
double ResidentMegabytes();
double PeakResidentMegabytes();
/// What has been allocated and not freed; unlike the resident size, it is exact.
std::size_t HeapBytes();

}  // namespace kk::playtest
