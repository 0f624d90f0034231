/*
 * Splits the text at its first "x" and accepts it only if both halves parse whole and lie from 16
 * to 8192.
 */
#include "app/display_size.h"

#include <fmt/format.h>

#include <stdexcept>

#include "app/parse_number.h"

namespace kk {
namespace {

constexpr int kShortestSide = 16;
constexpr int kLongestSide = 8192;

std::optional<int> ReadSide(std::string_view text) {
  const std::optional<int> side = ParseNumber<int>(text);
  // An empty optional compares less than any number, so unparsed text fails the first test.
  return side >= kShortestSide && side <= kLongestSide ? side : std::nullopt;
}

}  // namespace

IVec2 ParseDisplaySize(std::string_view text) {
  const std::size_t cross = text.find('x');
  const std::optional<int> width = ReadSide(text.substr(0, cross));
  // Without an "x" the height stays none, so "540" is refused.
  const std::optional<int> height = cross == text.npos ? std::nullopt : ReadSide(text.substr(cross + 1));
  if (width && height) return {*width, *height};
  throw std::invalid_argument(fmt::format("\"{}\" is not a size such as 540x960, with sides from {} to {}",
                                          text, kShortestSide, kLongestSide));
}

}  // namespace kk
