#pragma once

#include <string_view>

#include "playtest/driver.h"

/// Ads, as a game's test meets them. What cannot be done throws.
namespace kk {

/// Runs until an interstitial and a rewarded ad are ready. The app must have booted.
void WaitForAds(playtest::Driver& app);

/// Whether a full-screen ad is up. One appears in the frame after it was asked for.
bool AdOnScreen();
/// Waits for a full-screen ad (through a countdown, too) and taps Close at once, so a rewarded one does not
/// pay. When this returns, the game's callback has run and the next ad has loaded.
void CloseAd(playtest::Driver& app);
/// The same, but watches long enough for the reward.
void FinishAd(playtest::Driver& app);

/// While false, no ad loads and none already loaded can be shown. Call it before or after booting.
void SetAdsAvailable(bool available);

/// Replaces the server's remote values with this JSON object: before booting, or as an update that arrives
/// within a little over a second. Ads whose keys are left out stay as shipped.
void SetRemoteConfig(std::string_view json);

}  // namespace kk
