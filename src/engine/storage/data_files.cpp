#include "engine/storage/data_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/system.h"
#include "engine/storage/unwritable.h"

namespace kk::files {
namespace {

namespace fs = std::filesystem;

bool IsAllowed(std::string_view name) {
  const fs::path path(name);
  const bool allowed =
      path.is_relative() && path.has_filename() && name.find('\0') == name.npos &&
      std::ranges::none_of(path, [](const fs::path& part) { return part == ".." || part == "."; });
  if (!allowed) LogWarning("\"{}\" does not name a file in the data folder", name);
  return allowed;
}

/// Writes beside the file and then renames, so that the file is never half written.
bool Replace(const fs::path& path, std::string_view bytes) {
  const fs::path draft = fs::path(path) += ".draft";
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  if (!error) {
    std::ofstream file(draft, std::ios::binary);
    file.write(bytes.data(), std::ssize(bytes));
    file.close();
    if (!file) error.assign(errno ? errno : EIO, std::generic_category());
  }
  if (!error) fs::rename(draft, path, error);
  if (!error) return true;
  detail::WarnUnwritable(error.message());
  fs::remove(draft, error);
  return false;
}

void SyncToDisk(const fs::path& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

/// What this run has written. Waiting for the disk is left until the app pauses or quits.
class Written final : public System {
 public:
  struct File {
    std::string bytes;
    bool onDisk = false;
    bool synced = false;
  };

  std::map<std::string, File, std::less<>> files;

  ~Written() override { Flush(); }

  /// The bytes of a file that exists only in memory, or null.
  const std::string* Unsaved(std::string_view name) const {
    const auto found = files.find(name);
    return found == files.end() || found->second.onDisk ? nullptr : &found->second.bytes;
  }

  void OnPause(bool paused) override {
    if (paused) Flush();
  }

 private:
  void Flush() {
    if (DataFolder().empty()) return;
    for (auto& [name, file] : files) {
      const fs::path path = DataFolder() / name;
      if (!file.onDisk) file.onDisk = Replace(path, file.bytes);
      if (!file.onDisk || std::exchange(file.synced, true)) continue;
      SyncToDisk(path);
      SyncToDisk(path.parent_path());
    }
  }
};

}  // namespace

std::optional<std::string> Read(std::string_view name, size_t limit) {
  if (!IsAllowed(name)) return {};
  if (const std::string* bytes = Use<Written>().Unsaved(name)) {
    return bytes->size() <= limit ? std::optional(*bytes) : std::nullopt;
  }
  if (DataFolder().empty()) return {};
  std::error_code error;
  const std::uintmax_t size = fs::file_size(DataFolder() / name, error);
  if (error || size > limit) return {};
  std::string bytes(size, '\0');
  if (!std::ifstream(DataFolder() / name, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return {};
  return bytes;
}

bool Write(std::string_view name, std::string_view bytes) {
  if (!IsAllowed(name)) return false;
  const bool keepsNothing = DataFolder().empty();
  const auto [entry, isNew] = Use<Written>().files.try_emplace(std::string(name));
  Written::File& file = entry->second;
  if (isNew || file.bytes != bytes) {
    file = {.bytes = std::string(bytes), .onDisk = !keepsNothing && Replace(DataFolder() / name, bytes)};
  }
  return file.onDisk || keepsNothing;
}

bool Exists(std::string_view name) {
  if (!IsAllowed(name)) return false;
  std::error_code error;
  return Use<Written>().Unsaved(name) ||
         (!DataFolder().empty() && fs::is_regular_file(DataFolder() / name, error));
}

void Delete(std::string_view name) {
  if (!IsAllowed(name)) return;
  Use<Written>().files.erase(std::string(name));
  if (DataFolder().empty()) return;
  std::error_code error;
  fs::remove(DataFolder() / name, error);
  if (error) detail::WarnUnwritable(error.message());
}

}  // namespace kk::files
