#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/direct_ads.h"
#include "services/ads/backoff.h"
#include "services/ads/network_ads_provider.h"

namespace kk {

/// The provider over `sdk::DirectAds`, with the consent form in front of it.
class AdMobAdsProvider final : public NetworkAdsProvider {
 public:
  AdMobAdsProvider() : NetworkAdsProvider(AdsManager::NetworkType::Admob) {}

  std::string_view providerName() const override { return "AdMobAdsProvider"; }

  // Start-up: admob_ads_provider.cpp
  void Initialize() override;
  void InitializeAds();
  bool CheckADsInitialized() const { return _isInitialized; }
  /// Loads the banner, which is held back until the menu is up.
  void LoadAdsPlacements();

  // Banners: admob_banners.cpp
  void LoadBannerAD() override;
  bool ShowBannerAd(const AdCallbacks& callbacks) override;
  bool CheckBannerIsAvailable() const override;
  void HideBanner() override;
  void ShowHideBanner() override;
  void DestroyBanner() override;
  void LoadRectBanner() override;
  void ShowRectBanner() override;
  void HideRectBanner() override;

  // Interstitial and rewarded ads: admob_full_screen.cpp
  void LoadInterstitialAD() override;
  void LoadStaticInterstitialAD();
  void LoadRewardedAD() override;
  bool CheckInterstitialIsAvailable() const override;
  bool CheckStaticInterstitialIsAvailable() const override;
  bool CheckRewardIsAvailable() const override;
  bool ShowInterstitialAd(const AdCallbacks& callbacks) override;
  bool ShowStaticInterstitialAd(const AdCallbacks& callbacks) override;
  bool ShowRewardedAd(const AdCallbacks& callbacks) override;

  // App-open ads: admob_app_open.cpp
  void LoadAppOpenAD() override;
  void ShowAppOpenAD();
  void SafelyTryShowAppOpenAd() override;
  /// Follows every full-screen ad: arms app-open ads again and requests the next ads.
  void EnableAppOpenCheck();

  /// The log lines of one kind of ad's events. The paid line takes the micros and the currency.
  struct EventLines {
    std::string_view paid;
    std::string_view impression;
    std::string_view clicked;
    std::string_view opened;
    std::string_view closed;
    std::string_view failedToLoad;
    std::string_view failedToOpen;
  };

  /// The log lines of loading one kind of full-screen ad.
  struct LoadLines {
    std::string_view alreadyLoaded;
    /// Said when a used ad is let go before the next load; without it, the used ad stays until one arrives.
    std::string_view destroying;
    std::string_view loading;
    std::string_view empty;
    std::string_view loaded;
    std::string_view failed;
    std::string_view neither;
  };

 private:
  using FullScreenAd = std::shared_ptr<sdk::FullScreenAd>;

  static constexpr std::string_view kCallbackError = "[Admob LoadCallback] Exception: ";
  static constexpr std::string_view kCrashPrevented = "[Admob] SolarEngine crash prevented: ";
  static constexpr Seconds kRearmDelay = 1s;
  static constexpr int kFirstBannerRetry = 5;

  void OnFocus(bool focused) override;

  void OnConsentInfoUpdated(const std::optional<std::string>& error);
  void OnConsentFormDismissed(const std::optional<std::string>& error);
  void OnInitialized(bool succeeded);
  static bool LoadsAllPlacements();
  /// `configured`, or the network's public sample unit in test mode.
  static std::string UnitId(sdk::AdFormat format, const std::string& configured);
  /// Handlers that write the lines of each event, and record the revenue of the ad that `current` gives
  /// when the record is made.
  sdk::AdEvents LoggedEvents(const EventLines& lines, std::function<const sdk::Ad*()> current,
                             std::string_view revenueErrorPrefix = kCrashPrevented);
  static std::string Summary(const sdk::Ad& ad) { return ad.response().value_or(sdk::AdResponse{}).summary; }
  /// Logs the answer to a load; when it brought an ad, keeps that in `field` and gives true.
  static bool Accept(FullScreenAd& field, const sdk::AdLoad& load, const LoadLines& lines);

  void OnBannerLoaded();
  void OnBannerFailed(const std::string& error);

  /// Destroys a used ad. False when `field` holds one that can still be shown, or there is no id to load.
  static bool StartLoad(FullScreenAd& field, const LoadLines& lines, const std::vector<std::string>& ids);
  void OnInterstitialAnswer(const sdk::AdLoad& load);
  void OnStaticInterstitialAnswer(const sdk::AdLoad& load);
  void OnRewardedAnswer(const sdk::AdLoad& load);
  /// Binds the close and failure jobs of either kind of interstitial to the ad that just arrived.
  void BindInterstitialEvents(FullScreenAd& field, const EventLines& lines, std::string shown,
                              std::string failed);
  void ShowInterstitial(sdk::FullScreenAd& ad, const AdCallbacks& callbacks, std::string_view showingLine);
  void ClearInterstitialCallbacks();

  void OnAppOpenAnswer(const sdk::AdLoad& load);
  void OnAppOpenClosed();

  // The callbacks of whichever kind of interstitial was shown last.
  AdCallback _onCompleteInterstitialAdCallBack;
  AdCallback _onFailedInterstitialAdCallBack;
  AdCallback _onSkippedInterstitialAdCallBack;  ///< Kept with the others; this network never skips.

  std::shared_ptr<sdk::BannerView> _bannerView;
  std::shared_ptr<sdk::BannerView> _rectBannerView;

  /// The last loaded ad of each kind; a shown one stays until the next load replaces it.
  FullScreenAd _interstitialAd;
  FullScreenAd _staticInterstitialAd;
  FullScreenAd _rewardedAd;
  FullScreenAd _appOpenAd;

  bool _showAppOpenOnFirstOpen = false;  ///< The start-up app-open ad has been scheduled.
  /// Which id of each list is loaded. App-open ids take turns; the others always load their first.
  std::size_t _appOpenTierIndex = 0;
  std::size_t _interstitialTierIndex = 0;
  std::size_t _staticInterstitialTierIndex = 0;
  std::size_t _rewardTierIndex = 0;

  // Failed loads, for the back-off. The app-open count is kept for the whole run.
  int _interstitialRetryAttempt = 0;
  int _staticInterstitialRetryAttempt = 0;
  int _rewardedRetryAttempt = 0;
  int _appOpenRetryAttempt = 0;
  int _bannerRetryAttempt = kFirstBannerRetry;  ///< The next wait, in seconds.

  bool _isBannerLoaded = false;
  bool _rectBannerLoaded = false;
  bool _isInitialized = false;
  bool _hasAppBeenLaunchedOnce = false;  ///< The first armed return to the app has been seen.
};

}  // namespace kk
