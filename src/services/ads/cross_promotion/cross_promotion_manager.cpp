/*
 * Shows a random loaded picture as an interstitial or banner and opens the promoted game's store
 * page on a click. The chosen index is kept because sprites and store ids run in step, so a click
 * finds its id under the same index. An interstitial mutes audio and hides the ads manager's
 * banner; a click or a close turns the sound on and shows that banner again if one is available.
 */
#include "services/ads/cross_promotion/cross_promotion_manager.h"

#include <exception>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/device/device.h"
#include "services/ads/ads_manager.h"

namespace kk {
namespace {

void SetEveryVolume(float volume) {
  for (const auto& source : scenes::Active().FindAll<AudioSource>()) source->SetVolume(volume);
}

void OpenStorePage(const std::string& storeId) { device::OpenLink("market://details?id=" + storeId); }

}  // namespace

Ref<CrossPromotionManager>& CrossPromotionManager::Instance = PerRun<Ref<CrossPromotionManager>>();

void CrossPromotionManager::OnCreate() {
  Instance = *this;
  node().MakePersistent();
}

// False also while there is no ads manager, so a caller that gets true may use its Instance
// without another check.
bool CrossPromotionManager::OtherNetworkHasBanner() {
  return AdsManager::Instance && AdsManager::Instance->CheckBannerIsAvailable();
}

bool CrossPromotionManager::ShowCrossPromotionInterstitialAD(const AdCallbacks& callbacks) {
  if (!_isCrossPromotionInterstitialReady) {
    Log("CrossPromotion: CrossPromotion Interstitial is not ready yet!");
    return false;
  }
  try {
    // The picture first: a panel that is missing leaves the sound as it was.
    _currentInterstitialADIndex = rng::Index(interstitialSprites);
    interstitialPanel->SetActive(true);
    interstitialADImage->SetSprite(interstitialSprites.at(_currentInterstitialADIndex));
    interstitialADImage->KeepAspect();
  } catch (const std::exception& error) {
    LogError("{}{}", kError, error.what());
    return false;
  }
  // Stored only once the picture is up: when this method returns false, the callbacks are not
  // called.
  interstitialCallbacks_ = callbacks;
  SetEveryVolume(0);
  if (AdsManager::Instance) AdsManager::Instance->HideBanner();
  return true;
}

void CrossPromotionManager::OnCrossPromotionInterstitialADClicked() {
  SetEveryVolume(1);
  // An index without a store id opens no page, yet the ad is still completed and the panel closed.
  if (_currentInterstitialADIndex < interstitialStoreID.size()) {
    OpenStorePage(interstitialStoreID[_currentInterstitialADIndex]);
  }
  // The stored callbacks are taken out before the call, so a second click cannot complete the same
  // ad again.
  std::exchange(interstitialCallbacks_, {}).onCompleteCallBack("Cross-promotion Interstitial");
  if (interstitialPanel) interstitialPanel->SetActive(false);
  _isCrossPromotionBannerAlreadyShowing = false;
  if (OtherNetworkHasBanner()) AdsManager::Instance->ShowBanner();
}

void CrossPromotionManager::OnCrossPromotionInterstitialADClosed() {
  std::exchange(interstitialCallbacks_, {}).onCompleteCallBack("Cross-promotion Interstitial");
  SetEveryVolume(1);
  if (interstitialPanel) interstitialPanel->SetActive(false);
  _isCrossPromotionBannerAlreadyShowing = false;
  Log("CrossPromotion: Closing interstitial AD CP");
  if (!OtherNetworkHasBanner()) return;
  Log("Showing already loaded banner");
  AdsManager::Instance->ShowBanner();
}

bool CrossPromotionManager::ShowCrossPromotionBannerAD() {
  if (!_isCrossPromotionBannerReady || _isCrossPromotionBannerAlreadyShowing) return false;
  try {
    RefreshCrossPromotionBannerAD();
    return true;
  } catch (const std::exception& error) {
    LogError("{}{}", kError, error.what());
    return false;
  }
}

void CrossPromotionManager::RefreshCrossPromotionBannerAD() {
  if (OtherNetworkHasBanner()) return HideCrossPromotionBanner();
  if (!_isCrossPromotionBannerReady) return;
  try {
    // Hidden until the new sprite is set; if choosing it throws, the banner stays hidden and the
    // flag is not raised.
    bannerImage->node().SetActive(false);
    _currentBannerADIndex = rng::Index(bannerSprites);
    bannerImage->SetSprite(bannerSprites.at(_currentBannerADIndex));
    bannerImage->node().SetActive(true);
    _isCrossPromotionBannerAlreadyShowing = true;
  } catch (const std::exception& error) {
    LogError("{}{}", kError, error.what());
    // Passed on so that ShowCrossPromotionBannerAD can return false; a direct caller has to catch
    // it.
    throw;
  }
}

void CrossPromotionManager::OnCrossPromotionBannerClicked() {
  if (_currentBannerADIndex >= bannerStoreID.size()) return;
  Log("{}", bannerStoreID[_currentBannerADIndex]);
  OpenStorePage(bannerStoreID[_currentBannerADIndex]);
}

void CrossPromotionManager::HideCrossPromotionBanner() {
  if (bannerImage) {
    bannerImage->node().SetActive(false);
  } else {
    LogError("{}{}", kError, "there is no banner image");
  }
  // Cleared even without an image, as ShowCrossPromotionBannerAD refuses to run while it is set.
  _isCrossPromotionBannerAlreadyShowing = false;
}

}  // namespace kk
