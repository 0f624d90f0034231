#pragma once

#include <optional>
#include <string>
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

/// Like ReadJson, for saved text that may be anything: a value of another kind keeps the field's present
/// value instead of throwing, and its place ("Coins", "BoxSaving[3].ColorValue") is added to `bad`, an
/// empty place for the value as a whole. An item of a list that is of another kind as a whole is left out;
/// one with a bad field keeps its good ones. An optional whose value is of another kind stays empty.
template <class T>
void ReadJsonKeeping(const Json& json, T& value, std::vector<std::string>& bad,
                     const std::string& place = {}) {
  if (json.IsNull()) return;
  // Whether the value at `place` itself, rather than something inside it, was of another kind.
  const auto wholeIsBad = [&bad, &place](size_t before) {
    return bad.size() > before && bad.back() == place;
  };
  if constexpr (std::is_same_v<T, Json>) {
    value = json;
  } else if constexpr (detail::kIsA<T, std::optional>) {
    typename T::value_type inner = value.value_or(typename T::value_type{});
    const size_t before = bad.size();
    ReadJsonKeeping(json, inner, bad, place);
    if (!wholeIsBad(before)) value = std::move(inner);
  } else if constexpr (detail::kIsA<T, std::vector>) {
    if (!json.IsArray()) return bad.push_back(place);
    value.clear();
    for (size_t i = 0; i < json.items().size(); ++i) {
      typename T::value_type element{};
      const std::string at = place + '[' + std::to_string(i) + ']';
      const size_t before = bad.size();
      ReadJsonKeeping(json.items()[i], element, bad, at);
      if (bad.size() == before || bad.back() != at) value.push_back(std::move(element));
    }
  } else if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string>) {
    if (!json.IsObject()) return bad.push_back(place);
    value.Fields([&](const char* name, auto& field) {
      ReadJsonKeeping(json[name], field, bad, place.empty() ? std::string(name) : place + '.' + name);
    });
  } else {
    try {
      ReadJson(json, value);
    } catch (const FormatError&) {
      bad.push_back(place);
    }
  }
}

/// The places that ReadJsonKeeping found bad, for a warning: "Coins, BoxSaving[3].ColorValue and 2 more".
inline std::string NamePlaces(const std::vector<std::string>& bad, size_t most = 5) {
  std::string named;
  for (size_t i = 0; i < bad.size() && i < most; ++i)
    named += (i ? ", " : "") + (bad[i].empty() ? "the whole" : bad[i]);
  if (bad.size() > most) named += " and " + std::to_string(bad.size() - most) + " more";
  return named;
}

/// A default `T` with `json` read over it.
template <class T>
T FromJson(const Json& json) {
  T value{};
  ReadJson(json, value);
  return value;
}

}  // namespace kk
