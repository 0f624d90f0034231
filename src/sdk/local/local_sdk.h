#pragma once

#include <array>

#include "engine/core/system.h"
#include "sdk/local/local_ad_networks.h"
#include "sdk/local/local_records.h"
#include "sdk/local/local_remote.h"

namespace kk::sdk {

/// The stand-ins behind every interface of this layer. Only tests reach them directly, to script and inspect
/// them.
class LocalSdk final : public System {
 public:
  LocalAnalytics analytics;
  LocalAttribution attribution;
  LocalConsent consent;
  LocalDirectAds directAds;
  LocalInAppReview inAppReview;
  LocalMediatedAds mediatedAds;
  LocalRemoteConfig remoteConfig;
  LocalRemoteSettings remoteSettings;

  std::array<StandIn*, 8> All();

 private:
  void Run(Phase phase) override;
};

inline LocalSdk& Local() { return Use<LocalSdk>(); }

}  // namespace kk::sdk
