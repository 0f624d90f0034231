#include "sdk/local/local_sdk.h"

namespace kk::sdk {

std::array<StandIn*, 8> LocalSdk::All() {
  return {&analytics,   &attribution, &consent,      &directAds,
          &inAppReview, &mediatedAds, &remoteConfig, &remoteSettings};
}

void LocalSdk::Run(Phase phase) {
  if (phase != Phase::Input) return;
  for (StandIn* standIn : All()) standIn->Update();
}

// A build with real services replaces these, and nothing above them.
Analytics& analytics() { return Local().analytics; }
Attribution& attribution() { return Local().attribution; }
Consent& consent() { return Local().consent; }
DirectAds& directAds() { return Local().directAds; }
InAppReview& inAppReview() { return Local().inAppReview; }
MediatedAds& mediatedAds() { return Local().mediatedAds; }
RemoteConfigService& remoteConfig() { return Local().remoteConfig; }
RemoteSettings& remoteSettings() { return Local().remoteSettings; }

}  // namespace kk::sdk
