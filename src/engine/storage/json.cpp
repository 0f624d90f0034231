/*
 * Converts between JSON text and `Json` values, and gives checked access to them. When reading,
 * `JsonCodec` keeps a stack of open containers and moves each into its parent as it ends; when
 * writing, it builds the library's document and dumps that. Bad syntax, exceeded limits and wrong
 * types throw `FormatError`. A lookup that finds nothing gives the shared `kNull`, which can
 * itself be looked into, so `json["a"]["b"]` works when "a" is missing.
 */
#include "engine/storage/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace kk {
namespace {

using Document = nlohmann::ordered_json;

// `Has` compares addresses with this one, so a member that is present but null still counts as
// there.
const Json kNull;

}  // namespace

/// Builds values straight from the parser's events, in one pass: the library's own ordered objects search
/// their members on every insert. Also writes values out through the library.
struct JsonCodec {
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
    // Appended past the map's search for each key, which made writing a large object quadratic.
    auto& list =
        static_cast<std::vector<Document::object_t::value_type>&>(*document.get_ptr<Document::object_t*>());
    list.reserve(members.size());
    for (const auto& [key, value] : members) list.emplace_back(key, Encode(value));
    return document;
  }

  // The parser's events.
  bool null() { return Put(Json()); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(int64_t value) { return Put(value); }
  bool number_unsigned(uint64_t value) {
    // Numbers above 2^63 - 1 become doubles and may be rounded: 18446744073709551615 turns into
    // 18446744073709551616.
    return std::in_range<int64_t>(value) ? Put(static_cast<int64_t>(value)) : Put(static_cast<double>(value));
  }
  bool number_float(double value, const std::string&) { return Put(value); }
  bool string(std::string& value) { return Put(std::move(value)); }
  bool binary(std::vector<uint8_t>&) { return Put(Json()); }
  bool start_object(size_t) { return Open(Json::Object()); }
  bool key(std::string& key) {
    key_ = std::move(key);
    return true;
  }
  bool end_object() {
    // Put off until all members are in, so repeats are found in one pass and not by a search on
    // every insert.
    KeepLastOfEachKey(std::get<Json::Object>(open_.back().value_));
    return Close();
  }
  bool start_array(size_t) { return Open(Json::Array()); }
  bool end_array() { return Close(); }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& error) {
    const std::string_view message = error.what();
    // Cuts off the library's bracketed prefix. If there is no bracket, npos + 1 wraps to 0 and the
    // message stays whole.
    throw FormatError(fmt::format("JSON:{}", message.substr(message.find(']') + 1)));
  }

  bool Put(Json value) {
    // Containers are counted as they close, so [1, 2] makes three values.
    if (++values_ > kMaxDocumentValues) {
      throw FormatError(fmt::format("JSON: more than {} values", kMaxDocumentValues));
    }
    if (open_.empty()) {
      root_ = std::move(value);
    } else if (auto* items = std::get_if<Json::Array>(&open_.back().value_)) {
      items->push_back(std::move(value));
    } else {
      std::get<Json::Object>(open_.back().value_).emplace_back(std::move(key_), std::move(value));
    }
    return true;
  }

  bool Open(Json container) {
    // Tested before the push, so 64 open containers are allowed and the 65th throws.
    if (std::ssize(open_) >= kMaxDocumentDepth) throw FormatError("JSON: nested too deeply");
    // Keys inside the new container overwrite `key_`, so its own key waits here until `Close`. One
    // is pushed for arrays and the root too, perhaps empty, to keep both stacks the same height.
    keys_.push_back(std::move(key_));
    open_.push_back(std::move(container));
    return true;
  }

  bool Close() {
    // Taken off the stack before `Put`, which then finds the parent on top, or an empty stack for
    // the root.
    Json done = std::move(open_.back());
    open_.pop_back();
    key_ = std::move(keys_.back());
    keys_.pop_back();
    return Put(std::move(done));
  }

  /// As the library does, a repeated key keeps its first place and its last value.
  static void KeepLastOfEachKey(Json::Object& members) {
    if (members.size() < 2) return;
    // The views point into the keys in `members`, so the first loop may move values but not keys.
    std::unordered_map<std::string_view, size_t> first;
    first.reserve(members.size());
    std::vector<bool> repeated(members.size());
    bool anyRepeated = false;
    for (size_t i = 0; i < members.size(); ++i) {
      const auto [place, isNew] = first.try_emplace(members[i].first, i);
      if (isNew) continue;
      // In {"a": 1, "b": 2, "a": 3} the 3 moves to the first place and the third member is marked,
      // leaving {"a": 3, "b": 2}.
      members[place->second].second = std::move(members[i].second);
      repeated[i] = anyRepeated = true;
    }
    if (!anyRepeated) return;
    size_t kept = 0;
    for (size_t i = 0; i < members.size(); ++i) {
      if (repeated[i]) continue;
      // Moving a member onto itself could empty it.
      if (kept != i) members[kept] = std::move(members[i]);
      ++kept;
    }
    members.resize(kept);
  }

  Json TakeRoot() { return std::move(root_); }

 private:
  Json root_;
  std::vector<Json> open_;
  /// The key under which each open container goes in its parent.
  std::vector<std::string> keys_;
  std::string key_;
  int64_t values_ = 0;
};

