#pragma once

#include <optional>
#include <type_traits>

#include "engine/storage/json.h"

/// Reads and writes structs as JSON. A struct takes part by naming its fields once:
///
///     struct Inventory {
///       int coins = 100;
///       std::vector<int> skins;
///
///       void Fields(auto&& field) {
///         field("coins", coins);
///         field("skins", skins);
///       }
///     };
///
///     std::string text = ToJson(inventory).Dump();
///     auto loaded = FromJson<Inventory>(Json::Parse(text));
///
/// A field may be a bool, number, enum (written as its number), string, `Json`, another such
/// struct, or a vector or optional of any of them.
namespace kk {
namespace detail {

template <class T, template <class...> class Wrapper>
inline constexpr bool kIsA = false;
template <template <class...> class Wrapper, class... Args>
inline constexpr bool kIsA<Wrapper<Args...>, Wrapper> = true;

}  // namespace detail

template <class T>
Json ToJson(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<int64_t>(value);
  } else if constexpr (detail::kIsA<T, std::optional>) {
    return value ? ToJson(*value) : Json();
  } else if constexpr (detail::kIsA<T, std::vector>) {
    Json::Array items;
    for (const typename T::value_type& item : value) items.push_back(ToJson(item));
    return items;
  } else if constexpr (std::is_convertible_v<T, Json>) {
    return value;
  } else {
    Json::Object members;
    // `Fields` serves reading too, so it cannot be const; nothing is changed here.
    const_cast<T&>(value).Fields(
        [&](const char* name, const auto& field) { members.emplace_back(name, ToJson(field)); });
    return members;
  }
}

/// Reads `json` over `value`. What is missing or null keeps its present value, and members that
/// the struct lacks are ignored. Throws `FormatError`, naming the field, on a value of another kind.
template <class T>
void ReadJson(const Json& json, T& value) {
  if (json.IsNull()) return;
  if constexpr (std::is_same_v<T, Json>) {
    value = json;
  } else if constexpr (std::is_same_v<T, bool>) {
    value = json.AsBool();
  } else if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>) {
    value = static_cast<T>(json.AsInt());
  } else if constexpr (std::is_same_v<T, int64_t>) {
    value = json.AsInt64();
  } else if constexpr (std::is_floating_point_v<T>) {
    value = static_cast<T>(json.AsDouble());
  } else if constexpr (std::is_same_v<T, std::string>) {
    value = json.AsString();
  } else if constexpr (detail::kIsA<T, std::optional>) {
    ReadJson(json, value.emplace());
  } else if constexpr (detail::kIsA<T, std::vector>) {
    value.clear();
    for (const Json& item : json.items()) {
      typename T::value_type element{};
      ReadJson(item, element);
      value.push_back(std::move(element));
    }
  } else {
    value.Fields([&](const char* name, auto& field) {
      try {
        ReadJson(json[name], field);
      } catch (const FormatError& error) {
        throw FormatError(std::string(error.what()) + ", in \"" + name + '"');
      }
    });
  }
}

/// A default `T` with `json` read over it.
template <class T>
T FromJson(const Json& json) {
  T value{};
  ReadJson(json, value);
  return value;
}

}  // namespace kk
