/*
 * Opens the shared ad countdown at intervals, and ties a banner holder's visibility to a
 * component. The timer runs only while the scene's remote switch is on, and keeps its remaining
 * time while it is off.
 */
#include "shell/ads/display_ads.h"

#include "engine/core/node.h"
#include "shell/ads/ad_pacing.h"

namespace kk::shell {
namespace {

constexpr Seconds kRestAfterOpening = 2s;
constexpr bool Root::*kTimedSwitches[] = {&Root::boobaWaterAd, &Root::gamePadAd, &Root::balloonThrowAd,
                                          &Root::breadAd,      &Root::eatingAd,  &Root::adQuillfen,
                                          &Root::waterMelonAd};

}  // namespace

bool DisplayAds::IsSwitchedOn() const {
  for (const auto flag : kTimedSwitches) {
    // The first set flag decides, even when its remote value is false. A switch outside the table,
    // such as `bubbleWrapAd`, never starts the timer.
    if (rootData.*flag) return RemoteSwitches().*flag;
  }
  return false;
}

void DisplayAds::OnFrame() {
  if (!_startTimeAgain || !IsSwitchedOn()) return;
  if (_remainingTime > 0) {
    _remainingTime -= timing::Delta();
    return;
  }
  Log("Show Ad");
  // Stops the timer for the two-second rest, so a 45-second interval gives an ad about every 47
  // seconds.
  _startTimeAgain = false;
  OpenAdCountdown();
  _remainingTime = adDisplayTime.count();
  After(kRestAfterOpening, [this] { _startTimeAgain = true; });
}

void RectBannerHandler::OnEnable() {
  Log("MyLog:ShowRectBanner");
  rectBanner->SetActive(true);
}

void RectBannerHandler::OnDisable() {
  if (rectBanner) rectBanner->SetActive(false);
  Log("MyLog:HideRectBanner");
}

}  // namespace kk::shell
