#include "engine/ui/text/utf8.h"

#include <bit>

namespace kk::ui {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Reads the character at `at` and moves past it.
char32_t Next(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return kReplacement;
  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if (at == text.size() || (text[at] & 0xC0) != 0x80) return kReplacement;
    code = code << 6 | (text[at++] & 0x3F);
  }
  return code;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string codes;
  for (size_t at = 0; at < text.size();) codes += Next(text, at);
  return codes;
}

std::string_view Utf8Prefix(std::string_view text, size_t count) {
  size_t end = 0;
  for (; count > 0 && end < text.size(); --count) Next(text, end);
  return text.substr(0, end);
}

}  // namespace kk::ui
