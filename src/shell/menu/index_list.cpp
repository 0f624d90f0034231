/*
 * Reads and edits comma-separated lists of indices. Split cuts the text into views into the
 * caller's string, so they hold only while that string lives, and WholeNumber reads each view
 * strictly.
 */
#include "shell/menu/index_list.h"

#include <algorithm>
#include <charconv>

namespace kk::shell::index_list {
namespace {

std::vector<std::string_view> Split(std::string_view list) {
  std::vector<std::string_view> entries;
  for (auto comma = list.find(','); comma != list.npos; comma = list.find(',')) {
    entries.push_back(list.substr(0, comma));
    list.remove_prefix(comma + 1);
  }
  // What follows the last comma counts even when empty: "3,7," gives "3", "7" and "", and an empty
  // list gives one empty entry.
  entries.push_back(list);
  return entries;
}

std::optional<int> WholeNumber(std::string_view entry) {
  int number = 0;
  const char* last = entry.data() + entry.size();
  const auto [end, error] = std::from_chars(entry.data(), last, number);
  // An empty entry fails in from_chars, and "7x" stops before the end, so both give none.
  if (error != std::errc() || end != last) return std::nullopt;
  return number;
}

}  // namespace

std::vector<std::optional<int>> Parse(std::string_view list, int count) {
  std::vector<std::optional<int>> indices;
  for (const std::string_view entry : Split(list)) {
    const auto number = WholeNumber(entry);
    indices.push_back(number && *number >= 0 && *number < count ? number : std::nullopt);
  }
  return indices;
}

bool Contains(std::string_view list, int index) {
  return std::ranges::any_of(Split(list),
                             [index](std::string_view entry) { return WholeNumber(entry) == index; });
}

std::string Without(std::string_view list, int index) {
  std::string rest;
  for (const std::string_view entry : Split(list)) {
    // Entries that are not numbers are kept: taking 3 out of "3,x,7" gives "x,7,".
    if (!entry.empty() && WholeNumber(entry) != index) rest.append(entry).push_back(',');
  }
  return rest;
}

}  // namespace kk::shell::index_list
