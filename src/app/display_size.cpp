#include "app/display_size.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace kk {
namespace {

constexpr int kShortestSide = 16;
constexpr int kLongestSide = 8192;

bool ReadSide(std::string_view text, int& side) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
  return error == std::errc() && end == text.data() + text.size() && side >= kShortestSide &&
         side <= kLongestSide;
}

}  // namespace

IVec2 ParseDisplaySize(std::string_view text) {
  const std::size_t cross = text.find('x');
  IVec2 size;
  if (cross != text.npos && ReadSide(text.substr(0, cross), size.x) &&
      ReadSide(text.substr(cross + 1), size.y)) {
    return size;
  }
  throw std::invalid_argument(fmt::format("\"{}\" is not a size such as 540x960, with sides from {} to {}",
                                          text, kShortestSide, kLongestSide));
}

}  // namespace kk
