#pragma once

#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "sdk/mediated_ads.h"
#include "services/ads/backoff.h"
#include "services/ads/network_ads_provider.h"

namespace kk {

/// The provider over `sdk::MediatedAds`. It has no static interstitial. A format that is not routed to it
/// when the network comes up is never set up.
class MaxAdsProvider final : public NetworkAdsProvider {
 public:
  MaxAdsProvider() : NetworkAdsProvider(AdsManager::NetworkType::Applovin) {}

  std::string_view providerName() const override { return "MaxAdsProvider"; }

  // Start-up and banners: max_ads_provider.cpp
  void Initialize() override;
  void LoadBannerAD() override;
  bool ShowBannerAd(const AdCallbacks& callbacks) override;
  bool CheckBannerIsAvailable() const override;
  void HideBanner() override;
  void ShowHideBanner() override;
  void DestroyBanner() override;
  void LoadRectBanner() override;
  void ShowRectBanner() override;
  void HideRectBanner() override;

  // Full-screen ads: max_full_screen.cpp
  void LoadInterstitialAD() override { Load(interstitial_.format); }
  void LoadRewardedAD() override { Load(rewarded_.format); }
  void LoadAppOpenAD() override { Load(sdk::AdFormat::AppOpen); }
  bool CheckInterstitialIsAvailable() const override { return IsReady(interstitial_.format); }
  bool CheckStaticInterstitialIsAvailable() const override { return false; }
  bool CheckRewardIsAvailable() const override { return IsReady(rewarded_.format); }
  bool ShowInterstitialAd(const AdCallbacks& callbacks) override;
  bool ShowStaticInterstitialAd(const AdCallbacks& callbacks) override;
  bool ShowRewardedAd(const AdCallbacks& callbacks) override;
  void SafelyTryShowAppOpenAd() override;
  void ShowAppOpenIfReady();

 private:
  /// The interstitial or the rewarded ad.
  struct Slot {
    sdk::AdFormat format;
    std::string_view label;  ///< How the log calls it.
    AdCallbacks callbacks = {};
    Backoff retry = {};
  };

  static constexpr std::string_view kCallbackError = "[MAX LoadCallback] Exception: ";

  void OnFocus(bool focused) override;

  static sdk::ViewPosition BannerViewPosition();
  static sdk::ViewPosition RectangleViewPosition();
  void OnInitialized();
  void SetUpBanner();
  static const std::string& UnitId(sdk::AdFormat format);
  /// Handlers that log `paidLine` (if any) and the data of each impression, and report its revenue.
  sdk::MediationEvents RevenueEvents(std::string_view dataLabel, std::string_view paidLine = {});
  std::function<void()> LogLine(std::string_view line);

  void SetUpInterstitial();
  void SetUpRewarded();
  void SetUpAppOpen();
  /// Adds the handlers for loading and retrying to `events`, subscribes, and makes the first load.
  void SetUp(Slot& slot, sdk::MediationEvents events);
  void Load(sdk::AdFormat format);
  bool IsReady(sdk::AdFormat format) const;
  bool Show(Slot& slot, const AdCallbacks& callbacks, std::string_view notReadyLine);
  /// A moment later: calls `action`, arms app-open ads again and brings back the banners hidden for one.
  Routine ChangeAppOpenStatusToShow(AdCallback action);

  Slot interstitial_{sdk::AdFormat::Interstitial, "Interstitial"};
  Slot rewarded_{sdk::AdFormat::Rewarded, "Rewarded ad"};
  bool appOpenCheckForColdStart_ = true;  ///< The start-up app-open ad may still show by itself.
  bool bannerIsHiddenForAppOpen_ = false;
  bool isBannerLoaded_ = false;
};

}  // namespace kk
