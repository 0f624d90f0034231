#include "engine/ui/text/utf8.h"

#include <bit>

namespace kk::ui {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Reads the character at `at` and moves past it. A sequence that is cut short, overlong, a surrogate or
/// beyond U+10FFFF gives one replacement for the bytes read up to the one that shows it, which is read again.
char32_t Next(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  // The lead decides the range of the second byte, which rules out every form that is too long or too large.
  unsigned char low = 0x80, high = 0xBF;
  if (lead < 0xC2 || lead > 0xF4) return kReplacement;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i, low = 0x80, high = 0xBF) {
    if (at == text.size()) return kReplacement;
    const auto next = static_cast<unsigned char>(text[at]);
    if (next < low || next > high) return kReplacement;
    code = code << 6 | (next & 0x3F);
    ++at;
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
