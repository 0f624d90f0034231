#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace kk {

/// Goes on a button that covers a locked item. A click offers a rewarded ad; the reward removes the button
/// for good.
class RewardedButton final : public Component {
 public:
  bool isItemUnlocked = false;
  /// The store's key for the item, which holds 1 once it is unlocked.
  std::string prefName;

  void ShowRewardAd();
  void UnlockItem();

 private:
  void OnEnable() override;

  /// The button on the same object, once it is listened to.
  Ref<ui::Button> _itemButton;
};

}  // namespace kk
