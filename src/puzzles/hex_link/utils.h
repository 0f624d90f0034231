#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/math/vector.h"

namespace kk::hex_link {

/// Small shared pieces of the game: time, numbers that never repeat, and directions.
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

}  // namespace kk::hex_link
