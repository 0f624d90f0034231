/*
 * Passes the game's ad requests on to the networks in `_adsProviders`. A full-screen request goes
 * to the first provider whose check succeeds, a banner command to the whole list. InitializeAds
 * fills that list, so before it runs full-screen requests find nobody and banner commands loop
 * over nothing. The remaining methods drive the offline panel and the loading panel, and hiding
 * the latter also allows app-open ads again and runs the armed move to the menu.
 */
#include "services/ads/ads_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/device/network.h"
#include "services/ads/ad_components.h"

namespace kk {
namespace {

constexpr Seconds kNoRewardPanelTime = 1.5s;
constexpr Seconds kOfflinePanelDelay = 1s;
constexpr Seconds kLoadingPanelLinger = 0.5s;
constexpr char kNoLoadingPanel[] = "loadingPanelForAppOpenReplacement is null";

}  // namespace

bool AdsManager::RequireAccount() const {
  if (accountName == Account::None) LogError("No Account Selected!");
  return accountName != Account::None;
}

// The list order is the priority: AdMob is asked before MAX, and MAX only if AdMob has nothing.
// Returns null when no provider is ready or none has been added yet.
IAdsProvider* AdsManager::FirstReady(Check check) const {
  for (const auto& provider : _adsProviders) {
    if (std::invoke(check, *provider)) return &*provider;
  }
  return nullptr;
}

void AdsManager::Broadcast(void (IAdsProvider::*command)()) {
  for (const auto& provider : _adsProviders) std::invoke(command, *provider);
}

bool AdsManager::CheckInterstitialIsAvailable() const {
  // Tests the account directly instead of through RequireAccount, so asking without an account
  // logs no error. CheckRewardIsAvailable does log one.
  return accountName != Account::None && FirstReady(&IAdsProvider::CheckInterstitialIsAvailable);
}

void AdsManager::ShowInterstitial(AdCallback onComplete, AdCallback onSkipped, AdCallback onFailed,
                                  std::string_view /*ironSourcePlacement*/) {
  if (!RequireAccount()) return;
  if (auto* provider = FirstReady(&IAdsProvider::CheckInterstitialIsAvailable)) {
    // The braces fill AdCallbacks by position, so this order has to match the order of its
    // members.
    provider->ShowInterstitialAd({onComplete, onSkipped, onFailed});
  }
}

bool AdsManager::CheckStaticInterstitialIsAvailable() const {
  return accountName != Account::None && FirstReady(&IAdsProvider::CheckStaticInterstitialIsAvailable);
}

void AdsManager::ShowStaticInterstitial(AdCallback onComplete, AdCallback onSkipped, AdCallback onFailed,
                                        std::string_view /*ironSourcePlacement*/) {
  if (!RequireAccount()) return;
  if (auto* provider = FirstReady(&IAdsProvider::CheckStaticInterstitialIsAvailable)) {
    provider->ShowStaticInterstitialAd({onComplete, onSkipped, onFailed});
  }
}

bool AdsManager::CheckRewardIsAvailable() const {
  return RequireAccount() && FirstReady(&IAdsProvider::CheckRewardIsAvailable);
}

void AdsManager::ShowRewardAd(AdCallback onComplete, AdCallback onSkipped, AdCallback onFailed,
                              std::string_view /*ironSourcePlacement*/) {
  if (!RequireAccount()) return;
  if (auto* provider = FirstReady(&IAdsProvider::CheckRewardIsAvailable)) {
    provider->ShowRewardedAd({onComplete, onSkipped, onFailed});
  } else if (noRewardAdPanel) {
    // Reached only with an account set, no provider ready and a template assigned. The notice
    // removes itself after 1.5 s.
    Spawn(noRewardAdPanel, node()).Destroy(kNoRewardPanelTime);
  }
}

void AdsManager::ShowBanner(AdCallback onComplete, AdCallback onSkipped, AdCallback onFailed) {
  if (!RequireAccount()) return;
  for (const auto& provider : _adsProviders) {
    provider->ShowBannerAd({onComplete, onSkipped, onFailed});
    Log("AdsManager : Showing Banner Ad... {}", provider->providerName());
  }
  if (RectBanner::Instance) ShowRectBanner();
}

void AdsManager::HideBanner() {
  if (!RequireAccount()) return;
  Broadcast(&IAdsProvider::HideBanner);
  if (RectBanner::Instance) HideRectBanner();
}

void AdsManager::ShowHideBanner() {
  if (RequireAccount()) Broadcast(&IAdsProvider::ShowHideBanner);
}

void AdsManager::DestroyBanner() {
  if (!RequireAccount()) return;
  Broadcast(&IAdsProvider::DestroyBanner);
  Log("Destroy Banner");
}

void AdsManager::ShowBannerAtTop() {
  // The old banner goes before the placement changes, and the new one is then shown without
  // callbacks. With no account set, both calls refuse but the placement still changes.
  DestroyBanner();
  bannerPlacement = BannerPlacement::Top;
  ShowBanner();
}

void AdsManager::ShowBannerAtBottom() {
  DestroyBanner();
  bannerPlacement = BannerPlacement::Bottom;
  ShowBanner();
}

void AdsManager::ShowRectBanner() { BroadcastToRectangles(&IAdsProvider::ShowRectBanner); }

void AdsManager::HideRectBanner() {
  if (node().active()) BroadcastToRectangles(&IAdsProvider::HideRectBanner);
}

void AdsManager::BroadcastToRectangles(void (IAdsProvider::*command)()) {
  // A rectangle that is gone is no fault of the caller: it is only noted.
  try {
    // One try surrounds the whole loop, so a BadRef from the first provider also keeps the command
    // from the second.
    Broadcast(command);
  } catch (const BadRef& error) {
    Log("{}", error.what());
  }
}

// Providers are compared by address. Passing null matches none of them, so all are asked, provided
// that banners are set to AutoInitialize; in the other two modes nothing is loaded.
void AdsManager::LoadBannerAd(const IAdsProvider* adProvider) {
  for (const auto& provider : _adsProviders) {
    if (&*provider == adProvider) {
      Log("discarding the banner for  : {}", adProvider->providerName());
    } else if (bannerInitState == BannerInitState::AutoInitialize) {
      provider->LoadBannerAD();
    }
  }
}

bool AdsManager::CheckBannerIsAvailable(const IAdsProvider* adProvider) const {
  return std::ranges::any_of(_adsProviders, [&](const auto& provider) {
    return &*provider != adProvider && provider->CheckBannerIsAvailable();
  });
}

void AdsManager::CheckInternetConnectionStatus() {
  if (internetConnectivityState && !device::IsOnline()) {
    // The network is tested now and not again when the delay ends, so the panel appears even if
    // the connection returns within that second.
    After(kOfflinePanelDelay, &AdsManager::ShowInternetConnectivityPanel);
  }
}

void AdsManager::ShowInternetConnectivityPanel() {
  // The panel is spawned by LoadScene, so before the move to the menu this does nothing.
  if (_internetConnectivityPanel) _internetConnectivityPanel->SetActive(true);
}

void AdsManager::ShowStaticInterstitialForAppOpen(const AdCallback& onComplete) {
  for (const auto& provider : _adsProviders) {
    // With no static interstitial ready anywhere, neither the panel nor `onComplete` is touched.
    if (!provider->CheckStaticInterstitialIsAvailable()) continue;
    ShowLoadingForInterstitial();
    provider->ShowStaticInterstitialAd({.onCompleteCallBack = onComplete, .onFailedCallBack = onComplete});
  }
}

void AdsManager::ShowLoadingForInterstitial() {
  if (!canReplaceAppOpenAd) return;
  if (!_loadingPanelForAppOpenReplacement) return Log(kNoLoadingPanel);
  _loadingPanelForAppOpenReplacement->SetActive(true);
}

void AdsManager::HideLoadingForInterstitial() {
  if (!_loadingPanelForAppOpenReplacement) {
    if (canReplaceAppOpenAd) Log(kNoLoadingPanel);
    return;
  }
  // The remote switch may have gone off while the panel was up.
  if (canReplaceAppOpenAd || _loadingPanelForAppOpenReplacement->activeSelf()) Start(HideLoadingSoon());
}

// The caller has checked that the panel exists, and it must still exist when the wait ends. The
// panel is hidden before the armed move runs, so it is already down when the menu scene is loaded.
Routine AdsManager::HideLoadingSoon() {
  co_await WaitReal(kLoadingPanelLinger);
  isReadyToShowAppOpen = true;
  _loadingPanelForAppOpenReplacement->SetActive(false);
  RunArmedMove();
}

}  // namespace kk