Json::Json(float value) {
  // Widened by way of its shortest text, so that 0.1f is written as 0.1.
  const std::string text = fmt::to_string(value);
  double wide = value;
  std::from_chars(text.data(), text.data() + text.size(), wide);
  // The text's value is used only if it narrows to the same float. NaN equals nothing, so it is
  // widened directly.
  value_ = static_cast<float>(wide) == value ? wide : static_cast<double>(value);
}

Json Json::Parse(std::string_view text) {
  if (text.size() > kMaxDocumentBytes) {
    throw FormatError(fmt::format("JSON: the text is over {} MiB", kMaxDocumentBytes >> 20));
  }
  JsonCodec builder;
  // The result can be ignored, since the builder's events either return true or throw.
  Document::sax_parse(text, &builder);
  return builder.TakeRoot();
}

std::optional<Json> Json::TryParse(std::string_view text) {
  try {
    return Parse(text);
  } catch (const FormatError&) {
    return std::nullopt;
  }
}

std::string Json::Dump() const {
  // Bytes that are not valid UTF-8 are replaced, where the library would otherwise throw. The -1
  // keeps everything on one line.
  return JsonCodec::Encode(*this).dump(-1, ' ', false, Document::error_handler_t::replace);
}

template <class T>
const T& Json::Expect(const char* kind) const {
  if (const T* value = std::get_if<T>(&value_)) return *value;
  // Shows at most 40 characters of the value, so a large document does not flood the message.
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
  // Takes 3.0 or 1e3 as whole, while 3.5, NaN and infinity go on to `Expect` and throw. The bound
  // matters because casting a double beyond the range of int64_t is undefined.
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
  // Null reads as an empty list, so a missing member can be looped over. Other kinds throw.
  return IsNull() ? kNone : Expect<Array>("an array");
}

const Json::Object& Json::members() const {
  static const Object kNone;
  return IsNull() ? kNone : Expect<Object>("an object");
}

bool Json::Has(std::string_view key) const { return &(*this)[key] != &kNull; }

const Json& Json::operator[](std::string_view key) const {
  // A linear search, as members are kept in document order.
  const auto member = std::ranges::find(members(), key, &Member::first);
  return member == members().end() ? kNull : member->second;
}

const Json& Json::operator[](size_t index) const { return index < items().size() ? items()[index] : kNull; }

Json& Json::Set(std::string_view key, Json value) {
  if (IsNull()) value_ = Object();
  // Also throws `FormatError` if this is not an object, so the `std::get` below cannot fail. An
  // index stays valid when `emplace_back` moves the storage, and equals the old size for a new
  // key.
  const auto index = std::ranges::find(members(), key, &Member::first) - members().begin();
  Object& object = std::get<Object>(value_);
  if (index == std::ssize(object)) object.emplace_back(key, Json());
  object[index].second = std::move(value);
  return *this;
}

Json& Json::Add(Json item) {
  if (IsNull()) value_ = Array();
  // Called only for its check: `std::get` alone would throw another type than `FormatError`.
  Expect<Array>("an array");
  std::get<Array>(value_).push_back(std::move(item));
  return *this;
}

// Strict about form: 1 and 1.0 are held as different types and differ, and so do objects whose
// members are in another order.
bool Json::operator==(const Json& other) const { return value_ == other.value_; }

}  // namespace kk
