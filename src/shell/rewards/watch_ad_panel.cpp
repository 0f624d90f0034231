/*
 * Holds one offer at a time: opening it registers the reward callback, and closing it drops the
 * callback.
 */
#include "shell/rewards/watch_ad_panel.h"

#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "services/ads/ads_manager.h"
#include "shell/persistence.h"

namespace kk::shell {

void WatchAdPanel::OnCreate() {
  if (!KeepFirst(instance, *this)) return;
  // The offer belongs to the scene that made it.
  scenes::Unloading().Add(*this, [this] {
    if (watchAdPanel->activeSelf()) OnClose();
  });
}

void WatchAdPanel::Open() {
  descText->SetText(watchAdDesc);
  watchAdPanel->SetActive(true);
  Toggled(true);
}

void WatchAdPanel::OnWatchAd() {
  if (const auto ads = AdsManager::Instance) ads->ShowRewardAd({*this, &WatchAdPanel::Reward});
}

void WatchAdPanel::Reward() {
  // The reward has to run before OnClose, which clears the event. The empty string only fills the
  // event's parameter.
  watchAdComplete_("");
  OnClose();
}

void WatchAdPanel::OnClose() {
  watchAdPanel->SetActive(false);
  watchAdComplete_.Clear();
  Toggled(false);
}

}  // namespace kk::shell
