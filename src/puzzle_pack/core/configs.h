#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/per_run.h"
#include "engine/storage/format_error.h"

/// The pack's designer-made tables, loaded once when the pack starts and read by row id.
namespace kk::puzzle_pack {

/// Rows in the order in which their ids first appeared; a repeated id replaces the row in place.
template <class Row>
class Table {
 public:
  void Clear() {
    rows_.clear();
    index_.clear();
  }
  void Put(const std::string& key, Row row) {
    if (const auto found = index_.find(key); found != index_.end()) {
      rows_[found->second] = std::move(row);
      return;
    }
    index_.emplace(key, rows_.size());
    rows_.push_back(std::move(row));
  }
  bool Has(std::string_view key) const { return index_.contains(std::string(key)); }
  bool Has(int id) const { return Has(std::to_string(id)); }
  /// None when the table lacks it.
  const Row* Find(std::string_view key) const {
    const auto found = index_.find(std::string(key));
    return found == index_.end() ? nullptr : &rows_[found->second];
  }
  const Row* Find(int id) const { return Find(std::to_string(id)); }
  const std::vector<Row>& rows() const { return rows_; }
  int size() const { return static_cast<int>(rows_.size()); }

 private:
  std::vector<Row> rows_;
  std::unordered_map<std::string, std::size_t> index_;
};

struct TPlayer {
  int ID = 0, Lv = 0, Exp = 0, Item = 0;
};
struct TLife {
  int ID = 0, Number = 0, Percent = 0;
};
struct TAchive {
  int ID = 0, Type = 0, Next = 0, Value = 0, Item = 0;
  std::string Title, Desc;
};
struct TTask {
  int ID = 0, Value = 0, Item = 0;
  std::string Desc;
};
struct TActivity {
  int ID = 0, Item = 0;
  std::string Desc;
};
struct TSound {
  std::string ID;
  int Type = 0;
  std::string Path;
};
struct TLanguage {
  std::string ID, L_ZH_CN, L_ZH_TW, L_EN, L_ID, L_HI, L_PT, L_JP, L_RU;
};
/// A group of colour-connect levels.
struct G3CateroryModel {
  int ID = 0, Lv = 0, Star = 0, Count = 0;
  std::string Lang;
};
/// One colour-connect level.
struct LevelModel {
  int ID = 0, Next = 0, Level = 0, G003 = 0, Row = 0, Col = 0, Target = 0;
  std::string Maps;
  int Award = 0;
};

/// The one object that a table's text is parsed as: its rows under "Array".
template <class T>
struct Wrapper {
  std::vector<T> Array;
};

class Configs {
 public:
  static inline Table<TPlayer>& TPlayers = PerRun<Table<TPlayer>>();
  static inline Table<TLife>& TLifes = PerRun<Table<TLife>>();
  static inline Table<TLife>& TLifes2 = PerRun<Table<TLife>>();
  static inline Table<TAchive>& TAchives = PerRun<Table<TAchive>>();
  static inline Table<TTask>& TTasks = PerRun<Table<TTask>>();
  static inline Table<TActivity>& TActivitys = PerRun<Table<TActivity>>();
  static inline Table<TSound>& TSounds = PerRun<Table<TSound>>();
  static inline Table<TLanguage>& TLanguages = PerRun<Table<TLanguage>>();
  static inline Table<G3CateroryModel>& _G3CateroryModel = PerRun<Table<G3CateroryModel>>();
  static inline Table<LevelModel>& TG00301 = PerRun<Table<LevelModel>>();

  /// The ten tables, in order, from the pack's assets. A table that is missing or malformed is logged by its
  /// name and stops the loading there; the tables before it keep their rows. False then.
  static bool LoadConfig();

  /// Each clears its table and fills it from its asset; throws FormatError naming the table.
  static void LoadPlayers();
  static void LoadLifes();
  static void LoadLifes2();
  static void LoadAchives();
  static void LoadTasks();
  static void LoadActivity();
  static void LoadSound();
  static void LoadLanguage();
  static void LoadG003();
  static void LoadG00301();

  /// The rows of a bare JSON array of objects, parsed as the "Array" of one wrapping object. A key that
  /// names no field is ignored; a field without its key keeps its first value. Throws FormatError.
  template <class T>
  static std::vector<T> GetJsonArray(std::string_view json);

  /// Fills one table by its name ("Config/G003") from a JSON array of objects. Throws FormatError naming
  /// the table and the row. Unknown names throw too.
  static void LoadTable(std::string_view name, std::string_view json);

  /// Where the table of that name ships.
  static std::string AssetPath(std::string_view name);
};

inline constexpr std::string_view kTableNames[] = {
    "Config/Player",   "Config/Life",  "Config/Life2",    "Config/Achive", "Config/Task",
    "Config/Activity", "Config/Sound", "Config/Language", "Config/G003",   "Config/G00301"};

}  // namespace kk::puzzle_pack
