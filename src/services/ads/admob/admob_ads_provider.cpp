/*
 * Takes the network from consent to its first loads, and supplies the event and logging helpers
 * used for the separate kinds of ad. Control passes through callbacks: the consent update, the
 * consent form, the SDK's initialization, then the loads chosen by the placement setting. An error
 * in either consent step leads to initialization after a delay. The ordinary banner stays out of
 * this chain and waits for its own call to LoadAdsPlacements, which does nothing before
 * initialization has succeeded.
 */
#include "services/ads/admob/admob_ads_provider.h"

#include "engine/core/log.h"
#include "sdk/attribution.h"
#include "sdk/consent.h"

namespace kk {
namespace {

using sdk::AdFormat;

/// Trouble with the consent form only delays the ads.
constexpr Seconds kDelayAfterConsentError = 3s;
// Revenue arrives in millionths of a currency unit: 2500 micros are recorded as 0.0025.
constexpr float kMicrosPerUnit = 1'000'000;

const char* TestUnit(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "ca-app-pub-3940256099942544/6300978111";
    case AdFormat::Rectangle: return "ca-app-pub-3940256099942544/9214589741";
    case AdFormat::Interstitial: return "ca-app-pub-3940256099942544/1033173712";
    case AdFormat::Rewarded: return "ca-app-pub-3940256099942544/5224354917";
    case AdFormat::AppOpen: return "ca-app-pub-3940256099942544/9257395921";
  }
  return "";
}

// The ad is needed only for the name of the source that filled it. Without an ad or its response,
// the payment is logged as an error and not tracked.
void TrackRevenue(const sdk::Ad* ad, const sdk::AdValue& value, std::string_view errorPrefix) {
  const auto response = ad ? ad->response() : std::nullopt;
  if (!response) return LogError("{}the ad that paid is gone", errorPrefix);
  sdk::attribution().TrackAdRevenue({.source = "admob_sdk",
                                     .revenue = static_cast<float>(value.micros) / kMicrosPerUnit,
                                     .currency = value.currency,
                                     .network = response->sourceName});
}

}  // namespace

void AdMobAdsProvider::Initialize() {
  if (manager().enableAdmobTestAds) Log("<color=red> Test Ads Enabled for Admob</color>");
  sdk::consent().UpdateInformation(/*underAgeOfConsent=*/false,
                                   OnMainThread(*this, &AdMobAdsProvider::OnConsentInfoUpdated));
}

void AdMobAdsProvider::OnConsentInfoUpdated(const std::optional<std::string>& error) {
  if (error) {
    LogError("Error from OnConsentInfoUpdated Method start : {}", *error);
    After(kDelayAfterConsentError, &AdMobAdsProvider::InitializeAds);
    return;
  }
  sdk::consent().ShowFormIfRequired(OnMainThread(*this, &AdMobAdsProvider::OnConsentFormDismissed));
}

// Without an error, the SDK starts only if consent now allows requests; otherwise the chain ends
// here and loads nothing.
void AdMobAdsProvider::OnConsentFormDismissed(const std::optional<std::string>& error) {
  if (error) {
    LogError("Error From Load and Show Form Method: {}", *error);
    After(kDelayAfterConsentError, &AdMobAdsProvider::InitializeAds);
  } else if (sdk::consent().CanRequestAds()) {
    InitializeAds();
  }
}

void AdMobAdsProvider::InitializeAds() {
  // The flag is set only after a success, so a failed initialization can be tried again by another
  // call.
  if (_isInitialized) return;
  Log("Google Mobile Ads Initializing.");
  sdk::directAds().Initialize({.pauseAppInBackground = true, .raiseEventsOnMainThread = true},
                              OnMainThread(*this, &AdMobAdsProvider::OnInitialized));
}

void AdMobAdsProvider::OnInitialized(bool succeeded) {
  if (!succeeded) return LogError("Google Mobile Ads initialization failed.");
  _isInitialized = true;
  Log("Google Mobile Ads initialization complete.");

  using enum AdsManager::AdmobAdPlacements;
  switch (manager().admobAdPlacement) {
    case AppOpenPlacement: LoadAppOpenAD(); break;
    case RewardedPlacement: LoadRewardedAD(); break;
    case AllPlacements:
      LoadRewardedAD();
      LoadInterstitialAD();
      LoadStaticInterstitialAD();
      LoadAppOpenAD();
      LoadRectBanner();
      break;
    case None: break;
  }
}

void AdMobAdsProvider::LoadAdsPlacements() {
  if (_isInitialized && LoadsAllPlacements() &&
      manager().bannerInitState != AdsManager::BannerInitState::Disable) {
    LoadBannerAD();
  }
}

bool AdMobAdsProvider::LoadsAllPlacements() {
  return manager().admobAdPlacement == AdsManager::AdmobAdPlacements::AllPlacements;
}

std::string AdMobAdsProvider::UnitId(AdFormat format, const std::string& configured) {
  return manager().enableAdmobTestAds ? TestUnit(format) : configured;
}

// Leaves `loaded` empty. Callers add that themselves where they need it, and overwrite any handler
// that must do more than log. `current` is called when the queued payment handler runs, not when
// the handlers are built, so it gives the ad held at that moment and no pointer to a replaced one
// is kept.
sdk::AdEvents AdMobAdsProvider::LoggedEvents(const EventLines& lines, std::function<const sdk::Ad*()> current,
                                             std::string_view revenueErrorPrefix) {
  // Only the view is captured, not the characters, so the lines must outlive the ad. String
  // literals, as in the constant tables, do.
  const auto line = [this](std::string_view text) {
    return Queued(kCallbackError, [text] { Log("{}", text); });
  };
  sdk::AdEvents events;
  events.paid =
      Queued(revenueErrorPrefix, [paid = lines.paid, current, revenueErrorPrefix](sdk::AdValue value) {
        // The pattern is chosen at run time, so it needs `fmt::runtime`. "Banner view paid {0}
        // {1}." with 1500 and USD becomes "Banner view paid 1500 USD."
        Log("{}", fmt::format(fmt::runtime(paid), value.micros, value.currency));
        TrackRevenue(current(), value, revenueErrorPrefix);
      });
  events.impression = line(lines.impression);
  events.clicked = line(lines.clicked);
  events.opened = line(lines.opened);
  events.closed = line(lines.closed);
  events.loadFailed = Queued(kCallbackError, [text = lines.failedToLoad](const std::string& error) {
    LogError("{}{}", text, error);
  });
  events.failedToOpen = Queued(kCallbackError, [text = lines.failedToOpen](const std::string& error) {
    LogError("{}{}", text, error);
  });
  return events;
}

// An error counts before an ad, and an answer with neither is also a failure. `field` changes only
// on success, so after a failure it still holds whatever it held before, and the caller decides
// about a retry.
bool AdMobAdsProvider::Accept(FullScreenAd& field, const sdk::AdLoad& load, const LoadLines& lines) {
  if (load.error) {
    LogError("{}{}", lines.failed, *load.error);
    return false;
  }
  if (!load.ad) {
    LogError("{}", lines.neither);
    return false;
  }
  Log("{}{}", lines.loaded, Summary(*load.ad));
  field = load.ad;
  return true;
}

}  // namespace kk
