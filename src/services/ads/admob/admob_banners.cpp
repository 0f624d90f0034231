/*
 * Runs the two banner views, the ordinary banner and the medium rectangle. The banner requests its
 * ad as soon as its view is created, and retries failed loads with growing waits. The rectangle's
 * view is created first and requests its ad only when ShowRectBanner is called. Events are queued,
 * so a view may be gone by the time its handler runs; the handlers therefore read the field again
 * and check it.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "services/ads/admob/admob_ads_provider.h"

namespace kk {
namespace {

using sdk::AdFormat;

constexpr int kLongestBannerRetry = 60;

// The banner and the rectangle are both banner views to the network, and it logs them alike.
constexpr AdMobAdsProvider::EventLines kBannerViewLines{
    .paid = "Banner view paid {0} {1}.",
    .impression = "Banner view recorded an impression.",
    .clicked = "Banner view was clicked.",
    .opened = "Banner view full screen content opened.",
    .closed = "Banner view full screen content closed.",
    .failedToLoad = "Banner view failed to load an ad with error : ",
};

}  // namespace

void AdMobAdsProvider::LoadBannerAD() {
  if (!Serves(AdFormat::Banner)) return;
  const std::string unit = UnitId(AdFormat::Banner, manager().admobBannerID);
  // This method is also the retry after a failure, so an earlier view may still exist. It is
  // destroyed before its pointer is overwritten.
  if (_bannerView) _bannerView->Destroy();
  const bool adaptive = manager().bannerType == AdsManager::BannerType::Adaptive;
  _bannerView = sdk::directAds().CreateBanner(unit, {.position = BannerPosition(), .adaptive = adaptive});

  sdk::AdEvents events = LoggedEvents(
      kBannerViewLines, [this] { return _bannerView.get(); }, kCallbackError);
  events.loaded = Queued(kCallbackError, [this] { OnBannerLoaded(); });
  // Replaces the handler that only logs, so OnBannerFailed writes the error line itself.
  events.loadFailed = Queued(kCallbackError, [this](const std::string& error) { OnBannerFailed(error); });
  // The handlers are attached before Load, so that even an immediate answer reaches them.
  _bannerView->SetEvents(std::move(events));

  Log("Loading banner ad.");
  _bannerView->Load();
}

void AdMobAdsProvider::OnBannerLoaded() {
  // Destroyed while the event was queued: the ad has nowhere to show.
  if (!_bannerView) return LogError("{}the banner view is gone", kCallbackError);
  Log("Banner view loaded an ad with response : {}", Summary(*_bannerView));
  if (manager().bannerInitState == AdsManager::BannerInitState::ManualInitialize) {
    Log("Hide Banner on load for manual initialization...");
    _bannerView->Hide();
  }
  // Set even when the view has just been hidden: CheckBannerIsAvailable tells whether an ad has
  // loaded, not whether it is visible.
  _isBannerLoaded = true;
  _bannerRetryAttempt = kFirstBannerRetry;
}

void AdMobAdsProvider::OnBannerFailed(const std::string& error) {
  LogError("Banner view failed to load an ad with error : {}", error);
  After(Seconds(_bannerRetryAttempt), &AdMobAdsProvider::LoadBannerAD);
  LogError("Banner view loading after : {} seconds", _bannerRetryAttempt);
  // Doubled only after the current wait has been scheduled. The waits run 5, 10, 20, 40 and then
  // 60 seconds, as 80 is cut to the limit; a successful load sets them back to 5.
  _bannerRetryAttempt = std::min(2 * _bannerRetryAttempt, kLongestBannerRetry);
}

// The callbacks are not used. True means that a view exists and was told to show, not that its ad
// has arrived. Without a view, this starts a load and gives false.
bool AdMobAdsProvider::ShowBannerAd(const AdCallbacks&) {
  if (!Serves(AdFormat::Banner)) return false;
  if (!_bannerView) {
    Log("Banner Ad is not loaded now loading...");
    LoadBannerAD();
    return false;
  }
  Log("Showing banner Ad now ....");
  _bannerView->Show();
  return true;
}

bool AdMobAdsProvider::CheckBannerIsAvailable() const { return Serves(AdFormat::Banner) && _isBannerLoaded; }

void AdMobAdsProvider::HideBanner() {
  if (Serves(AdFormat::Banner) && _bannerView) _bannerView->Hide();
}

// Unlike ShowBannerAd, this never creates a missing view.
void AdMobAdsProvider::ShowHideBanner() {
  if (Serves(AdFormat::Banner) && _bannerView) _bannerView->Show();
}

void AdMobAdsProvider::DestroyBanner() {
  if (!Serves(AdFormat::Banner)) return;
  _isBannerLoaded = false;
  if (_bannerView) _bannerView->Destroy();
  // With the pointer cleared, a loaded event still in the queue finds no view, and the next
  // ShowBannerAd creates a new one.
  _bannerView = nullptr;
  Log("Banner is destroyed");
}

void AdMobAdsProvider::LoadRectBanner() {
  if (!Serves(AdFormat::Rectangle)) return;
  // An empty id is acceptable in test mode, because UnitId then gives the sample unit instead.
  if (manager().admobRectBannerID.empty() && !manager().enableAdmobTestAds)
    return Log("Rect Banner ID is empty");

  Log("Creating Rect banner view");
  if (_rectBannerView) {
    Log("Destroying Rect banner view.");
    std::exchange(_rectBannerView, nullptr)->Destroy();
  }
  const std::string unit = UnitId(AdFormat::Rectangle, manager().admobRectBannerID);
  const Vec2 custom = manager().rectBannerCustomPosition;
  // The custom position loses its fractions: 12.9 becomes 12.
  _rectBannerView = sdk::directAds().CreateBanner(unit, {.format = AdFormat::Rectangle,
                                                         .position = RectanglePosition(),
                                                         .x = static_cast<int>(custom.x),
                                                         .y = static_cast<int>(custom.y)});

  // The handler for a failed load only logs here, with no timed retry as for the banner. The
  // loaded flag stays as it was, so while it is false the next ShowRectBanner requests an ad
  // again.
  sdk::AdEvents events = LoggedEvents(kBannerViewLines, [this] { return _rectBannerView.get(); });
  events.loaded = Queued(kCrashPrevented, [this] {
    if (!_rectBannerView) return LogError("{}the rectangle view is gone", kCrashPrevented);
    Log("Banner view loaded an ad with response : {}", Summary(*_rectBannerView));
    _rectBannerLoaded = true;
  });
  _rectBannerView->SetEvents(std::move(events));
}

void AdMobAdsProvider::ShowRectBanner() {
  if (!Serves(AdFormat::Rectangle)) return;
  if (_rectBannerLoaded) {
    Log("Showing Loaded Rect banner ad.");
    if (_rectBannerView) _rectBannerView->Show();
    return;
  }
  // The view shows itself when its ad arrives.
  Log("Loading Rect banner ad.");
  if (_rectBannerView) _rectBannerView->Load();
}

void AdMobAdsProvider::HideRectBanner() {
  // The loaded flag is kept, so a later ShowRectBanner can show the same view without a new
  // request.
  if (Serves(AdFormat::Rectangle) && _rectBannerView) _rectBannerView->Hide();
}

}  // namespace kk
