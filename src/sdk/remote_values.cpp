/*
 * Reads stored texts as numbers or switches, and compares two sets of them. Number and Bool return
 * none for a missing key, and also for a text they cannot parse, after logging it. A caller's
 * `value_or` therefore covers both cases.
 */
#include "sdk/remote_values.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/log.h"

namespace kk::sdk {
namespace {

constexpr std::string_view kTrueTexts[] = {"1", "true", "t", "yes", "y", "on"};
constexpr std::string_view kFalseTexts[] = {"0", "false", "f", "no", "n", "off", ""};

// The `nullopt_t` result converts to either optional, so both readers can log and return in one
// statement.
std::nullopt_t Malformed(std::string_view key, std::string_view text, std::string_view expected) {
  LogError("Remote Config: \"{}\" is ignored, because \"{}\" is not {}", key, text, expected);
  return std::nullopt;
}

}  // namespace

std::string RemoteValues::Text(std::string_view key) const {
  const auto found = texts_.find(key);
  return found == texts_.end() ? std::string() : found->second;
}

std::optional<std::int64_t> RemoteValues::Number(std::string_view key) const {
  if (!Has(key)) return std::nullopt;
  const std::string text = Text(key);
  const char* const end = text.data() + text.size();
  std::int64_t number = 0;
  // A number must fill the whole text: "12abc" parses as 12 but stops before `end`, and is
  // refused. So are an empty text, a leading space or plus sign, and a value beyond 64 bits.
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end) return Malformed(key, text, "a whole number");
  return number;
}

std::optional<bool> RemoteValues::Bool(std::string_view key) const {
  if (!Has(key)) return std::nullopt;
  std::string text = Text(key);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (std::ranges::count(kTrueTexts, text)) return true;
  if (std::ranges::count(kFalseTexts, text)) return false;
  // `text` is in lower case by now, so the original is read again for the log.
  return Malformed(key, Text(key), "a boolean");
}

// Added and changed keys come first, then removed ones, each group in key order. No key appears
// twice, because the second loop takes only keys that are absent here.
std::vector<std::string> RemoteValues::KeysChangedSince(const RemoteValues& earlier) const {
  std::vector<std::string> keys;
  for (const auto& [key, text] : texts_) {
    if (!earlier.Has(key) || earlier.Text(key) != text) keys.push_back(key);
  }
  for (const auto& [key, text] : earlier.texts_) {
    if (!Has(key)) keys.push_back(key);
  }
  return keys;
}

}  // namespace kk::sdk
