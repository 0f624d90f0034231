/*
 * Names the ad formats and screen positions, and turns each value into text through a table
 * lookup.
 */
#pragma once

#include <string_view>

namespace kk::sdk {

enum class AdFormat { Banner, Rectangle, Interstitial, Rewarded, AppOpen };

/// Where a banner or rectangle sits on the screen.
enum class AdPosition { TopLeft, Top, TopRight, Center, BottomLeft, Bottom, BottomRight, Custom };

constexpr std::string_view Name(AdFormat format) {
  constexpr std::string_view kNames[] = {"banner", "rectangle", "interstitial", "rewarded", "app-open"};
  // The enum's value is the index, so the names must keep the enum's order: `AppOpen` is 4 and
  // gives "app-open".
  return kNames[static_cast<int>(format)];
}

constexpr std::string_view Name(AdPosition position) {
  constexpr std::string_view kNames[] = {"TopLeft",    "Top",    "TopRight",    "Center",
                                         "BottomLeft", "Bottom", "BottomRight", "Custom"};
  return kNames[static_cast<int>(position)];
}

}  // namespace kk::sdk
