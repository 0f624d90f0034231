#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/storage/format_error.h"

namespace kk {

/// A JSON value. To read and write whole structs, see json_record.h.
///
///     const Json level = Json::Parse(assets::Read("tubes/level.json"));
///     for (const Json& tube : level["tubes"].items()) AddTube(tube["size"].AsInt());
///     std::string text = Json().Set("score", 12).Set("name", "Ada").Dump();
///
/// A missing member or item reads as null. Reading a value as a kind it is not throws
/// `FormatError`.
class Json {
 public:
  using Array = std::vector<Json>;
  using Member = std::pair<std::string, Json>;
  /// Members keep the order in which they were set or read.
  using Object = std::vector<Member>;

  Json() = default;
  Json(bool value) : value_(value) {}
  Json(std::integral auto value) : value_(static_cast<int64_t>(value)) {}
  Json(float value);
  Json(double value) : value_(value) {}
  Json(const char* value) : value_(std::string(value)) {}
  Json(std::string_view value) : value_(std::string(value)) {}
  Json(std::string value) : value_(std::move(value)) {}
  Json(Array value) : value_(std::move(value)) {}
  Json(Object value) : value_(std::move(value)) {}

  /// Throws `FormatError`, saying where the text goes wrong.
  static Json Parse(std::string_view text);
  static std::optional<Json> TryParse(std::string_view text);
  /// Compact text. Floats read back exactly.
  std::string Dump() const;

  bool IsNull() const { return Is<std::monostate>(); }
  bool IsString() const { return Is<std::string>(); }
  bool IsArray() const { return Is<Array>(); }
  bool IsObject() const { return Is<Object>(); }

  bool AsBool() const;
  /// The number must be whole and in range.
  int AsInt() const;
  int64_t AsInt64() const;
  float AsFloat() const { return static_cast<float>(AsDouble()); }
  double AsDouble() const;
  const std::string& AsString() const;
  /// Null has no items and no members.
  const Array& items() const;
  const Object& members() const;

  bool Has(std::string_view key) const;
  const Json& operator[](std::string_view key) const;
  const Json& operator[](size_t index) const;

  /// Adds or replaces a member; null becomes an object. Returns this value.
  Json& Set(std::string_view key, Json value);
  /// Appends an item; null becomes an array. Returns this value.
  Json& Add(Json item);

  bool operator==(const Json& other) const;

 private:
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(value_);
  }
  template <class T>
  const T& Expect(const char* kind) const;

  friend struct JsonCodec;

  std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> value_;
};

}  // namespace kk
