#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The comma-separated lists of game indices in which favourites and recents are stored.
namespace kk::shell::index_list {

/// One element per entry: its index, or none unless it is a whole number in [0, count). The empty entry after
/// a final comma is an entry too.
std::vector<std::optional<int>> Parse(std::string_view list, int count);

bool Contains(std::string_view list, int index);

/// `list` without `index`, with a comma after each entry: the form of the favourites.
std::string Without(std::string_view list, int index);

}  // namespace kk::shell::index_list
