/*
 * Runs banner and rectangle ads through the mediation SDK and reports paid impressions to
 * analytics and attribution. Initialize gives the SDK a handler, and the formats are set up on the
 * main thread once it answers. Event handlers are subscribed before a view is created, so the
 * first load already reaches them. Banner and rectangle calls ask Serves first and do nothing for
 * a format it refuses. Unit ids and placements are read from the ads manager whenever they are
 * needed.
 */
#include "services/ads/max/max_ads_provider.h"

#include "engine/core/log.h"
#include "sdk/analytics.h"
#include "sdk/attribution.h"

namespace kk {
namespace {

using sdk::AdFormat;

constexpr Color kBannerBackground{0, 0, 0, 1};
constexpr char kCurrency[] = "USD";
// RevenueEvents fills the places by number: revenue, country code, network, unit, placement. The
// rectangle's line relies on the same order.
constexpr std::string_view kBannerData =
    "MAX Applovin: Banner Data : Revenue: {0} CountryCode: {1} Network Name: {2} adUnitIdentifier: {3} "
    "Placement:{4}";

void ReportRevenue(const sdk::Impression& impression) {
  // Straight to the service: revenue counts in every environment.
  sdk::analytics().LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                              {"ad_source", impression.network},
                                              {"ad_unit_name", impression.unit},
                                              {"ad_format", impression.format},
                                              {"value", impression.revenue},
                                              {"currency", kCurrency}});
  sdk::attribution().TrackAdRevenue({.source = "applovin_max_sdk",
                                     .revenue = impression.revenue,
                                     .currency = kCurrency,
                                     .network = impression.network,
                                     .unit = impression.unit,
                                     .placement = impression.placement});
}

}  // namespace

sdk::ViewPosition MaxAdsProvider::BannerViewPosition() {
  using sdk::ViewPosition;
  return manager().bannerPlacement == AdsManager::BannerPlacement::Top ? ViewPosition::TopCenter
                                                                       : ViewPosition::BottomCenter;
}

sdk::ViewPosition MaxAdsProvider::RectangleViewPosition() {
  using enum AdsManager::RectBannerPlacement;
  using sdk::ViewPosition;
  switch (manager().rectBannerPlacement) {
    case TopLeft: return ViewPosition::TopLeft;
    case TopCenter: return ViewPosition::TopCenter;
    case TopRight: return ViewPosition::TopRight;
    case Center: return ViewPosition::Centered;
    case BottomLeft: return ViewPosition::BottomLeft;
    case BottomCenter: return ViewPosition::BottomCenter;
    case BottomRight: return ViewPosition::BottomRight;
    case Custom: break;  // This network takes no coordinates.
  }
  // Custom ends up here, as would a value outside the enum. With no default label, compilers can
  // warn when a new placement is not handled.
  return ViewPosition::TopCenter;
}

void MaxAdsProvider::Initialize() {
  // The SDK may answer on any thread; OnMainThread queues the job and drops it if this provider no
  // longer exists by then.
  sdk::mediatedAds().Initialize(manager().maxSdkKey, OnMainThread(*this, &MaxAdsProvider::OnInitialized));
}

void MaxAdsProvider::OnInitialized() {
  Log("MAX Applovin: MAX SDK Initialized");
  SetUpInterstitial();
  SetUpBanner();
  // Does the subscribing and the creating of the view in one call, so this format has no separate
  // set-up step.
  LoadRectBanner();
  SetUpAppOpen();
  SetUpRewarded();
  if (manager().enableApplovinTestAds) sdk::mediatedAds().ShowDebugger();
}

const std::string& MaxAdsProvider::UnitId(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return manager().bannerAdUnitId;
    case AdFormat::Rectangle: return manager().mRecAdUnitId;
    case AdFormat::Interstitial: return manager().interstitialAdUnitId;
    case AdFormat::Rewarded: return manager().rewardedAdUnitId;
    // Leaves the switch for the return below it, so that every path returns a string. The result
    // is a reference to the manager's own field, not a copy.
    case AdFormat::AppOpen: break;
  }
  return manager().appOpenAdUnitId;
}

sdk::MediationEvents MaxAdsProvider::RevenueEvents(std::string_view dataLine, std::string_view paidLine) {
  sdk::MediationEvents events;
  // The handler keeps views, not copies, of both lines, so their text must outlive the
  // subscription. The callers here pass string constants, which do.
  events.revenuePaid = Queued(kCallbackError, [dataLine, paidLine](const sdk::Impression& impression) {
    if (!paidLine.empty()) Log("{}", paidLine);
    Log("{}", fmt::format(fmt::runtime(dataLine), impression.revenue, sdk::mediatedAds().countryCode(),
                          impression.network, impression.unit, impression.placement));
    ReportRevenue(impression);
  });
  return events;
}

