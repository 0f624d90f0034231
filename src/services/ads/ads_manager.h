#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "sdk/remote_values.h"
#include "services/ads/ad_callback.h"
#include "services/ads/ads_provider.h"
#include "services/ads/ads_settings.h"

namespace kk {

/// The app's one entry to advertising. It requests nothing before the remote configuration has been loaded.
///
///     if (AdsManager::Instance) AdsManager::Instance->ShowRewardAd({*this, &Shop::Unlock});
class AdsManager final : public Component, public AdsSettings {
 public:
  /// None until the boot scene has run.
  static Ref<AdsManager>& Instance;

  // Full-screen ads go to the first provider that has one ready. With none ready, no callback is called.

  bool CheckInterstitialIsAvailable() const;
  /// `onComplete` follows the ad's closing, `onFailed` its failure to open.
  /// `ironSourcePlacement`, here and below, is read by no network.
  void ShowInterstitial(AdCallback onComplete = {}, AdCallback onSkipped = {}, AdCallback onFailed = {},
                        std::string_view ironSourcePlacement = {});
  bool CheckStaticInterstitialIsAvailable() const;
  void ShowStaticInterstitial(AdCallback onComplete = {}, AdCallback onSkipped = {}, AdCallback onFailed = {},
                              std::string_view ironSourcePlacement = {});
  bool CheckRewardIsAvailable() const;
  /// `onComplete` is called once the reward is earned. With no ad ready, the player sees a short notice.
  void ShowRewardAd(AdCallback onComplete = {}, AdCallback onSkipped = {}, AdCallback onFailed = {},
                    std::string_view ironSourcePlacement = {});

  // Banner commands go to every provider. While a `RectBanner` is enabled, the rectangle follows the banner.

  void ShowBanner(AdCallback onComplete = {}, AdCallback onSkipped = {}, AdCallback onFailed = {});
  void HideBanner();
  /// Shows a hidden banner again.
  void ShowHideBanner();
  void DestroyBanner();
  void ShowBannerAtTop();
  void ShowBannerAtBottom();
  void ShowRectBanner();
  void HideRectBanner();
  /// Asks every provider but `adProvider` for a banner.
  void LoadBannerAd(const IAdsProvider* adProvider);
  /// Whether any provider but `adProvider` has a banner.
  bool CheckBannerIsAvailable(const IAdsProvider* adProvider = nullptr) const;

  /// Shows the offline panel a moment later, if the remote switch for it is on and there is no network.
  void CheckInternetConnectionStatus();
  void ShowInternetConnectivityPanel();

  /// The consent dialog's answer.
  void OnConsentUser(bool consentStatus, int userAge);
  int GetUserCurrentAge() const { return _userAge; }

  /// What the last loaded event carried, following the updates since; none before it, or when nothing was
  /// ever fetched.
  std::shared_ptr<const sdk::RemoteValues> FirebaseRemoteConfigObject;

  // App-open ads, shared with the providers.

  /// Cleared by every full-screen ad and set again a moment after it, so that ads never chase each other.
  bool isReadyToShowAppOpen = true;
  bool isSceneSwitchedForAppOpen = false;
  /// The move to the menu, armed by each loaded event before it while it waits for the first app-open ad to
  /// close. Whoever runs it clears it.
  Event<> OnLoadSceneOnAppOpenCloseOnStart;

  /// Runs every subscription of `OnLoadSceneOnAppOpenCloseOnStart`, in order, and clears it.
  void RunArmedMove();
  bool IsAppOpenAdReplacedWithStaticInterstitial() const;
  /// Shows a static interstitial over the loading panel. `onComplete` is also called if it fails to open.
  void ShowStaticInterstitialForAppOpen(const AdCallback& onComplete);
  void ShowLoadingForInterstitial();
  void HideLoadingForInterstitial();

 private:
  using Check = bool (IAdsProvider::*)() const;

  void OnCreate() override;

  void OnFirebaseRemoteConfigLoaded(const std::shared_ptr<const sdk::RemoteValues>& config);
  void OnFirebaseRemoteConfigUpdated(const std::shared_ptr<const sdk::RemoteValues>& config);
  /// Without values, the network choices stay and the switches go off.
  void SetAdNetworkValues(const sdk::RemoteValues* firebaseRemoteConfig, bool initAds);
  /// Without values, or without the key, the switch stays as it was.
  void InternetConnectivity(const sdk::RemoteValues* firebaseRemoteConfig);
  void InitializingAds();
  void InitializeAds();
  Routine InitializeAdEnumerator();
  /// Arms the splash timer, once.
  void LoadMainScene();
  void LoadScene();
  void LoadSceneOnAppOpenCloseOnStart();

  /// Logs an error when there is none.
  bool RequireAccount() const;
  IAdsProvider* FirstReady(Check check) const;
  void Broadcast(void (IAdsProvider::*command)());
  /// Logs a missing object as an ordinary line.
  void BroadcastToRectangles(void (IAdsProvider::*command)());
  Routine HideLoadingSoon();

  bool _checkSceneIsAlreadyInLoading = false;
  /// In the order added: the direct network first.
  std::vector<Ref<IAdsProvider>> _adsProviders;
  /// The age given in the consent dialog, for this run only.
  int _userAge = 0;
  bool _isAllAdsProviderAdded = false;
  Ref<Node> _internetConnectivityPanel;
  Ref<Node> _loadingPanelForAppOpenReplacement;
};

}  // namespace kk
