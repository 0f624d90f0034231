/*
 * Answers which network serves each format, turns the manager's placements into SDK positions, and
 * times app-open ads. All of it reads AdsManager::Instance at the moment of the call, so a changed
 * setting takes effect at the next call, and the manager must exist by then.
 */
#include "services/ads/network_ads_provider.h"

#include <exception>

#include "engine/core/log.h"

namespace kk {
namespace {

using sdk::AdFormat;
using sdk::AdPosition;

// The time between a start-up load or a return to the app and the attempt to show.
constexpr Seconds kAppOpenDelay = 0.5s;

}  // namespace

bool NetworkAdsProvider::Serves(AdFormat format) const {
  switch (format) {
    case AdFormat::Banner: return manager().bannerNetworkType == network_;
    case AdFormat::Rectangle: return manager().rectBannerNetworkType == network_;
    case AdFormat::Interstitial: return manager().interstitialNetworkType == network_;
    case AdFormat::Rewarded: return manager().rewardedNetworkType == network_;
    case AdFormat::AppOpen: return manager().appOpenNetworkType == network_;
  }
  // Reached only by a value outside the enumerators, which no network serves.
  return false;
}

AdPosition NetworkAdsProvider::BannerPosition() {
  return manager().bannerPlacement == AdsManager::BannerPlacement::Top ? AdPosition::Top : AdPosition::Bottom;
}

AdPosition NetworkAdsProvider::RectanglePosition() {
  using enum AdsManager::RectBannerPlacement;
  switch (manager().rectBannerPlacement) {
    case TopLeft: return AdPosition::TopLeft;
    case TopCenter: return AdPosition::Top;
    case TopRight: return AdPosition::TopRight;
    case Center: return AdPosition::Center;
    case BottomLeft: return AdPosition::BottomLeft;
    case BottomCenter: return AdPosition::Bottom;
    case BottomRight: return AdPosition::BottomRight;
    case Custom: return AdPosition::Custom;
  }
  return AdPosition::Top;
}

// Only errors derived from std::exception stop here; anything else thrown passes on to the caller.
void NetworkAdsProvider::Try(std::string_view errorPrefix, const std::function<void()>& job) {
  try {
    job();
  } catch (const std::exception& error) {
    LogFault("{}{}", errorPrefix, error.what());
  }
}

void NetworkAdsProvider::ScheduleStartUpAppOpenAd(bool firstAtStartUp) {
  if (firstAtStartUp) {
    ScheduleAppOpenAd();
  } else {
    manager().OnLoadSceneOnAppOpenCloseOnStart.Clear();
  }
}

void NetworkAdsProvider::ScheduleAppOpenAd() {
  // Whether ads are armed and ready is checked when the delay ends, not now.
  After(kAppOpenDelay, &NetworkAdsProvider::SafelyTryShowAppOpenAd);
}

}  // namespace kk
