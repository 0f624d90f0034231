#pragma once

#include <functional>
#include <string_view>

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/timing.h"
#include "engine/math/color.h"
#include "sdk/direct_ads.h"

/// What the stand-ins put on the screen. All of it lies above the game and survives scene loads.
namespace kk::sdk {

// The names of the root nodes.
inline constexpr std::string_view kAdCardName = "Test ad";
inline constexpr std::string_view kBannerCardName = "Test banner";
inline constexpr std::string_view kRectangleCardName = "Test rectangle";
inline constexpr std::string_view kConsentFormName = "Consent form";

/// How long a rewarded ad has to be watched.
inline constexpr Seconds kRewardTime{2};

struct AdCardEvents {
  std::function<void()> clicked;
  std::function<void()> rewarded;
  std::function<void()> closed;
};

/// A full-screen ad with a "Close" button. While it is up the game has no input, no time and no focus.
void ShowAdCard(AdFormat format, AdCardEvents events);
bool AdCardOnScreen();
/// Whether an ad or the consent form is up.
bool ScreenIsTaken();

Ref<Node> MakeBannerCard(const BannerLayout& layout, Color background, std::function<void()> clicked);

/// Holds the game like an ad, until "Allow" or "Refuse" is pressed.
void ShowConsentForm(std::function<void(bool allowed)> done);

}  // namespace kk::sdk
