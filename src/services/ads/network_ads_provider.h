#pragma once

#include <functional>
#include <string_view>

#include "sdk/ad_types.h"
#include "services/ads/ads_manager.h"
#include "services/ads/ads_provider.h"
#include "services/ads/main_thread_dispatcher.h"

namespace kk {

/// What the providers of the ad networks share: the per-format gates, the way back to the main thread, and
/// the rules for when an app-open ad appears.
class NetworkAdsProvider : public IAdsProvider {
 public:
  /// Shows the app-open ad if they are armed and one is ready.
  virtual void SafelyTryShowAppOpenAd() = 0;

 protected:
  explicit NetworkAdsProvider(AdsManager::NetworkType network) : network_(network) {}

  static AdsManager& manager() { return *AdsManager::Instance; }
  /// Whether this network is the one selected for `format` right now.
  bool Serves(sdk::AdFormat format) const;
  static sdk::AdPosition BannerPosition();
  static sdk::AdPosition RectanglePosition();

  /// Runs `job`; an error in it is logged behind `errorPrefix`.
  static void Try(std::string_view errorPrefix, const std::function<void()>& job);

  /// A handler that the network may call on any thread; `job` is then tried on the main thread.
  template <class Job>
  auto Queued(std::string_view errorPrefix, Job job) {
    return OnMainThread(*this,
                        [errorPrefix, job](const auto&... args) { Try(errorPrefix, [&] { job(args...); }); });
  }

  /// With `firstAtStartUp`, the ad that just arrived is shown a moment later; otherwise it waits for a return
  /// to the app, and the move to the menu is no longer tied to an app-open ad.
  void ScheduleStartUpAppOpenAd(bool firstAtStartUp);
  /// Tries to show the app-open ad a moment from now.
  void ScheduleAppOpenAd();

 private:
  AdsManager::NetworkType network_;
};

}  // namespace kk
