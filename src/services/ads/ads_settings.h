#pragma once

#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/core/timing.h"
#include "engine/math/vector.h"

namespace kk {

/// The settings of `AdsManager`. The providers read them at every call, so a remote change takes effect at
/// once.
struct AdsSettings {
  enum class Account { GooglePlay, AppStore, Amazon, None };
  /// The numbers are those of the remote configuration.
  enum class NetworkType { None = 0, Admob = 1, Applovin = 2 };
  enum class BannerInitState { AutoInitialize, ManualInitialize, Disable };
  enum class BannerPlacement { Top, Bottom };
  enum class BannerType { Adaptive, Banner };
  enum class RectBannerPlacement {
    TopLeft,
    TopCenter,
    TopRight,
    Center,
    BottomLeft,
    BottomCenter,
    BottomRight,
    Custom
  };
  enum class AdmobAdPlacements { AppOpenPlacement, RewardedPlacement, AllPlacements, None };
  enum class SplashSceneSwitcher { Enable, Disable };
  enum class UserConsent { ShowConsent, None };

  std::string admobBannerID;
  std::string admobRectBannerID;
  std::vector<std::string> admobInterstitialID;
  std::vector<std::string> admobStaticInterstitialID;
  std::vector<std::string> admobRewardedID;
  std::vector<std::string> admobAppOpenID;  ///< Used in turn; of the others only the first is.
  AdmobAdPlacements admobAdPlacement =
      AdmobAdPlacements::None;  ///< What is loaded as soon as the network is ready.
  bool enableAdmobTestAds = false;

  std::string maxSdkKey = "ENTER_MAX_SDK_KEY_HERE";
  std::string bannerAdUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
  std::string interstitialAdUnitId = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
  std::string rewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
  std::string appOpenAdUnitId = "ENTER_AppOpen_AD_UNIT_ID_HERE";
  std::string mRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";
  bool enableApplovinTestAds = false;

  Account accountName = Account::None;  ///< `None` makes most operations refuse.
  BannerInitState bannerInitState = BannerInitState::AutoInitialize;
  BannerPlacement bannerPlacement = BannerPlacement::Bottom;
  RectBannerPlacement rectBannerPlacement = RectBannerPlacement::TopCenter;
  Vec2 rectBannerCustomPosition{0, 0};

  // The remote configuration overrides these.
  NetworkType bannerNetworkType = NetworkType::None;
  NetworkType rectBannerNetworkType = NetworkType::None;
  NetworkType interstitialNetworkType = NetworkType::None;
  NetworkType rewardedNetworkType = NetworkType::None;
  NetworkType appOpenNetworkType = NetworkType::None;
  BannerType bannerType = BannerType::Banner;
  bool canReplaceAppOpenAd = false;
  bool internetConnectivityState = false;  ///< Whether the offline panel is used.

  // The remote keys that it does so under.
  std::string bannerRemoteConfigId = "banner";
  std::string rectBannerRemoteConfigId = "rectBanner";
  std::string interstitialRemoteConfigId = "interstitial";
  std::string rewardRemoteConfigId = "reward";
  std::string appOpenRemoteConfigId = "appOpen";
  std::string adaptiveBannerRemoteConfigId = "adaptiveBanner";
  std::string replaceAppOpenAdId = "replaceAppOpenAd";
  std::string internetConnectivity = "internetConnectivity";

  /// Whether the manager itself moves on from the boot scene to the menu.
  SplashSceneSwitcher splashSceneSwitch = SplashSceneSwitcher::Disable;
  Seconds splashSceneSwitchTime{9};

  UserConsent userConsent = UserConsent::None;
  std::string privacyPolicyLink;
  std::string termOfUseLink;

  Template consentDialogue;                    ///< Carries a `ConsentManager`. Required with `ShowConsent`.
  Template noRewardAdPanel;                    ///< Shown briefly when no rewarded ad is ready.
  Template loadingPanelForAppOpenReplacement;  ///< Lies under a static interstitial.
  Template internetConnectivityPanelPrefab;    ///< The offline panel. Carries an `InternetConnectivity`.
};

}  // namespace kk
