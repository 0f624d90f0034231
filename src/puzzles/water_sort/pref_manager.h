#pragma once

#include <string>
#include <string_view>

#include "engine/core/per_run.h"
#include "engine/storage/store.h"

namespace kk::water_sort {

/// The game's way to the key-value store, which all games share.
struct PrefManager {
  static void SetInt(std::string_view key, int value) { store::SetInt(key, value); }
  static int GetInt(std::string_view key, int fallback = 0) { return store::GetInt(key, fallback); }
  static void SetString(std::string_view key, std::string_view value) { store::SetString(key, value); }
  static std::string GetString(std::string_view key, std::string_view fallback = {}) {
    return store::GetString(key, fallback);
  }
  static bool HasKey(std::string_view key) { return store::Has(key); }
  /// Stored as 1 or 0; anything else reads as false.
  static bool GetBool(std::string_view key, bool fallback = false) {
    return GetInt(key, fallback ? 1 : 0) == 1;
  }
  static void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
  /// Every key of every game.
  static void Clear() { store::DeleteAll(); }
};

/// Coins and gems mirrored in the store under keys that another game shares ("coins"). Read from the store
/// on first use in a run; each setting is written at once. The game's own balance is the inventory's.
class GameDataWaterSort {
 public:
  static constexpr char CoinPrefName[] = "coins";
  static constexpr char GemPrefName[] = "Gems";

  static int Coins() { return Loaded().coins; }
  static int Gems() { return Loaded().gems; }
  static void SetCoins(int value) {
    Loaded().coins = value;
    store::SetInt(CoinPrefName, value);
  }
  static void SetGems(int value) {
    Loaded().gems = value;
    store::SetInt(GemPrefName, value);
  }

 private:
  struct Values {
    bool read = false;
    int coins = 0, gems = 0;
  };
  static Values& Loaded() {
    Values& values = values_;
    if (!values.read) values = {true, store::GetInt(CoinPrefName, 0), store::GetInt(GemPrefName, 0)};
    return values;
  }

  static inline Values& values_ = PerRun<Values>();
};

}  // namespace kk::water_sort
