#pragma once

#include "engine/core/scene.h"
#include "shell/ads/show_ad.h"

namespace kk {
struct AdsSettings;
}

namespace kk::shell {

/// A scene's own copy of ShowAd's countdown panel, hidden. Showing the node runs it.
Node& AddAdLoadingPanel(Scene& scene);

/// A countdown host for this scene alone, with its panel.
ShowAdNew& AddShowAdNew(Scene& scene);

/// For the boot scene: ShowAd and SceneAdManager with their panels.
void AddCountdownServices(Scene& scene);

/// For the boot scene: the notices, the offline panel and the consent dialog that the ads manager shows.
void SupplyAdPanels(AdsSettings& ads);

}  // namespace kk::shell
