#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kk {

/// Why the asset folder cannot carry the app, if it cannot: missing, never baked, or baked in part.
/// Looks at every file that the baking made and the typefaces beside them, but reads none.
std::optional<std::string> AssetTrouble(const std::filesystem::path& folder);

}  // namespace kk
