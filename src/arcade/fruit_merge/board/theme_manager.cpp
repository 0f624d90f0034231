/*
 * Reads the chosen theme and bundle from the store when enabled, then applies the matching rows of
 * its two lists.
 */
#include "arcade/fruit_merge/board/theme_manager.h"

#include "arcade/fruit_merge/board/fruits.h"
#include "engine/storage/store.h"

namespace kk::fruit_merge {
namespace {

// With three rows, 0 to 2 are accepted. A missing key gives row 0 silently, while anything out of
// range gives it with a warning.
int StoredRow(const char* key, size_t rows) {
  if (!store::Has(key)) return 0;
  const int row = store::GetInt(key, -1);
  if (row >= 0 && row < static_cast<int>(rows)) return row;
  LogWarning("Ignoring what is stored under \"{}\"", key);
  return 0;
}

}  // namespace

void ThemeManager::OnEnable() {
  // Both choices are set first, because ChangeTheme and ChangeBundle read them from the fields.
  theme = static_cast<Theme>(StoredRow("CurrentTheme", themesList.size()));
  bundle = static_cast<Bundle>(StoredRow("CurrentBundle", bundles.size()));
  ChangeTheme();
  ChangeBundle();
}

void ThemeManager::ChangeTheme() {
  const Themes& row = themesList.at(static_cast<size_t>(theme));
  table->SetSprite(row.table);
  background->SetSprite(row.background);
  for (const auto& side : wall) side->SetSprite(row.wall);
}

void ThemeManager::ChangeBundle() {
  for (const std::string& picture : bundles.at(static_cast<size_t>(bundle)).bundleSprite)
    activeBundleSprites.emplace_back(picture);
}

}  // namespace kk::fruit_merge
