#include <algorithm>

#include "engine/core/log.h"
#include "services/ads/admob/admob_ads_provider.h"

namespace kk {
namespace {

using sdk::AdFormat;

constexpr int kLongestBannerRetry = 60;

}  // namespace

void AdMobAdsProvider::LoadBannerAD() {
  if (!Serves(AdFormat::Banner)) return;
  if (bannerView_) bannerView_->Destroy();
  const bool adaptive = manager().bannerType == AdsManager::BannerType::Adaptive;
  bannerView_ = sdk::directAds().CreateBanner(UnitId(AdFormat::Banner, manager().admobBannerID),
                                              {.position = BannerPosition(), .adaptive = adaptive});

  sdk::AdEvents events = LoggedEvents(
      "Banner view", [this] { return bannerView_.get(); }, kCallbackError);
  events.loaded = Queued(kCallbackError, [this] { OnBannerLoaded(); });
  events.loadFailed = Queued(kCallbackError, [this](const std::string& error) { OnBannerFailed(error); });
  bannerView_->SetEvents(std::move(events));

  Log("Loading banner ad.");
  bannerView_->Load();
}

void AdMobAdsProvider::OnBannerLoaded() {
  // Destroyed while the event was queued: the ad has nowhere to show.
  if (!bannerView_) return LogError("{}the banner view is gone", kCallbackError);
  Log("Banner view loaded an ad with response : {}", Summary(*bannerView_));
  if (manager().bannerInitState == AdsManager::BannerInitState::ManualInitialize) {
    Log("Hide Banner on load for manual initialization...");
    bannerView_->Hide();
  }
  isBannerLoaded_ = true;
  bannerRetryAttempt_ = kFirstBannerRetry;
}

void AdMobAdsProvider::OnBannerFailed(const std::string& error) {
  LogError("Banner view failed to load an ad with error : {}", error);
  After(Seconds(bannerRetryAttempt_), &AdMobAdsProvider::LoadBannerAD);
  LogError("Banner view loading after : {} seconds", bannerRetryAttempt_);
  bannerRetryAttempt_ = std::min(2 * bannerRetryAttempt_, kLongestBannerRetry);
}

bool AdMobAdsProvider::ShowBannerAd(const AdCallbacks&) {
  if (!Serves(AdFormat::Banner)) return false;
  if (!bannerView_) {
    Log("Banner Ad is not loaded now loading...");
    LoadBannerAD();
    return false;
  }
  Log("Showing banner Ad now ....");
  bannerView_->Show();
  return true;
}

bool AdMobAdsProvider::CheckBannerIsAvailable() const { return Serves(AdFormat::Banner) && isBannerLoaded_; }

void AdMobAdsProvider::HideBanner() {
  if (Serves(AdFormat::Banner) && bannerView_) bannerView_->Hide();
}

void AdMobAdsProvider::ShowHideBanner() {
  if (Serves(AdFormat::Banner) && bannerView_) bannerView_->Show();
}

void AdMobAdsProvider::DestroyBanner() {
  if (!Serves(AdFormat::Banner)) return;
  isBannerLoaded_ = false;
  if (bannerView_) bannerView_->Destroy();
  bannerView_ = nullptr;
  Log("Banner is destroyed");
}

void AdMobAdsProvider::LoadRectBanner() {
  if (!Serves(AdFormat::Rectangle)) return;
  const std::string unit = UnitId(AdFormat::Rectangle, manager().admobRectBannerID);
  if (unit.empty()) return Log("Rect Banner ID is empty");

  Log("Creating Rect banner view");
  if (rectBannerView_) {
    Log("Destroying Rect banner view.");
    rectBannerView_->Destroy();
  }
  const Vec2 custom = manager().rectBannerCustomPosition;
  rectBannerView_ = sdk::directAds().CreateBanner(unit, {.format = AdFormat::Rectangle,
                                                         .position = RectanglePosition(),
                                                         .x = static_cast<int>(custom.x),
                                                         .y = static_cast<int>(custom.y)});

  sdk::AdEvents events = LoggedEvents("Banner view", [this] { return rectBannerView_.get(); });
  events.loaded = Queued(kCrashPrevented, [this] {
    Log("Banner view loaded an ad with response : {}", Summary(*rectBannerView_));
    rectBannerLoaded_ = true;
  });
  rectBannerView_->SetEvents(std::move(events));
}

void AdMobAdsProvider::ShowRectBanner() {
  if (!Serves(AdFormat::Rectangle)) return;
  if (rectBannerLoaded_) {
    Log("Showing Loaded Rect banner ad.");
    rectBannerView_->Show();
    return;
  }
  // The view shows itself when its ad arrives.
  Log("Loading Rect banner ad.");
  if (rectBannerView_) rectBannerView_->Load();
}

void AdMobAdsProvider::HideRectBanner() {
  if (Serves(AdFormat::Rectangle) && rectBannerView_) rectBannerView_->Hide();
}

}  // namespace kk
