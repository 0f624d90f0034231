#pragma once

#include <memory>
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
  bool CheckADsInitialized() const { return isInitialized_; }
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

 private:
  /// The latest ad of one full-screen kind.
  struct Slot {
    std::string_view label;  ///< How the log calls the kind.
    std::shared_ptr<sdk::FullScreenAd> ad = nullptr;
    Backoff retry = {};

    bool CanShow() const { return ad && ad->CanShow(); }
  };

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
  /// Handlers that log each event of the ad called `noun`, and record the revenue of whatever `current`
  /// gives.
  sdk::AdEvents LoggedEvents(const std::string& noun, std::function<const sdk::Ad*()> current,
                             std::string_view revenueErrorPrefix = kCrashPrevented);
  sdk::AdEvents LoggedEvents(Slot& slot);
  static std::string Summary(const sdk::Ad& ad) { return ad.response().value_or(sdk::AdResponse{}).summary; }
  /// Logs the answer to a load; when it brought an ad, keeps that and gives true.
  static bool Accept(Slot& slot, const sdk::AdLoad& load, std::string_view emptyAnswerLine);

  void OnBannerLoaded();
  void OnBannerFailed(const std::string& error);

  void LoadInterstitial(Slot& slot, std::string_view loadingLine, const std::vector<std::string>& ids,
                        void (AdMobAdsProvider::*onAnswer)(const sdk::AdLoad&));
  void OnInterstitialAnswer(const sdk::AdLoad& load);
  void OnStaticInterstitialAnswer(const sdk::AdLoad& load);
  void OnRewardedAnswer(const sdk::AdLoad& load);
  bool AcceptInterstitial(Slot& slot, const sdk::AdLoad& load);
  void ShowInterstitial(Slot& slot, const AdCallbacks& callbacks);

  void OnAppOpenAnswer(const sdk::AdLoad& load);
  void OnAppOpenClosed();

  bool isInitialized_ = false;

  std::shared_ptr<sdk::BannerView> bannerView_;
  std::shared_ptr<sdk::BannerView> rectBannerView_;
  bool isBannerLoaded_ = false;
  bool rectBannerLoaded_ = false;
  int bannerRetryAttempt_ = kFirstBannerRetry;  ///< The next wait, in seconds.

  Slot interstitial_{"Interstitial"};
  Slot staticInterstitial_{"Static Interstitial"};
  Slot rewarded_{"Rewarded"};
  Slot appOpen_{"App open"};
  AdCallbacks interstitialCallbacks_;  ///< Of whichever kind of interstitial was shown last.
  std::size_t appOpenTierIndex_ = 0;
  bool showAppOpenOnFirstOpen_ = false;  ///< The start-up app-open ad has been scheduled.
};

}  // namespace kk
