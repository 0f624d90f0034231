#pragma once

#include "engine/core/scene.h"
#include "services/ads/ads_manager.h"

namespace kk {

/// Adds the persistent services, with the settings that the app ships with, to the boot scene. The panels
/// belong to the interface above, so the caller hands them to the manager that this returns:
///
///     AdsManager& ads = AddServices(scene);
///     ads.noRewardAdPanel = NoRewardNotice();
///     ads.loadingPanelForAppOpenReplacement = LoadingPanel();  // Built hidden.
///     ads.internetConnectivityPanelPrefab = OfflinePanel();    // With an InternetConnectivity.
///
/// The manager moves on to the menu after `splashSceneSwitchTime`, on the first visit only: on a later one
/// this copy destroys itself.
AdsManager& AddServices(Scene& scene);

}  // namespace kk
