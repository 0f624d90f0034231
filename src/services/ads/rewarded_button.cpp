#include "services/ads/rewarded_button.h"

#include <utility>

#include "engine/storage/store.h"
#include "engine/ui/button.h"
#include "services/ads/ads_manager.h"

namespace kk {

void RewardedButton::OnEnable() {
  isItemUnlocked = isItemUnlocked || store::GetInt(prefName) > 0;
  if (isItemUnlocked) return node().SetActive(false);
  if (!std::exchange(listening_, true))
    node().Get<ui::Button>()->onClick.Add(*this, &RewardedButton::ShowRewardAd);
}

void RewardedButton::ShowRewardAd() {
  AdsManager::Instance->ShowRewardAd({*this, &RewardedButton::UnlockItem});
}

void RewardedButton::UnlockItem() {
  store::SetInt(prefName, 1);
  isItemUnlocked = true;
  node().SetActive(false);
}

}  // namespace kk
