#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/per_run.h"

namespace kk::hex_link {

/// Rows of cells split at '|', from the line `startLine` on; empty lines are skipped.
std::vector<std::vector<std::string>> ReadCSVData(const std::string& text, int startLine);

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
  void Load(const std::string& table);
  static std::string getLocalString(const std::string& key, const std::string& defaultText);
  static bool switchLang(int index);

 private:
  static inline Localization& instance_ = PerRun<Localization>();
};

}  // namespace kk::hex_link
