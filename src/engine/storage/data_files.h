#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Whole files in the app's data folder.
///
///     files::Write("Player.save", bytes);
///     if (auto saved = files::Read("Player.save")) Restore(*saved);
///
/// A name may have subfolders ("Cache/list.save"), which are made as needed. A name that would
/// leave the data folder is refused with a warning. Like the key-value store, files are saved in
/// the background, so writing one on every frame is fine, and a read sees the latest write. On disk
/// a file is always a whole version, whenever the process dies.
namespace kk::files {

inline constexpr size_t kLargestFile = 16 << 20;

/// None when the file is missing, unreadable or longer than `limit` bytes.
std::optional<std::string> Read(std::string_view name, size_t limit = kLargestFile);
/// Creates or replaces the file. False when the name is refused.
bool Write(std::string_view name, std::string_view bytes);
bool Exists(std::string_view name);
void Delete(std::string_view name);

}  // namespace kk::files
