/*
 * Cuts a '|' table into rows and serves its texts by key, with a column for each language. Init
 * chooses the column, reads the asset and passes the rows to Load, which refills the language
 * names and the texts together. Lookups then read the column that curIndex names, and switchLang
 * moves it. They share the one instance behind getInstance, so a switch shows in the next lookup,
 * while strings handed out earlier keep their old language.
 */
#include "puzzles/hex_link/localization.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "puzzles/hex_link/audio_system.h"
#include "puzzles/hex_link/storage.h"

namespace kk::hex_link {

CSVReader::Rows CSVReader::ReadCSVData(const std::string& resPath, int startLine) {
  const std::string path = Res::Path(resPath);
  if (!assets::Exists(path)) {
    LogWarning("The table {} is missing", path);
    return {};
  }
  return Split(assets::Read(path), startLine);
}

CSVReader::Rows CSVReader::Split(const std::string& text, int startLine) {
  std::vector<std::vector<std::string>> rows;
  size_t start = 0;
  // A text that ends in a newline gets one last pass with an empty row, which is skipped below.
  // Without that newline the last row ends at the text's size, and start then lies past it.
  for (int line = 0; start <= text.size(); ++line) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string row = text.substr(start, end - start);
    start = end + 1;
    if (row.empty() || line < startLine) continue;
    std::vector<std::string> cells;
    size_t from = 0;
    for (size_t bar; (bar = row.find('|', from)) != std::string::npos; from = bar + 1)
      cells.push_back(row.substr(from, bar - from));
    // The rest after the last bar is a cell even when empty, so "a|b|" gives three. Each kept row
    // thus has at least one cell, which Load needs for its key.
    cells.push_back(row.substr(from));
    rows.push_back(std::move(cells));
  }
  return rows;
}

int Localization::LanguageIndex(std::string_view code, bool iPhone) {
  // An iPhone names a language as "zh-Hans-CN", other phones as "zh_CN": a code matches a tag that it
  // equals, or that it holds followed by the phone's separator. The first that matches wins.
  static const std::vector<std::vector<std::string_view>> kIPhoneTags{
      {"en"}, {"fr"}, {"de"}, {"it"}, {"es"}, {"pt"}, {"ja"}, {"ko"}, {"zh-Hans"}, {"zh-HK", "zh-Hant"},
      {"ru"}, {"id"}};
  static const std::vector<std::vector<std::string_view>> kTags{
      {"en"}, {"fr"}, {"de"}, {"it"}, {"es"}, {"pt"}, {"ja"}, {"ko"}, {"zh_CH", "zh_CN"}, {"zh_TW", "zh_HK"},
      {"ru"}, {"in"}};
  const auto& tags = iPhone ? kIPhoneTags : kTags;
  const char separator = iPhone ? '-' : '_';
  for (size_t index = 0; index < tags.size(); ++index) {
    for (const std::string_view tag : tags[index]) {
      // "fr_FR" holds "fr_" and gives 1, "zh-Hans-CN" on an iPhone holds "zh-Hans-" and gives 8.
      // An empty code matches nothing and falls through to 0.
      if (code == tag || code.find(std::string(tag) + separator) != std::string_view::npos)
        return static_cast<int>(index);
    }
  }
  return 0;
}

void Localization::Init() {
  Localization& self = getInstance();
  // The game passes no code, so every player starts in the table's first column.
  self.curIndex = LanguageIndex("");
  self.Load(CSVReader::ReadCSVData(Res::DATA_LOCALIZATION, 0));
}

void Localization::Load(const CSVReader::Rows& rows) {
  langs.clear();
  langData.clear();
  if (rows.empty()) return;
  // The header's first cell stands over the keys and is dropped, as is the key from each row's
  // values. Language i and value i therefore belong to the same column.
  langs.assign(rows.front().begin() + 1, rows.front().end());
  for (size_t i = 1; i < rows.size(); ++i) {
    const auto& row = rows[i];
    if (!langData.emplace(row.front(), std::vector<std::string>(row.begin() + 1, row.end())).second)
      LogWarning("The text \"{}\" is in the table twice", row.front());
  }
}

std::string Localization::getLocalString(const std::string& key, const std::string& defaultText) {
  const Localization& self = getInstance();
  const auto found = self.langData.find(key);
  // A row may have fewer cells than the header: with two values and curIndex 2 the default is
  // returned. A cell that is there but empty is returned as it is.
  if (found == self.langData.end() || self.curIndex >= static_cast<int>(found->second.size()))
    return defaultText;
  return found->second[self.curIndex];
}

std::string Localization::getCurFlag() {
  const Localization& self = getInstance();
  return self.curIndex < static_cast<int>(self.langs.size()) ? self.langs[self.curIndex] : std::string();
}

bool Localization::switchLang(const std::string& langStr) {
  const auto& langs = getInstance().langs;
  const auto found = std::ranges::find(langs, langStr);
  return found != langs.end() && switchLang(static_cast<int>(found - langs.begin()));
}

bool Localization::switchLang(int index) {
  Localization& self = getInstance();
  // With no table loaded there are no languages, so any index is refused and curIndex stays as it
  // was.
  if (index < 0 || index >= static_cast<int>(self.langs.size())) return false;
  self.curIndex = index;
  Storage::WriteConfig(Storage::kLocalization, std::to_string(index));
  return true;
}

}  // namespace kk::hex_link
