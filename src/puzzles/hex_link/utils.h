#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/math/vector.h"
#include "engine/render/bitmap.h"
#include "engine/ui/pointer.h"

namespace kk::ui {
class ScrollView;
}

namespace kk::hex_link {

/// Small shared pieces of the game: time, the writable folder, numbers that never repeat, directions,
/// and pictures and texts written to files.
struct utils {
  /// The seed of the last number handed out.
  static inline int& randomSend = PerRun(0);

  /// Whole seconds since 1970 by the calendar.
  static std::int64_t CurrentSeconds();
  /// Starts a new stream of numbers; none of the earlier ones counts as handed out any more.
  static void setRandomSeed(int send);
  /// A number in [23, 16777215) that this stream has not handed out before.
  static int getRandomBySeed();
  /// The unit vector at that angle, in degrees.
  static Vec2 xAxleDTV(float degree);
  /// Where the game may write files: on a phone the app's data folder itself, elsewhere the data folder
  /// followed by `abPath` ("/Shots"), or by "/CacheData" when none is named; always inside it.
  static std::filesystem::path GetWritablePath(const std::string& abPath = "");
  /// That part of the screen as every camera draws it now.
  static Bitmap CaptureScreenshot(PixelRect rect);
  /// Replaces the file with the picture as a JPEG; false when it cannot be written.
  static bool SaveTexture(const std::filesystem::path& filePath, const Bitmap& tex);
  /// Replaces the file with the text; false when it cannot be written.
  static bool SaveTxt(const std::filesystem::path& filePath, const std::string& src);

 private:
  static inline std::optional<Rng>& nowRand = PerRun<std::optional<Rng>>();
  static inline std::map<int, bool>& alreadyUse = PerRun<std::map<int, bool>>();
};

/// A dictionary kept as two lists, of its keys and of its values, so that a record can carry it.
template <class Key, class Value>
class SerializableDictionary : public std::map<Key, Value> {
 public:
  std::vector<Key> keys;
  std::vector<Value> values;

  /// Fills the lists from the dictionary, in its order.
  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [key, value] : *this) {
      keys.push_back(key);
      values.push_back(value);
    }
  }
  /// Fills the dictionary from the lists; lists of unequal lengths are refused.
  void OnAfterDeserialize() {
    this->clear();
    if (keys.size() != values.size())
      throw std::runtime_error(
          fmt::format("there are {} keys and {} values after deserialization. Make sure that both key and "
                      "value types are "
                      "serializable.",
                      keys.size(), values.size()));
    for (size_t i = 0; i < keys.size(); ++i) this->emplace(keys[i], values[i]);
  }

  void Fields(auto&& field) {
    field("keys", keys);
    field("values", values);
  }
};

using DictionaryStrInt = SerializableDictionary<std::string, int>;

/// Hands a node's press, release and click on to events that its builder wires.
class InheritClickEventTrigger final : public Component, public ui::PressListener {
 public:
  Event<> onPointDown, onPointUp, onClick;
  /// Off, it hears nothing, and presses go on to what lies under it.
  bool interactable = true;

 private:
  void OnPointerDown(const ui::PointerEvent&) override { onPointDown(); }
  void OnPointerUp(const ui::PointerEvent&) override { onPointUp(); }
  void OnPointerClick(const ui::PointerEvent&) override { onClick(); }
  bool hearsPresses() const override { return interactable && enabled(); }
};

/// A long list in a scroll view that keeps only the rows that fit the view, moves them as the list
/// scrolls, and asks for the contents of each row that comes into view.
///
///   auto& list = ui::AddScrollView(page, "Scores").Size(800, 600).node().With<ListView>(Row());
///   list.Init(0, scores.size(), [&](Node& row, int index) { ... });
class ListView final : public Component {
 public:
  using OnItemShow = std::function<void(Node& row, int index)>;

  /// The row, built once for each row that fits the view.
  Template child;
  OnItemShow onItemShow;
  int maxNum = 0;
  /// The first and last index that are shown now, and where the list was told to start.
  int minAllShowIndex = 0, maxAllShowIndex = -1, startIndex = 0;
  std::vector<Ref<Node>> childs;
  Ref<ui::ScrollView> sr;
  /// The height of a row, of the view, and of all rows.
  float childSize = 0, viewSize = 0, totalSize = 0;

  explicit ListView(Template row) : child(std::move(row)) {}

  /// Shows `dataNum` rows from `startIndex` at the top.
  void Init(int startIndex, int dataNum, OnItemShow onItemShow);
  /// Another number of rows, keeping the place.
  void ResetNum(int maxNum);
  /// Asks again for every shown row, or for one index only.
  void RefreshView(int index = -1);
  /// Removes every row.
  void Clear();

 private:
  void OnCreate() override;
  void OnScroll();
  /// The pixels between the list's top and the view's.
  float TopOffset() const;
  void Place(int first);
};

}  // namespace kk::hex_link
