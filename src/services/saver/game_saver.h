#pragma once

#include <string_view>

#include "engine/storage/json_record.h"

namespace kk {

/// Keeps one value for each name, in the file "<name>.save". A value is anything that json_record.h can
/// write.
///
///     GameSaver::Save("PlayerData", inventory);
///     auto inventory = GameSaver::Load<Inventory>("PlayerData");             // A new one if none was saved.
///     auto board = GameSaver::Load<std::optional<Board>>("BoardInProgress");  // None if none was saved.
class GameSaver {
 public:
  /// Cheap enough for every frame; the file always holds a whole value. When the disk refuses it, the engine
  /// warns once and `Load` gives this value for the rest of the run. Throws for a name outside the data
  /// folder.
  template <class T>
  static void Save(std::string_view saveName, const T& saveData) {
    Write(saveName, ToJson(saveData));
  }

  /// Gives `T{}` when the file is missing, and with a warning when it is damaged, too large or holds a value
  /// of another shape. Fields and records of another kind keep their defaults, and a warning names them;
  /// the rest is read.
  template <class T>
  static T Load(std::string_view saveName) {
    T value{};
    std::vector<std::string> bad;
    ReadJsonKeeping(Read(saveName), value, bad);
    if (!bad.empty()) WarnDefaulted(saveName, bad);
    return value;
  }

 private:
  static void Write(std::string_view saveName, const Json& value);
  /// Null when there is nothing usable, with a warning if there was a file.
  static Json Read(std::string_view saveName);
  static void WarnDefaulted(std::string_view saveName, const std::vector<std::string>& bad);
};

}  // namespace kk
