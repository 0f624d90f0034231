#pragma once

#include <string>
#include <string_view>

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

}  // namespace kk::water_sort
