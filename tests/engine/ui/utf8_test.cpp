#include "engine/ui/text/utf8.h"
#include "support/engine_test.h"

namespace kk::ui {
namespace {

constexpr char32_t X = 0xFFFD;

std::string Hex(std::string_view bytes) {
  std::string hex;
  for (const unsigned char byte : bytes) hex += fmt::format("{:02X} ", byte);
  return hex;
}

TEST(Utf8, TakesEveryCodePointAndRefusesWhatNoEncoderWrites) {
  const std::pair<std::string_view, std::u32string> cases[] = {
      // The first and last code point of each length.
      {"\x7F", U"\x7F"},
      {"\xC2\x80", U"\x80"},
      {"\xDF\xBF", U"\x7FF"},
      {"\xE0\xA0\x80", U"\x800"},
      {"\xEF\xBF\xBF", U"\xFFFF"},
      {"\xF0\x90\x80\x80", U"\x10000"},
      {"\xF4\x8F\xBF\xBF", U"\x10FFFF"},
      // Around the surrogates.
      {"\xED\x9F\xBF", U"\xD7FF"},
      {"\xEE\x80\x80", U"\xE000"},
      // Overlong: '/' and the last code point of each shorter length, in one byte more.
      {"\xC0\xAF", {X, X}},
      {"\xC1\xBF", {X, X}},
      {"\xE0\x80\xAF", {X, X, X}},
      {"\xE0\x9F\xBF", {X, X, X}},
      {"\xF0\x80\x80\xAF", {X, X, X, X}},
      {"\xF0\x8F\xBF\xBF", {X, X, X, X}},
      // Surrogates, which stand for nothing on their own.
      {"\xED\xA0\x80", {X, X, X}},
      {"\xED\xBF\xBF", {X, X, X}},
      // Beyond U+10FFFF, and the leads that could only begin such.
      {"\xF4\x90\x80\x80", {X, X, X, X}},
      {"\xF5\x80\x80\x80", {X, X, X, X}},
      {"\xF8\x88\x80\x80\x80", {X, X, X, X, X}},
      {"\xFF", {X}},
      // Cut short or stray: the byte that shows it is read again.
      {"a\x80\xE5\x85z\xF0", {'a', X, X, 'z', X}},
      {"\xE0"
       "A\xF0\x90"
       "\xC3\xA9",
       {X, 'A', X, 0xE9}},
  };
  for (const auto& [bytes, codes] : cases) EXPECT_EQ(DecodeUtf8(bytes), codes) << Hex(bytes);
}

TEST(Utf8, APrefixCountsARefusedByteAsOneCharacter) {
  EXPECT_EQ(Utf8Prefix("\xC3\xA9\xE2\x82\xAC!", 2), "\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(Utf8Prefix("\xED\xA0\x80!", 2), "\xED\xA0");
  EXPECT_EQ(Utf8Prefix("ab", 5), "ab");
}

}  // namespace
}  // namespace kk::ui
