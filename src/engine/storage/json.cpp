#include "engine/storage/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace kk {
namespace {

using Document = nlohmann::ordered_json;

const Json kNull;

}  // namespace

/// Converts to and from the library's values.
struct JsonCodec {
  static Json Decode(const Document& document) {
    if (document.is_boolean()) return document.get<bool>();
    if (document.is_number_unsigned() && !std::in_range<int64_t>(document.get<uint64_t>())) {
      return document.get<double>();
    }
    if (document.is_number_integer()) return document.get<int64_t>();
    if (document.is_number()) return document.get<double>();
    if (document.is_string()) return document.get<std::string>();
    if (document.is_array()) {
      Json::Array items;
      for (const Document& item : document) items.push_back(Decode(item));
      return items;
    }
    if (document.is_object()) {
      Json::Object members;
      for (const auto& [key, value] : document.items()) members.emplace_back(key, Decode(value));
      return members;
    }
    return {};
  }

  static Document Encode(const Json& json) { return std::visit(JsonCodec(), json.value_); }

  Document operator()(std::monostate) const { return nullptr; }
  Document operator()(const auto& scalar) const { return scalar; }
  Document operator()(const Json::Array& items) const {
    Document document = Document::array();
    for (const Json& item : items) document.push_back(Encode(item));
    return document;
  }
  Document operator()(const Json::Object& members) const {
    Document document = Document::object();
    for (const auto& [key, value] : members) document[key] = Encode(value);
    return document;
  }
};

Json::Json(float value) {
  // Widened by way of its shortest text, so that 0.1f is written as 0.1.
  const std::string text = fmt::to_string(value);
  double wide = value;
  std::from_chars(text.data(), text.data() + text.size(), wide);
  value_ = static_cast<float>(wide) == value ? wide : static_cast<double>(value);
}

Json Json::Parse(std::string_view text) {
  const auto limitDepth = [](int depth, Document::parse_event_t, Document&) {
    if (depth > kMaxDocumentDepth) throw FormatError("JSON: nested too deeply");
    return true;
  };
  try {
    return JsonCodec::Decode(Document::parse(text, limitDepth));
  } catch (const Document::exception& error) {
    const std::string_view message = error.what();
    throw FormatError(fmt::format("JSON:{}", message.substr(message.find(']') + 1)));
  }
}

std::optional<Json> Json::TryParse(std::string_view text) {
  try {
    return Parse(text);
  } catch (const FormatError&) {
    return std::nullopt;
  }
}

std::string Json::Dump() const {
  return JsonCodec::Encode(*this).dump(-1, ' ', false, Document::error_handler_t::replace);
}

template <class T>
const T& Json::Expect(const char* kind) const {
  if (const T* value = std::get_if<T>(&value_)) return *value;
  throw FormatError(fmt::format("JSON: expected {}, found {:.40}", kind, Dump()));
}

bool Json::AsBool() const { return Expect<bool>("true or false"); }

int Json::AsInt() const {
  const int64_t number = AsInt64();
  if (!std::in_range<int>(number)) throw FormatError(fmt::format("JSON: {} is too large", number));
  return static_cast<int>(number);
}

int64_t Json::AsInt64() const {
  const double* real = std::get_if<double>(&value_);
  if (real && *real == std::trunc(*real) && std::abs(*real) < 0x1p63) {
    return static_cast<int64_t>(*real);
  }
  return Expect<int64_t>("a whole number");
}

double Json::AsDouble() const {
  return Is<int64_t>() ? static_cast<double>(AsInt64()) : Expect<double>("a number");
}

const std::string& Json::AsString() const { return Expect<std::string>("a text"); }

const Json::Array& Json::items() const {
  static const Array kNone;
  return IsNull() ? kNone : Expect<Array>("an array");
}

const Json::Object& Json::members() const {
  static const Object kNone;
  return IsNull() ? kNone : Expect<Object>("an object");
}

bool Json::Has(std::string_view key) const { return &(*this)[key] != &kNull; }

const Json& Json::operator[](std::string_view key) const {
  const auto member = std::ranges::find(members(), key, &Member::first);
  return member == members().end() ? kNull : member->second;
}

const Json& Json::operator[](size_t index) const { return index < items().size() ? items()[index] : kNull; }

Json& Json::Set(std::string_view key, Json value) {
  if (IsNull()) value_ = Object();
  const auto index = std::ranges::find(members(), key, &Member::first) - members().begin();
  Object& object = std::get<Object>(value_);
  if (index == std::ssize(object)) object.emplace_back(key, Json());
  object[index].second = std::move(value);
  return *this;
}

Json& Json::Add(Json item) {
  if (IsNull()) value_ = Array();
  Expect<Array>("an array");
  std::get<Array>(value_).push_back(std::move(item));
  return *this;
}

bool Json::operator==(const Json& other) const { return value_ == other.value_; }

}  // namespace kk
