/*
 * Unlocks items in exchange for a rewarded ad. A pressed lock hands itself to the panel, which
 * keeps the node and its parent's name; the ad's callback then waits a moment, writes 1 under that
 * name and takes the lock away. On a later visit unlcokVerify reads the same key as the lock is
 * enabled, and hides it. ItemLockStatus_personal takes a similar route, but keeps the result only
 * in a field.
 */
#include "shell/rewards/unlock.h"

#include "engine/core/scene.h"
#include "engine/storage/store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/ads/ads_manager.h"
#include "shell/persistence.h"

namespace kk::shell {
namespace {

constexpr Seconds kPermanentUnlockDelay = 0.3s;
constexpr Seconds kUnsavedUnlockDelay = 0.5s;
constexpr Seconds kNoticeTime = 1s;
constexpr char kApplesKey[] = "Player's Apple";
constexpr int kApplesPerReward = 50;

// Without an AdsManager nothing happens, and the callback is dropped without being run.
void RequestReward(AdCallback onReward) {
  if (const auto ads = AdsManager::Instance) ads->ShowRewardAd(std::move(onReward));
}

void SetRewardButtonInteractable(bool interactable) {
  if (const auto panel = RewardPanelController::Instance) panel->rewardButton->interactable = interactable;
}

}  // namespace

bool IsUnlocked(std::string_view itemName) { return store::GetInt(itemName) == 1; }

void RewardPanelController::OnEnable() {
  Instance = this;
  opened();
}

void RewardPanelController::OnDisable() {
  // Not when the scene ends with the panel open.
  if (!node().activeSelf()) closed();
}

void RewardPanelController::OnRewardButtonPressed(Node& lock) {
  buttonPressedGameObject_ = lock;
  itemName_ = lock.parent()->name();
  node().SetActive(true);
}

void RewardPanelController::OnRewardADButtonPressed() {
  const Ref<Node> lock = buttonPressedGameObject_;
  if (lock && (lock->tag() == "1" || lock->tag() == "2")) {
    RequestReward({*this, [this] { After(kPermanentUnlockDelay, &RewardPanelController::PremanentUnlock); }});
  }
  node().SetActive(false);
}

void RewardPanelController::PremanentUnlock() {
  // Saved before the lock is checked, so the item stays unlocked even if its lock has gone while
  // the ad and the delay ran. In that case nothing is revealed and the unlocked event is not
  // raised.
  store::SetInt(itemName_, 1);
  const Ref<Node> lock = buttonPressedGameObject_;
  if (!lock) return;
  if (const auto verify = lock->Get<unlcokVerify>()) verify->Reveal();
  lock->SetActive(false);
  unlocked(itemName_);
}

void unlcokVerify::OnEnable() {
  if (!IsUnlocked(node().parent()->name())) return;
  node().SetActive(false);
  Reveal();
}

void unlcokVerify::Reveal() {
  for (const Ref<Node>& item : rewardItem) item->SetActive(true);
  // Only the drink scene has a liquid to pour.
  if (liquidManager && scenes::Active().name() == "BoobaWater") liquidManager->SetEnabled(true);
}

void ItemLockStatus_personal::OnEnable() {
  if (isItemUnlocked) node().SetActive(false);
}

void ItemLockStatus_personal::ShowRewardAd() {
  RequestReward({*this, &ItemLockStatus_personal::RewardAfterDelay});
}

void ItemLockStatus_personal::RewardAfterDelay() {
  After(kUnsavedUnlockDelay, &ItemLockStatus_personal::UnlockItem);
}

void ItemLockStatus_personal::UnlockItem() {
  isItemUnlocked = true;
  node().SetActive(false);
}

void NoRewardAdSpawner::OnCreate() { KeepFirst(Instance, *this); }

void NoRewardAdSpawner::SpawnNoReward() {
  // While a notice is up, further calls are ignored, so they start no second timer. DestroyPrefab
  // does not reset notice_: this test relies on a Ref to a destroyed node counting as empty, which
  // lets the next call spawn again.
  if (notice_) return;
  notice_ = Spawn(noRewardAdPanel);
  SetRewardButtonInteractable(false);
  After(kNoticeTime, &NoRewardAdSpawner::DestroyPrefab);
}

void NoRewardAdSpawner::DestroyPrefab() {
  if (notice_) notice_->Destroy();
  SetRewardButtonInteractable(true);
}

void RewardGiver::AppleReward() {
  LogError("Dornwick : Completed : Coins");
  const int apples = store::AddInt(kApplesKey, kApplesPerReward);
  Log("{}", apples);
  Text->SetText(std::to_string(apples));
}

}  // namespace kk::shell
