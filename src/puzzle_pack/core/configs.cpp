/*
 * Turns JSON text into typed rows and files them in the static tables under their ids as text.
 * LoadConfig runs the loaders one after another, each reading its asset, while LoadTable takes the
 * text from its caller. Both ways meet in Fill, which has GetJsonArray parse the whole list before
 * the first row is put in the table. An error gains its context on the way up: the row number in
 * GetJsonArray, then the table's name in Fill.
 */
#include "puzzle_pack/core/configs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/storage/json.h"

namespace kk::puzzle_pack {
namespace {

/// Reads the fields of one row; a key that is absent keeps the field's first value.
class RowReader {
 public:
  // Keeps a reference and no copy, so the JSON object must outlive the reader. GetJsonArray makes
  // one as a temporary for a single Read.
  explicit RowReader(const Json& object) : object_(object) {}
  void Int(std::string_view key, int& field) const {
    if (object_.Has(key)) field = object_[key].AsInt();
  }
  void Text(std::string_view key, std::string& field) const {
    if (object_.Has(key)) field = object_[key].AsString();
  }

 private:
  const Json& object_;
};

// The Read overloads tie JSON keys to fields, and GetJsonArray picks one by the row's type. A
// field added to a row struct keeps its default until it is listed here too.
void Read(const RowReader& r, TPlayer& row) {
  r.Int("ID", row.ID), r.Int("Lv", row.Lv), r.Int("Exp", row.Exp), r.Int("Item", row.Item);
}
void Read(const RowReader& r, TLife& row) {
  r.Int("ID", row.ID), r.Int("Number", row.Number), r.Int("Percent", row.Percent);
}
void Read(const RowReader& r, TAchive& row) {
  r.Int("ID", row.ID), r.Int("Type", row.Type), r.Int("Next", row.Next), r.Int("Value", row.Value);
  r.Int("Item", row.Item), r.Text("Title", row.Title), r.Text("Desc", row.Desc);
}
void Read(const RowReader& r, TTask& row) {
  r.Int("ID", row.ID), r.Int("Value", row.Value), r.Int("Item", row.Item), r.Text("Desc", row.Desc);
}
void Read(const RowReader& r, TActivity& row) {
  r.Int("ID", row.ID), r.Int("Item", row.Item), r.Text("Desc", row.Desc);
}
void Read(const RowReader& r, TSound& row) {
  r.Text("ID", row.ID), r.Int("Type", row.Type), r.Text("Path", row.Path);
}
void Read(const RowReader& r, TLanguage& row) {
  r.Text("ID", row.ID), r.Text("L_ZH_CN", row.L_ZH_CN), r.Text("L_ZH_TW", row.L_ZH_TW),
      r.Text("L_EN", row.L_EN);
  r.Text("L_ID", row.L_ID), r.Text("L_HI", row.L_HI), r.Text("L_PT", row.L_PT), r.Text("L_JP", row.L_JP);
  r.Text("L_RU", row.L_RU);
}
void Read(const RowReader& r, G3CateroryModel& row) {
  r.Int("ID", row.ID), r.Int("Lv", row.Lv), r.Int("Star", row.Star), r.Int("Count", row.Count);
  r.Text("Lang", row.Lang);
}
void Read(const RowReader& r, LevelModel& row) {
  r.Int("ID", row.ID), r.Int("Next", row.Next), r.Int("Level", row.Level), r.Int("G003", row.G003);
  r.Int("Row", row.Row), r.Int("Col", row.Col), r.Int("Target", row.Target), r.Text("Maps", row.Maps);
  r.Int("Award", row.Award);
}

// Sound and language ids are text already and serve as keys unchanged. These plain overloads win
// over the template below, whose std::to_string would not compile for a string.
std::string KeyOf(const TSound& row) { return row.ID; }
std::string KeyOf(const TLanguage& row) { return row.ID; }
template <class Row>
std::string KeyOf(const Row& row) {
  // Table::Find(int) converts its argument the same way, so a row with ID 12 is filed and found
  // under "12".
  return std::to_string(row.ID);
}

template <class Row>
void Fill(Table<Row>& table, std::string_view name, std::string_view text) {
  // Emptied before parsing, so text that fails to parse leaves the table empty and not with its
  // former rows.
  table.Clear();
  std::vector<Row> rows;
  try {
    rows = Configs::GetJsonArray<Row>(text);
  } catch (const FormatError& error) {
    // No space stands between the two parts because each message from GetJsonArray brings its own
    // space or colon, as in "table Config/G003: row 2 is not an object".
    throw FormatError(fmt::format("table {}{}", name, error.what()));
  }
  for (Row& row : rows) {
    // The key is taken before the row is moved from, since a text id would not be reliable
    // afterwards.
    std::string key = KeyOf(row);
    table.Put(key, std::move(row));
  }
}

template <class Row>
void FillFromAsset(Table<Row>& table, std::string_view name) {
  // Fill clears as well, but its argument is read before its body runs. Without this line, an
  // asset that cannot be read would leave the old rows in place.
  table.Clear();
  Fill(table, name, assets::Read(Configs::AssetPath(name)));
}

}  // namespace

// Lowercases the name and adds folder and extension: "Config/G00301" gives
// "puzzle_pack/config/g00301.json".
std::string Configs::AssetPath(std::string_view name) {
  std::string file(name);
  // The parameter is unsigned because std::tolower is undefined for negative char values.
  std::ranges::transform(file, file.begin(), [](unsigned char c) { return std::tolower(c); });
  return fmt::format("puzzle_pack/{}.json", file);
}

template <class T>
std::vector<T> Configs::GetJsonArray(std::string_view json) {
  const std::string text = "{ \"Array\": " + std::string(json) + "}";
  const Json wrapper = [&] {
    try {
      return Json::Parse(text);
    } catch (const FormatError& error) {
      throw FormatError(fmt::format(" is not JSON: {}", error.what()));
    }
  }();
  const Json& array = wrapper["Array"];
  // Text such as a single object is valid JSON and gets this far, but only a list is accepted. An
  // empty list passes and gives no rows.
  if (!array.IsArray()) throw FormatError(" is not a list of rows");
  Wrapper<T> parsed;
  int number = 0;
  for (const Json& item : array.items()) {
    // Raised before the checks, so rows in error messages count from 1.
    ++number;
    if (!item.IsObject()) throw FormatError(fmt::format(": row {} is not an object", number));
    // A new row each time, so that a key missing here gets the default and not the value of the
    // row before.
    T row;
    try {
      Read(RowReader(item), row);
    } catch (const FormatError& error) {
      throw FormatError(fmt::format(": row {}: {}", number, error.what()));
    }
    parsed.Array.push_back(std::move(row));
  }
  return parsed.Array;
}

// The template's body is in this file alone, so other files can link only to the row types named
// here. A new row type needs its own line.
template std::vector<TPlayer> Configs::GetJsonArray(std::string_view);
template std::vector<TLife> Configs::GetJsonArray(std::string_view);
template std::vector<TAchive> Configs::GetJsonArray(std::string_view);
template std::vector<TTask> Configs::GetJsonArray(std::string_view);
template std::vector<TActivity> Configs::GetJsonArray(std::string_view);
template std::vector<TSound> Configs::GetJsonArray(std::string_view);
template std::vector<TLanguage> Configs::GetJsonArray(std::string_view);
template std::vector<G3CateroryModel> Configs::GetJsonArray(std::string_view);
template std::vector<LevelModel> Configs::GetJsonArray(std::string_view);

void Configs::LoadPlayers() { FillFromAsset(TPlayers, "Config/Player"); }
void Configs::LoadLifes() { FillFromAsset(TLifes, "Config/Life"); }
// Shares the row type of Config/Life but fills a table of its own.
void Configs::LoadLifes2() { FillFromAsset(TLifes2, "Config/Life2"); }
void Configs::LoadAchives() { FillFromAsset(TAchives, "Config/Achive"); }
void Configs::LoadTasks() { FillFromAsset(TTasks, "Config/Task"); }
void Configs::LoadActivity() { FillFromAsset(TActivitys, "Config/Activity"); }
void Configs::LoadSound() { FillFromAsset(TSounds, "Config/Sound"); }
void Configs::LoadLanguage() { FillFromAsset(TLanguages, "Config/Language"); }
void Configs::LoadG003() { FillFromAsset(_G3CateroryModel, "Config/G003"); }
void Configs::LoadG00301() { FillFromAsset(TG00301, "Config/G00301"); }

// The names are compared exactly, case included. A new table needs a branch here as well as a
// loader, an entry in kLoaders and a name in kTableNames.
void Configs::LoadTable(std::string_view name, std::string_view json) {
  if (name == "Config/Player") return Fill(TPlayers, name, json);
  if (name == "Config/Life") return Fill(TLifes, name, json);
  if (name == "Config/Life2") return Fill(TLifes2, name, json);
  if (name == "Config/Achive") return Fill(TAchives, name, json);
  if (name == "Config/Task") return Fill(TTasks, name, json);
  if (name == "Config/Activity") return Fill(TActivitys, name, json);
  if (name == "Config/Sound") return Fill(TSounds, name, json);
  if (name == "Config/Language") return Fill(TLanguages, name, json);
  if (name == "Config/G003") return Fill(_G3CateroryModel, name, json);
  if (name == "Config/G00301") return Fill(TG00301, name, json);
  throw FormatError(fmt::format("there is no table {}", name));
}

bool Configs::LoadConfig() {
  constexpr void (*kLoaders[])() = {LoadPlayers,  LoadLifes, LoadLifes2,   LoadAchives, LoadTasks,
                                    LoadActivity, LoadSound, LoadLanguage, LoadG003,    LoadG00301};
  // Compares only the lengths. The order must be kept by hand, since the log below takes the
  // failed table's name from the same index.
  static_assert(std::size(kLoaders) == std::size(kTableNames));
  for (std::size_t i = 0; i < std::size(kLoaders); ++i) {
    try {
      kLoaders[i]();
    } catch (const std::exception& error) {
      LogError("The puzzle pack stopped loading its tables at {}: {}", kTableNames[i], error.what());
      // The failed table has been cleared by its loader, and the tables after it are not touched.
      return false;
    }
  }
  return true;
}

}  // namespace kk::puzzle_pack
