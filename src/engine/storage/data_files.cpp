#include "engine/storage/data_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/system.h"
#include "engine/core/timing.h"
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

/// Files that change again this soon after a write wait, as the store's keys do: a game that saves its board
/// on every frame would otherwise replace a file on the disk sixty times a second.
constexpr std::int64_t kFramesBetweenWrites = 45;

/// What this run has written. Waiting for the disk is left until the app pauses or quits.
class Written final : public System {
 public:
  struct File {
    std::string bytes;
    bool onDisk = false;
    bool synced = false;
    /// Whether the disk took the last bytes it was given.
    bool taken = true;
  };

  std::map<std::string, File, std::less<>> files;

  ~Written() override { Flush(); }

  /// The bytes of a file that exists only in memory, or null.
  const std::string* Unsaved(std::string_view name) const {
    const auto found = files.find(name);
    return found == files.end() || found->second.onDisk ? nullptr : &found->second.bytes;
  }

  void Change(const std::string& name, File& file, std::string_view bytes) {
    file = {.bytes = std::string(bytes), .taken = file.taken};
    if (DataFolder().empty()) return;
    waiting_.insert(name);
    if (timing::Frame() >= nextWrite_) WriteWaiting();
  }

  void Forget(const std::string& name) {
    files.erase(name);
    waiting_.erase(name);
  }

  /// Together, so that a kill leaves files of one moment.
  void WriteWaiting() {
    if (waiting_.empty()) return;
    for (const std::string& name : std::exchange(waiting_, {})) {
      File& file = files.at(name);
      file.taken = file.onDisk = Replace(DataFolder() / name, file.bytes);
    }
    nextWrite_ = timing::Frame() + kFramesBetweenWrites;
  }

  void Run(Phase phase) override {
    if (phase == Phase::Output && timing::Frame() >= nextWrite_) WriteWaiting();
  }

  void OnPause(bool paused) override {
    if (paused) Flush();
  }

 private:
  void Flush() {
    if (DataFolder().empty()) return;
    WriteWaiting();
    for (auto& [name, file] : files) {
      const fs::path path = DataFolder() / name;
      // What the disk refused before is tried again.
      if (!file.onDisk) file.taken = file.onDisk = Replace(path, file.bytes);
      if (!file.onDisk || std::exchange(file.synced, true)) continue;
      SyncToDisk(path);
      SyncToDisk(path.parent_path());
    }
  }

  std::set<std::string> waiting_;
  std::int64_t nextWrite_ = 0;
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
  Written& written = Use<Written>();
  const auto [entry, isNew] = written.files.try_emplace(std::string(name));
  Written::File& file = entry->second;
  if (isNew || file.bytes != bytes) written.Change(entry->first, file, bytes);
  return file.taken;
}

bool Exists(std::string_view name) {
  if (!IsAllowed(name)) return false;
  std::error_code error;
  return Use<Written>().Unsaved(name) ||
         (!DataFolder().empty() && fs::is_regular_file(DataFolder() / name, error));
}

void Delete(std::string_view name) {
  if (!IsAllowed(name)) return;
  Use<Written>().Forget(std::string(name));
  if (DataFolder().empty()) return;
  std::error_code error;
  fs::remove(DataFolder() / name, error);
  if (error) detail::WarnUnwritable(error.message());
}

}  // namespace kk::files

void kk::detail::WriteWaitingFiles() {
  // Not made for this: the store also saves as the run ends, after the files may have gone.
  if (files::Written* written = systemInstance<files::Written>) written->WriteWaiting();
}
