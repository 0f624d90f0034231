/*
 * Tests the asset folder in stages and returns a message for the first thing found wanting: the
 * folder itself, then a manifest that parses to an object, then each typeface and baked output.
 */
#include "app/asset_check.h"

#include <fmt/format.h>
#include <fmt/std.h>

#include <fstream>
#include <sstream>

#include "engine/storage/json.h"
#include "engine/ui/text.h"

namespace kk {
namespace {

// Written by the baking, last: it lists what each source gave.
constexpr char kManifest[] = ".manifest.json";

// None stands both for a file that does not open and for text that does not parse; the caller
// answers both alike.
std::optional<Json> ReadManifest(const std::filesystem::path& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::stringstream text;
  text << file.rdbuf();
  return Json::TryParse(text.str());
}

}  // namespace

std::optional<std::string> AssetTrouble(const std::filesystem::path& folder) {
  const std::string where = folder.string();
  if (!std::filesystem::is_directory(folder)) return fmt::format("the assets are not at {}", where);
  const std::optional<Json> manifest = ReadManifest(folder / kManifest);
  if (!manifest || !manifest->IsObject()) {
    return fmt::format("the assets at {} were never baked: build the app again", where);
  }
  std::vector<std::string> expected(ui::FontFiles().begin(), ui::FontFiles().end());
  for (const auto& [source, entry] : manifest->members()) {
    for (const Json& output : entry["outputs"].items()) expected.push_back(output.AsString());
  }
  // With an error code is_regular_file does not throw, so a file that cannot be examined counts as
  // missing.
  std::error_code error;
  for (const std::string& file : expected) {
    if (!std::filesystem::is_regular_file(folder / file, error)) {
      return fmt::format("the assets at {} are incomplete, without \"{}\": build the app again", where, file);
    }
  }
  return std::nullopt;
}

}  // namespace kk
