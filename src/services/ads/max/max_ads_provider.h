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
  void LoadInterstitialAD() override { Load(sdk::AdFormat::Interstitial); }
  void LoadRewardedAD() override { Load(sdk::AdFormat::Rewarded); }
  void LoadAppOpenAD() override { Load(sdk::AdFormat::AppOpen); }
  bool CheckInterstitialIsAvailable() const override { return IsReady(sdk::AdFormat::Interstitial); }
  bool CheckStaticInterstitialIsAvailable() const override { return false; }
  bool CheckRewardIsAvailable() const override { return IsReady(sdk::AdFormat::Rewarded); }
  bool ShowInterstitialAd(const AdCallbacks& callbacks) override;
  bool ShowStaticInterstitialAd(const AdCallbacks& callbacks) override;
  bool ShowRewardedAd(const AdCallbacks& callbacks) override;
  void SafelyTryShowAppOpenAd() override;
  void ShowAppOpenIfReady();
  /// A moment later: calls `action`, arms app-open ads again and brings back the banners hidden for one.
  void ChangeAppOpenStatusToShow(AdCallback action);

 private:
  static constexpr std::string_view kCallbackError = "[MAX LoadCallback] Exception: ";

  void OnFocus(bool focused) override;

  static sdk::ViewPosition BannerViewPosition();
  static sdk::ViewPosition RectangleViewPosition();
  void OnInitialized();
  void SetUpBanner();
  static const std::string& UnitId(sdk::AdFormat format);
  /// Handlers that log `paidLine` (if any) and `dataLine` with the data of each impression, and report its
  /// revenue.
  sdk::MediationEvents RevenueEvents(std::string_view dataLine, std::string_view paidLine = {});
  std::function<void()> LogLine(std::string_view line);

  void SetUpInterstitial();
  void SetUpRewarded();
  void SetUpAppOpen();
  void Load(sdk::AdFormat format);
  bool IsReady(sdk::AdFormat format) const;
  Routine AppOpenStatusRoutine(AdCallback action);

  // The callbacks of the last show request of each kind. They stay after the ad, until the next request.
  AdCallback _onCompleteInterstitialAdCallBack;
  AdCallback _onFailedInterstitialAdCallBack;
  AdCallback _onSkippedInterstitialAdCallBack;  ///< Kept with the others; this network never skips.
  AdCallback _onCompleteRewardedAdCallBack;
  AdCallback _onFailedRewardedAdCallBack;
  AdCallback _onSkippedRewardedAdCallBack;  ///< Kept with the others; this network never skips.

  // Failed loads in a row, for the back-off.
  int _interstitialRetryAttempt = 0;
  int _rewardedRetryAttempt = 0;

  bool _appOpenCheckForColdStart = true;  ///< The start-up app-open ad may still show by itself.
  bool _bannerIsHiddenForAppOpen = false;
  bool _isBannerLoaded = false;          ///< The last banner event was a load, not a failure.
  bool _hasAppBeenLaunchedOnce = false;  ///< The first armed return to the app has been seen.
};

}  // namespace kk