// As in RevenueEvents, only a view of the line is kept: pass a literal, not a temporary string.
std::function<void()> MaxAdsProvider::LogLine(std::string_view line) {
  return Queued(kCallbackError, [line] { Log("{}", line); });
}

void MaxAdsProvider::SetUpBanner() {
  if (!Serves(AdFormat::Banner)) return;
  // Starts with the revenue handler already in place; the others are added before the whole set is
  // moved into Subscribe.
  sdk::MediationEvents events = RevenueEvents(kBannerData, "MAX Applovin: Banner ad revenue paid");
  events.loaded = Queued(kCallbackError, [this] {
    _isBannerLoaded = true;
    Log("MAX Applovin: Banner ad loaded");
  });
  events.loadFailed = Queued(kCallbackError, [this](const std::string& code) {
    // Undoes an earlier success, so CheckBannerIsAvailable follows the latest load result.
    _isBannerLoaded = false;
    Log("MAX Applovin: Banner ad failed to load with error code: {}", code);
  });
  events.clicked = LogLine("MAX Applovin: Banner ad clicked");
  sdk::mediatedAds().Subscribe(AdFormat::Banner, std::move(events));
  // In any other mode no view exists until LoadBannerAD is called from elsewhere.
  if (manager().bannerInitState == AdsManager::BannerInitState::AutoInitialize) LoadBannerAD();
}

void MaxAdsProvider::LoadBannerAD() {
  if (!Serves(AdFormat::Banner)) return;
  sdk::MediatedAds& network = sdk::mediatedAds();
  const std::string& unit = UnitId(AdFormat::Banner);
  const bool adaptive = manager().bannerType == AdsManager::BannerType::Adaptive;
  // The view comes first, since the calls after it address it by its unit id.
  network.CreateView(AdFormat::Banner, unit, BannerViewPosition());
  network.SetViewBackground(unit, kBannerBackground);
  network.SetViewParameter(unit, "adaptive_banner", adaptive ? "true" : "false");
  ShowBannerAd({});
}

// Ignores the callbacks. True means that the view was told to show, not that an ad has loaded;
// CheckBannerIsAvailable tells that.
bool MaxAdsProvider::ShowBannerAd(const AdCallbacks&) {
  if (!Serves(AdFormat::Banner)) return false;
  sdk::mediatedAds().ShowView(UnitId(AdFormat::Banner));
  return true;
}

bool MaxAdsProvider::CheckBannerIsAvailable() const { return Serves(AdFormat::Banner) && _isBannerLoaded; }

void MaxAdsProvider::HideBanner() {
  if (Serves(AdFormat::Banner)) sdk::mediatedAds().HideView(UnitId(AdFormat::Banner));
}

void MaxAdsProvider::ShowHideBanner() { ShowBannerAd({}); }

// Unlike HideBanner, this removes the view: LoadBannerAD has to create it again, as ShowBannerAd
// only shows an existing one.
void MaxAdsProvider::DestroyBanner() {
  if (Serves(AdFormat::Banner)) sdk::mediatedAds().DestroyView(UnitId(AdFormat::Banner));
}

// Unlike LoadBannerAD, this does not show the view; it waits for ShowRectBanner.
void MaxAdsProvider::LoadRectBanner() {
  if (!Serves(AdFormat::Rectangle)) return;
  sdk::mediatedAds().Subscribe(
      AdFormat::Rectangle,
      RevenueEvents("MAX Applovin: MREC Data : Revenue: {0} CountryCode: {1} Network Name: {2} "
                    "adUnitIdentifier: {3} Placement:{4}"));
  sdk::mediatedAds().CreateView(AdFormat::Rectangle, UnitId(AdFormat::Rectangle), RectangleViewPosition());
}

void MaxAdsProvider::ShowRectBanner() {
  if (Serves(AdFormat::Rectangle)) sdk::mediatedAds().ShowView(UnitId(AdFormat::Rectangle));
}

void MaxAdsProvider::HideRectBanner() {
  if (Serves(AdFormat::Rectangle)) sdk::mediatedAds().HideView(UnitId(AdFormat::Rectangle));
}

}  // namespace kk
