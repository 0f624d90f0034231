/*
 * Passes component events on to the ads manager, the device and the store. Enabling the
 * rectangle's component shows the ad and disabling it hides the ad.
 */
#include "services/ads/ad_components.h"

#include "engine/core/node.h"
#include "engine/core/per_run.h"
#include "engine/device/device.h"
#include "engine/device/network.h"
#include "services/ads/ads_manager.h"

namespace kk {

Ref<RectBanner>& RectBanner::Instance = PerRun<Ref<RectBanner>>();

void RectBanner::OnEnable() {
  Instance = *this;
  ShowRectBanner();
}

void RectBanner::OnDisable() {
  Instance = nullptr;
  HideRectBanner();
}

void RectBanner::ShowRectBanner() {
  // Without a manager this does nothing, so the component can also be enabled where no ads manager
  // exists.
  if (AdsManager::Instance) AdsManager::Instance->ShowRectBanner();
}

void RectBanner::HideRectBanner() {
  if (AdsManager::Instance) AdsManager::Instance->HideRectBanner();
}

void InternetConnectivity::OnFrame() {
  if (!AdsManager::Instance->internetConnectivityState || device::IsOnline()) node().SetActive(false);
}

void GameUpdate::OnUpdateButtonPressed() {
  device::OpenLink("market://details?id=" + std::string(device::kAppId));
}

}  // namespace kk
