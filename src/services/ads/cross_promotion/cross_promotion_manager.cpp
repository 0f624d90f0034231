#include "services/ads/cross_promotion/cross_promotion_manager.h"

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

bool CrossPromotionManager::OtherNetworkHasBanner() {
  return AdsManager::Instance && AdsManager::Instance->CheckBannerIsAvailable();
}

void CrossPromotionManager::PutRandomPicture(Gallery& gallery, ui::Image& image) {
  const Picture& picture = rng::Pick(gallery.pictures);
  image.SetSprite(picture.sprite);
  gallery.shownStoreId = picture.storeId;
}

bool CrossPromotionManager::ShowCrossPromotionInterstitialAD(const AdCallbacks& callbacks) {
  if (!interstitials_.ready) {
    Log("CrossPromotion: CrossPromotion Interstitial is not ready yet!");
    return false;
  }
  try {
    PutRandomPicture(interstitials_, *interstitialADImage);
    interstitialADImage->KeepAspect();
    interstitialPanel->SetActive(true);
  } catch (const BadRef& error) {
    LogError("{}{}", kError, error.what());
    return false;
  }
  onInterstitialComplete_ = callbacks.onComplete;
  SetEveryVolume(0);
  if (AdsManager::Instance) AdsManager::Instance->HideBanner();
  return true;
}

void CrossPromotionManager::EndInterstitial() {
  SetEveryVolume(1);
  interstitialPanel->SetActive(false);
  isBannerAlreadyShowing_ = false;
  std::exchange(onInterstitialComplete_, {})("Cross-promotion Interstitial");
}

void CrossPromotionManager::OnCrossPromotionInterstitialADClicked() {
  OpenStorePage(interstitials_.shownStoreId);
  EndInterstitial();
  if (OtherNetworkHasBanner()) AdsManager::Instance->ShowBanner();
}

void CrossPromotionManager::OnCrossPromotionInterstitialADClosed() {
  EndInterstitial();
  Log("CrossPromotion: Closing interstitial AD CP");
  if (!OtherNetworkHasBanner()) return;
  Log("Showing already loaded banner");
  AdsManager::Instance->ShowBanner();
}

bool CrossPromotionManager::ShowCrossPromotionBannerAD() {
  if (!banners_.ready || isBannerAlreadyShowing_) return false;
  try {
    RefreshCrossPromotionBannerAD();
    return true;
  } catch (const BadRef& error) {
    LogError("{}{}", kError, error.what());
    return false;
  }
}

void CrossPromotionManager::RefreshCrossPromotionBannerAD() {
  if (OtherNetworkHasBanner()) return HideCrossPromotionBanner();
  if (!banners_.ready) return;
  PutRandomPicture(banners_, *bannerImage);
  bannerImage->node().SetActive(true);
  isBannerAlreadyShowing_ = true;
}

void CrossPromotionManager::OnCrossPromotionBannerClicked() {
  Log("{}", banners_.shownStoreId);
  OpenStorePage(banners_.shownStoreId);
}

void CrossPromotionManager::HideCrossPromotionBanner() {
  if (bannerImage) bannerImage->node().SetActive(false);
  isBannerAlreadyShowing_ = false;
}

}  // namespace kk
