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
    if (rootData.*flag) return RemoteSwitches().*flag;
  }
  return false;
}

void DisplayAds::OnFrame() {
  if (!startTimeAgain_ || !IsSwitchedOn()) return;
  if (remainingTime_ > 0) {
    remainingTime_ -= timing::Delta();
    return;
  }
  Log("Show Ad");
  startTimeAgain_ = false;
  OpenAdCountdown();
  remainingTime_ = adDisplayTime.count();
  After(kRestAfterOpening, [this] { startTimeAgain_ = true; });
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
