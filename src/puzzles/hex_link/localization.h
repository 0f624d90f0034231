#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/per_run.h"

namespace kk::hex_link {

/// The game's tables: rows of cells split at '|', from the line `startLine` on; empty lines are skipped.
struct CSVReader {
  using Rows = std::vector<std::vector<std::string>>;
  /// The table of that asset; none when it is missing.
  static Rows ReadCSVData(const std::string& resPath, int startLine);
  static Rows Split(const std::string& text, int startLine);
};

/// The game's texts, a column per language.
class Localization {
 public:
  int curIndex = 0;
  std::map<std::string, std::vector<std::string>> langData;
  std::vector<std::string> langs;

  static Localization& getInstance() { return instance_; }
  /// Reads the game's table.
  static void Init();
  /// Reads a table from its text; a repeated key keeps its first line.
  void Load(const std::string& table) { Load(CSVReader::Split(table, 0)); }
  void Load(const CSVReader::Rows& rows);
  static std::string getLocalString(const std::string& key, const std::string& defaultText);
  /// The column of a device language code such as "fr_FR" (on an iPhone "fr-FR"), 0 when none fits.
  static int LanguageIndex(std::string_view code, bool iPhone = false);
  /// The header's name of the current column.
  static std::string getCurFlag();
  static bool IsChina() { return getInstance().curIndex == 8; }
  /// Keeps the choice, but the game reads it back nowhere: a new run starts in the first column.
  static bool switchLang(int index);
  static bool switchLang(const std::string& langStr);

 private:
  static inline Localization& instance_ = PerRun<Localization>();
};

}  // namespace kk::hex_link
