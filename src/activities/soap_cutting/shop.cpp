/*
 * Runs the knife shop: it shows which knives are unlocked, lets one be chosen, and sells a random
 * locked one. A knife is known by its index, which must mean the same knife among the buttons, the
 * sprites, both sets of models and the stored keys. Unlocks live in the store and the coins in
 * GameControllerSoap::COINS. A purchase goes from UnlockKnife through Roulette to Award, and
 * OnDisable takes the short way to Award if the shop closes in between.
 */
#include "activities/soap_cutting/shop.h"

#include "engine/core/routine.h"
#include "engine/core/timing.h"
#include "engine/input/input.h"
#include "engine/storage/store.h"

namespace kk::soap_cutting {
namespace {

// Knife 3 is stored under "KNIFEUNLOCKED3"; a change to this format would lose the unlocks that
// players have saved.
std::string KeyOf(int knife) { return fmt::format("KNIFEUNLOCKED{}", knife); }

void Outline(const Ref<KnifeButton>& button, bool chosen) {
  if (button && button->contour) button->contour->SetColor(Color(1, 1, 1, chosen ? 1.f : 0.15f));
}

}  // namespace

void KnifeButton::Lock() {
  if (thisButton_) thisButton_->Interactable(false);
}

void KnifeButton::Unlock() {
  if (thisButton_) thisButton_->Interactable(true);
}

void KnifeButton::SetGradient(Color topColor, Color botColor) {
  if (gradient) gradient->Gradient(topColor, botColor);
}

void KnifeButton::Configure(const Sprite& sprite) {
  if (knifeImage) knifeImage->SetSprite(sprite);
}

void KnifeButton::SetSelected(bool state) {
  if (contour) contour->SetColor(Color(1, 1, 1, state ? 1.f : 0.15f));
}

// Only a stored 1 counts as unlocked.
bool ShopManager::IsKnifeUnlocked(int knifeIndex) { return store::GetInt(KeyOf(knifeIndex)) == 1; }

void ShopManager::UnlockKnife(int knifeIndex) { store::SetInt(KeyOf(knifeIndex), 1); }

void ShopManager::OnStart() {
  LoadData();
  AddListeners();
  started_ = true;
  OpenShop();
}

void ShopManager::OnEnable() {
  // Enabling can come before the first start, when the buttons are not loaded yet; OnStart then
  // opens the shop itself.
  if (started_) OpenShop();
}

void ShopManager::LoadData() {
  // The first knife is free, and is stored before the loop below reads the unlocks.
  UnlockKnife(0);
  knifeButtons_.clear();
  if (!buttonsParent) return;
  for (int i = 0; i < buttonsParent->childCount(); ++i) {
    const Ref<KnifeButton> button = buttonsParent->child(i).Get<KnifeButton>();
    // A child without a KnifeButton still gets an empty entry, so that list positions stay equal
    // to child indices.
    knifeButtons_.push_back(button);
    if (!button) continue;
    if (static_cast<size_t>(i) < knifeSprites.size()) button->Configure(knifeSprites[static_cast<size_t>(i)]);
    if (i == 0 && button->contour) button->contour->SetColor(kWhite);
    if (IsKnifeUnlocked(i)) {
      button->SetGradient(unlockedKnifeTopColor, unlockedKnifeBottomColor);
    } else {
      button->Lock();
      button->SetGradient(lockedKnifeTopColor, lockedKnifeBotColor);
    }
  }
  if (unlockRandomButton) unlockRandomButton->Interactable(GameControllerSoap::COINS >= kPrice);
}

void ShopManager::AddListeners() {
  if (!buttonsParent) return;
  // Every active button, depth first: with one on each knife's tile, its place in the list is the knife's.
  std::vector<Ref<ui::Button>> buttons;
  buttonsParent->Visit([&buttons](Node& node) {
    // Hidden buttons are not numbered, so the tiles have to be active here for the numbers to
    // match the knives.
    if (!node.active()) return;
    for (const Ref<ui::Button>& button : node.GetAll<ui::Button>()) buttons.push_back(button);
  });
  for (size_t i = 0; i < buttons.size(); ++i) {
    const int index = static_cast<int>(i);
    buttons[i]->OnClick(*this, [this, index] { SelectKnife(index); });
  }
}

void ShopManager::OpenShop() {
  if (!unlockRandomButton) return;
  unlockRandomButton->Interactable(GameControllerSoap::COINS >= kPrice);
  // Unlocks are not taken back here, so a button hidden for a full collection has no need to
  // return.
  if (AllKnivesUnlocked()) unlockRandomButton->node().SetActive(false);
}

bool ShopManager::AllKnivesUnlocked() const {
  // With no buttons there is nothing to sell, which counts as everything unlocked.
  if (!buttonsParent) return true;
  for (int i = 0; i < buttonsParent->childCount(); ++i) {
    if (!IsKnifeUnlocked(i)) return false;
  }
  return true;
}

void ShopManager::SelectKnife(int knifeIndex) {
  Log("{}", knifeIndex);
  Switch(knifeIndex);
  ShowKnife(knifeIndex);
}

void ShopManager::Switch(int index) {
  for (size_t i = 0; i < knifeButtons_.size(); ++i) Outline(knifeButtons_[i], static_cast<int>(i) == index);
}

void ShopManager::ShowKnife(int knifeIndex) {
  if (rotatingKnifeParent) {
    for (int i = 0; i < rotatingKnifeParent->childCount(); ++i) {
      rotatingKnifeParent->child(i).SetActive(i == knifeIndex);
      // The same index picks the knife in the hand, whose parent may have fewer models than the
      // showcase.
      if (knifeParent && i < knifeParent->childCount()) knifeParent->child(i).SetActive(i == knifeIndex);
    }
  }
  if (randomSound) randomSound->Play();
}

void ShopManager::BackToShop() {
  if (gameController) gameController->SetMenu();
}

void ShopManager::OnFrame() {
  if (input::KeyDown(Key::A)) UnlockKnife();
}

void ShopManager::UnlockKnife() {
  // The key and the button alike buy only with the coins to pay.
  if (unlocking_ || GameControllerSoap::COINS < kPrice) return;
  unlocking_ = true;
  Start(&ShopManager::Roulette);
  OpenShop();
}

// Takes the price first, then moves the outline among the locked knives for three seconds, ever
// more slowly. With nothing locked it ends without taking coins.
Routine ShopManager::Roulette() {
  unlockableKnives_.clear();
  if (buttonsParent) {
    for (int i = 0; i < buttonsParent->childCount(); ++i) {
      if (!IsKnifeUnlocked(i)) unlockableKnives_.push_back(i);
    }
  }
  if (unlockableKnives_.empty()) {
    unlocking_ = false;
    co_return;
  }
  GameControllerSoap::COINS -= kPrice;
  if (gameController) gameController->UpdateCoins();

  constexpr float kDuration = 3;
  float elapsed = 0;
  float interval = timing::Delta();
  float sinceSwitch = 0;
  // Set with no wait after the payment, so OnDisable has a knife to hand over even if the shop
  // closes in the first frame.
  current_ = unlockableKnives_.front();
  Switch(current_);
  while (elapsed < kDuration) {
    sinceSwitch += timing::Delta();
    if (sinceSwitch >= interval) {
      sinceSwitch = 0;
      // Each switch makes the next wait one frame longer. At a steady 60 frames a second the
      // switches fall on frames 1, 3, 6, 10 and so on, about 18 of them in the three seconds.
      interval += timing::Delta();
      current_ = rng::Pick(unlockableKnives_);
      Switch(current_);
      if (randomSound) randomSound->Play();
    }
    elapsed += timing::Delta();
    co_await NextFrame();
  }
  // The prize is the knife outlined last, so the player gets what the wheel stopped on.
  Award(current_);
}

void ShopManager::Award(int knife) {
  Switch(knife);
  if (static_cast<size_t>(knife) < knifeButtons_.size()) {
    if (const Ref<KnifeButton>& button = knifeButtons_[static_cast<size_t>(knife)]) {
      button->Unlock();
      button->SetGradient(unlockedKnifeTopColor, unlockedKnifeBottomColor);
    }
  }
  UnlockKnife(knife);
  ShowKnife(knife);
  if (unlockedKnifeSound) unlockedKnifeSound->Play();
  unlocking_ = false;
  // With no roll under way and no current knife, a later OnDisable has nothing to hand over.
  current_ = -1;
}

void ShopManager::OnDisable() {
  // The coins are already paid: a shop closed in mid-roll still hands over the knife it was showing.
  if (!unlocking_ || current_ < 0) return;
  // The roulette is stopped before the award, so it cannot resume and award a second knife for one
  // payment.
  StopRoutines();
  Award(current_);
}

}  // namespace kk::soap_cutting
