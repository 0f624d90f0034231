#include "services/ads/rewarded_button.h"

#include "engine/storage/store.h"
#include "services/ads/ads_manager.h"

namespace kk {

void RewardedButton::OnEnable() {
  isItemUnlocked = isItemUnlocked || store::GetInt(prefName) > 0;
  if (isItemUnlocked) return node().SetActive(false);
  // Once only, or a button shown again would ask for an ad more than once a click.
  if (_itemButton) return;
  _itemButton = node().Get<ui::Button>();
  _itemButton->onClick.Add(*this, &RewardedButton::ShowRewardAd);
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
