#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/template.h"

namespace kk::ui {
class Button;
class Text;
}  // namespace kk::ui

// Items that a rewarded ad unlocks. An item's lock is a button under it, and the item's name is its key in
// the store. "shell/rewards/reward_panels.h" builds the panel and the locks.
namespace kk::shell {

/// Whether the item of that name has been unlocked for good.
bool IsUnlocked(std::string_view itemName);

/// The panel that offers an ad for the lock that was pressed.
class RewardPanelController final : public Component {
 public:
  /// The panel that was shown last.
  static inline Ref<RewardPanelController> Instance;

  Ref<ui::Button> rewardButton;

  Event<> opened;
  Event<> closed;
  /// Raised with the item's name, once its ad has been watched.
  Event<const std::string&> unlocked;

  /// Remembers the lock that was pressed, and shows the panel.
  void OnRewardButtonPressed(Node& lock);
  /// Only locks tagged "1" or "2" get an ad. The panel hides either way.
  void OnRewardADButtonPressed();
  void PremanentUnlock();

 private:
  void OnEnable() override;
  void OnDisable() override;

  Ref<Node> buttonPressedGameObject_;
  std::string itemName_;
};

/// On a lock: hides it, and reveals what it guards, if its item is unlocked.
class unlcokVerify final : public Component {
 public:
  std::vector<Ref<Node>> rewardItem;
  /// Enabled along with them in the drink scene: its liquid renderer.
  Ref<Component> liquidManager;

  void Reveal();

 private:
  void OnEnable() override;
};

/// A lock that guards nothing but the button under it.
using unlcokItemVerify = unlcokVerify;

/// A lock that an ad opens for the rest of the scene, and that is not saved.
class ItemLockStatus_personal final : public Component {
 public:
  bool isItemUnlocked = false;

  void ShowRewardAd();
  void RewardAfterDelay();
  void UnlockItem();

 private:
  void OnEnable() override;
};

/// Says for a second that no reward is to be had, and rests the panel's button meanwhile.
class NoRewardAdSpawner final : public Component {
 public:
  static inline Ref<NoRewardAdSpawner> Instance;

  Template noRewardAdPanel;

  void SpawnNoReward();
  void DestroyPrefab();

 private:
  void OnCreate() override;

  Ref<Node> notice_;
};

/// Pays the knife game's reward of apples.
class RewardGiver final : public Component {
 public:
  Ref<ui::Text> Text;

  void AppleReward();
};

}  // namespace kk::shell
