#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Whole files in the app's data folder.
///
///     files::Write("Player.save", bytes);
///     if (auto saved = files::Read("Player.save")) Restore(*saved);
///
/// A name may have subfolders ("Cache/list.save"), which are made as needed. A name that would leave the data
/// folder is refused with a warning. A file is always one whole version, whenever the process dies. Writing
/// the same bytes again costs nothing, and a file that changes again within moments of being written goes to
/// the disk a moment later, so saving on every frame is fine. All is on the disk once the app pauses or
/// quits.
namespace kk::files {

inline constexpr size_t kLargestFile = 16 << 20;

/// None when the file is missing, unreadable or longer than `limit` bytes.
std::optional<std::string> Read(std::string_view name, size_t limit = kLargestFile);
/// Creates or replaces the file. False when the name is refused or the disk did not take the file when last
/// given it; in that case the engine has warned. `Read` gives these bytes for the rest of the run.
bool Write(std::string_view name, std::string_view bytes);
bool Exists(std::string_view name);
void Delete(std::string_view name);

}  // namespace kk::files
