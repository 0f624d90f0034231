#include "puzzles/water_sort/skin_shop.h"

#include <fmt/format.h>
#include <algorithm>
#include <string>

#include "engine/storage/store.h"
#include "puzzles/water_sort/board.h"
#include "puzzles/water_sort/coins.h"
#include "puzzles/water_sort/game_play_animation.h"
#include "puzzles/water_sort/inventory.h"
#include "puzzles/water_sort/sound.h"

namespace kk::water_sort {
namespace {

constexpr int kSkinPrice = SkinShop::kPrice;

std::string ItemKey(bool tube, int index) { return fmt::format("{}{}", tube ? "Bottle" : "Theme", index); }

}  // namespace

void OpenCloswPanel::ShopButton(Component& owner) const {
  Sounds::Play(Sound::ButtonClick);
  const Ref<SkinShop> shop = owner.node().Get<SkinShop>();
  const auto open = [*this, shop] {
    for (const Ref<Node>& part : {tubeParent, tubeParticleParent, gamePlayPanel}) {
      if (part) part->SetActive(false);
    }
    if (shop) shop->Open();
  };
  if (slides) {
    slides->CloseAnimationForGameplay(open);
  } else {
    open();
  }
}

void OpenCloswPanel::Restore() const {
  const bool away = gamePlayPanel && !gamePlayPanel->activeSelf();
  for (const Ref<Node>& part : {tubeParent, tubeParticleParent, gamePlayPanel}) {
    if (part) part->SetActive(true);
  }
  // Opened from the settings, the controls never left.
  if (away && slides) {
    slides->PutAway();
    slides->OpenAnimationForGamePlay();
  }
}

void SkinShop::OnStart() {
  if (dialog) dialog->closed.Add(*this, [this] { openClose.Restore(); });
}

bool SkinShop::showingTubes() const { return tubePanel && tubePanel->activeSelf(); }

void SkinShop::Open() {
  Log("Skin screen opened");
  RefreshMarks();
  if (dialog) dialog->Open();
}

void SkinShop::RefreshMarks() {
  // The first tube and the first backdrop are always owned.
  store::SetInt("Bottle0", 1);
  store::SetInt("Theme0", 1);
  const auto mark = [](const std::vector<Ref<ui::Button>>& items, bool tube, int selected) {
    for (int i = 0; i < std::ssize(items); ++i) {
      const int owned = store::GetInt(ItemKey(tube, i));
      if (owned != 0 && owned != 1) continue;
      items[i]->node().Find("Lock")->SetActive(owned == 0);
      items[i]->node().Find("Ring")->SetActive(owned == 1 && i == selected);
    }
  };
  mark(tubes, true, store::GetInt("SelectedBottle"));
  mark(themes, false, store::GetInt("selectedBackground"));
  if (coinsText) coinsText->SetText(SortingManager::Inventory().Coins);
  if (notEnoughCoins) notEnoughCoins->SetActive(false);
  bool anyLocked = false;
  for (int i = 0; i < (showingTubes() ? kSkinCount : kBackgroundCount); ++i)
    anyLocked |= store::GetInt(ItemKey(showingTubes(), i)) == 0;
  if (buyButton) buyButton->node().SetActive(anyLocked);
  if (buyButton) buyButton->Interactable(!buying_);
  tubesTab.Show(showingTubes());
  themesTab.Show(!showingTubes());
}

void SkinShop::Tab::Show(bool open) const {
  if (chosen) chosen->SetActive(open);
  if (other) other->SetActive(!open);
}

void SkinShop::SelectTubeButton() {
  Sounds::Play(Sound::ButtonClick);
  if (buying_) return;
  themePanel->SetActive(false);
  tubePanel->SetActive(true);
  RefreshMarks();
}

void SkinShop::SelectThemeButton() {
  Sounds::Play(Sound::ButtonClick);
  if (buying_) return;
  tubePanel->SetActive(false);
  themePanel->SetActive(true);
  RefreshMarks();
}

void SkinShop::Select(bool tube, int index) {
  if (buying_ || store::GetInt(ItemKey(tube, index)) != 1) return;
  Sounds::Play(Sound::ButtonClick);
  store::SetInt(tube ? "SelectedBottle" : "selectedBackground", index);
  RefreshMarks();
  // The board, the menu's tubes and the background are made with the scene, so it comes back with them.
  After(0.3s, [] { scenes::Reload(); });
}

void SkinShop::BuyButton() {
  Sounds::Play(Sound::ButtonClick);
  if (buying_) return;
  const bool tube = showingTubes();
  std::vector<int> locked;
  for (int i = 0; i < (tube ? kSkinCount : kBackgroundCount); ++i) {
    if (store::GetInt(ItemKey(tube, i)) == 0) locked.push_back(i);
  }
  if (locked.empty()) return;
  if (SortingManager::Inventory().Coins < kSkinPrice) {
    if (notEnoughCoins) notEnoughCoins->SetActive(true);
    return;
  }
  buying_ = true;
  if (buyButton) buyButton->Interactable(false);
  Start(Cycle(tube, std::move(locked)));
}

Routine SkinShop::Cycle(bool tube, std::vector<int> locked) {
  const std::vector<Ref<ui::Button>>& items = tube ? tubes : themes;
  // The highlight runs over the locked items, then stops on the one that is unlocked.
  const int chosen = rng::Pick(locked);
  const int steps = static_cast<int>(locked.size()) * 2 +
                    static_cast<int>(std::ranges::find(locked, chosen) - locked.begin());
  for (int step = 0; step <= steps; ++step) {
    const Ref<Node> ring = items[locked[step % locked.size()]]->node().Find("Ring");
    ring->SetActive(true);
    Sounds::Play(Sound::SelectTube);
    co_await Wait(0.12s);
    if (step < steps) ring->SetActive(false);
  }
  store::SetInt(ItemKey(tube, chosen), 1);
  if (CoinsManager::instance) {
    CoinsManager::instance->Subtract(kSkinPrice);
  } else {
    AddCoins(-kSkinPrice);
  }
  Sounds::Play(Sound::AddPowerUp);
  Log("{}{} unlocked", tube ? "Bottle" : "Theme", chosen);
  co_await Wait(0.4s);
  buying_ = false;
  RefreshMarks();
}

}  // namespace kk::water_sort
