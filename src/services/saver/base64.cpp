/*
 * Converts bytes to Base64 text and back by shifting them through a small bit buffer, where count
 * is the number of bits not yet written out.
 */
#include "services/saver/base64.h"

namespace kk {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kDigitBits = 6;
constexpr int kByteBits = 8;
constexpr std::size_t kGroup = 4;
constexpr int kMostPadding = 2;

}  // namespace

std::string ToBase64(std::string_view bytes) {
  std::string text;
  unsigned bits = 0;
  int count = 0;
  for (const unsigned char byte : bytes) {
    bits = bits << kByteBits | byte;
    for (count += kByteBits; count >= kDigitBits; count -= kDigitBits) {
      // The modulo keeps the low six bits. For "M" (77), 77 >> 2 gives 19, "T", and two bits
      // remain.
      text += kAlphabet[(bits >> (count - kDigitBits)) % kAlphabet.size()];
    }
  }
  // Those two bits, 01, are shifted to 16, "Q", and padding makes "TQ==".
  if (count > 0) text += kAlphabet[(bits << (kDigitBits - count)) % kAlphabet.size()];
  while (text.size() % kGroup != 0) text += '=';
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  if (text.size() % kGroup != 0) return std::nullopt;
  // A third '=' stays in the text and fails the alphabet lookup.
  for (int i = 0; i < kMostPadding && text.ends_with('='); ++i) text.remove_suffix(1);

  std::string bytes;
  unsigned bits = 0;
  int count = 0;
  for (const char digit : text) {
    const std::size_t value = kAlphabet.find(digit);
    if (value == std::string_view::npos) return std::nullopt;
    bits = bits << kDigitBits | static_cast<unsigned>(value);
    count += kDigitBits;
    if (count >= kByteBits) {
      count -= kByteBits;
      // The cast keeps the low eight bits; leftover bits at the end are dropped.
      bytes += static_cast<char>(bits >> count);
    }
  }
  return bytes;
}

}  // namespace kk
