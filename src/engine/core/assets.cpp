/*
 * Resolves relative paths against one root folder, set through SetFolder, to read, test and list
 * files.
 */
#include "engine/core/assets.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

namespace kk::assets {
namespace {

namespace fs = std::filesystem;

fs::path root;  // lifetime: set by each run as the engine starts

}  // namespace

Missing::Missing(std::string_view path) : runtime_error(fmt::format("missing asset \"{}\"", path)) {}

std::string Read(std::string_view path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(root / path, error);
  if (error) throw Missing(path);
  std::string bytes(size, '\0');
  std::ifstream file(root / path, std::ios::binary);
  // The read must deliver the full size found above; a file that can't be opened or has shrunk
  // counts as missing, while an empty one gives an empty string.
  if (!file.read(bytes.data(), std::ssize(bytes))) throw Missing(path);
  return bytes;
}

bool Exists(std::string_view path) {
  std::error_code error;
  return fs::is_regular_file(root / path, error);
}

std::vector<std::string> List(std::string_view folder) {
  std::vector<std::string> paths;
  std::error_code error;
  // With an error code, a folder that can't be opened gives an empty list instead of an exception.
  for (const auto& entry : fs::recursive_directory_iterator(root / folder, error)) {
    if (entry.is_regular_file()) paths.push_back(entry.path().lexically_relative(root).generic_string());
  }
  std::ranges::sort(paths);
  return paths;
}

void SetFolder(fs::path folder) { root = std::move(folder); }

}  // namespace kk::assets
