/*
 * Sells knives for apples and decides which knife the round throws. Two choices are kept apart:
 * the highlighted cell, which may be locked, and the chosen knife, whose index GameManagerKnife
 * keeps. Taps and purchases change one or both and then call UpdateUI, which redraws the preview
 * and the counter and passes the chosen knife's template on to the round. Unlocks are kept in the
 * store by index, so cells, catalogue and saved data all rely on the same order.
 */
#include "arcade/knife/shop.h"

#include <algorithm>

#include "arcade/knife/game_state.h"
#include "arcade/knife/main_menu.h"
#include "arcade/knife/toast.h"
#include "engine/storage/store.h"
#include "engine/ui/group.h"
#include "kit/dialog.h"

namespace kk::knife {
namespace {

constexpr Seconds kToastTime = 1.5s;
// Sets the pace of the random draw: with 8 locked knives it makes 16 hops and takes about 3.2 s.
constexpr Seconds kHopTime = 0.2s;

void SetPrice(ui::Button& button, int price) {
  if (const Ref<ui::Text> label = button.node().GetInChildren<ui::Text>()) label->SetText(price);
}

}  // namespace

// A cell.

void ShopItem::setup(int i, KnifeShop& shop) {
  shopRef = shop;
  // Must be set before UpdateUIColor, which looks up the unlock by index; left at 0, each cell
  // would pass for the first knife and look unlocked.
  index = i;
  knifeRef = shop.shopKnifeList[i];
  knifeImage->SetSprite(shop.shopKnifeSprites[i]);
  UpdateUIColor();
}

// Index 0 is answered without the store. For the others, anything but a stored 1 counts as locked.
bool ShopItem::KnifeUnlock() const {
  return index == 0 || store::GetInt(fmt::format("KnifeUnlock_{}", index)) == 1;
}

void ShopItem::SetKnifeUnlock(bool unlocked) const {
  store::SetInt(fmt::format("KnifeUnlock_{}", index), unlocked ? 1 : 0);
}

void ShopItem::SetSelected(bool selected) {
  if (selected) {
    // The old highlight goes out first, which keeps a single ring lit. The inner call passes false
    // and so skips this branch, and the recursion ends one level down.
    if (KnifeShop::selectedItem && KnifeShop::selectedItem.get() != this)
      KnifeShop::selectedItem->SetSelected(false);
    KnifeShop::selectedItem = this;
  }
  selectIamge->SetActive(selected);
}

void ShopItem::UpdateUIColor() {
  const bool unlocked = KnifeUnlock();
  bgImage->Tint(unlocked ? unlockKnifeBGColor : lockKnifeBGColor);
  if (const Ref<ui::Mask> mask = knifeImage->node().Get<ui::Mask>()) mask->SetEnabled(!unlocked);
  ui::Image& overlay = *knifeImage->node().child(0).Get<ui::Image>();
  overlay.Tint(unlocked ? unlockKnifeColor : lockKnifeColor);
  overlay.node().SetActive(!unlocked);
}

// Tapping a locked knife highlights it without choosing it: with knife 2 chosen, a tap on locked
// knife 5 previews 5 while the round still throws 2. Tapping an unlocked one chooses it as well,
// and tapping it again closes the shop.
void ShopItem::OnClick() {
  const bool unlocked = KnifeUnlock();
  if (unlocked && selected()) {
    shopRef->hideShop();
    PlayKnifeSound(confirmKnifeSfx);
  }
  if (!selected()) {
    SetSelected(true);
    if (!unlocked) PlayKnifeSound(lockKnifesfx);
  }
  if (unlocked) {
    GameManagerKnife::SetSelectedKnifeIndex(index);
    PlayKnifeSound(unlockKnifesfx);
  }
  shopRef->UpdateUI();
}

// The shop.

void KnifeShop::OnCreate() {
  // Registered on creation, so that a menu that starts first finds it.
  if (!intance) intance = this;
}

void KnifeShop::SetupShop() {
  // A shop that isn't the registered one builds nothing, and repeated calls end here, so callers
  // can ask for the setup freely.
  if (intance.get() != this || setUp_) return;
  // Raised before the work, not after: the OnClick at the end leads to UpdateUI, which calls
  // SetupShop again and would otherwise recurse without end.
  setUp_ = true;
  GameManagerKnife::knifeCount = static_cast<int>(shopKnifeList.size());
  SetPrice(*unlockNowBtn, UnlockPrice);
  SetPrice(*unlockRandomBtn, UnlockRandomPrice);
  shopItems.clear();
  for (int i = 0; i < std::ssize(shopKnifeList); ++i) {
    Node& cell = Spawn(shopKnifePrefab, shopPageContent);
    ShopItem& item = *cell.Get<ShopItem>();
    item.setup(i, *this);
    cell.SetName(std::to_string(i));
    // Cells are added in catalogue order, so shopItems[i] is knife i, which the lookups by
    // SelectedKnifeIndex depend on.
    shopItems.emplace_back(item);
  }
  // Acts as a tap on the saved knife, which highlights its cell and, through UpdateUI, sets the
  // template for the round. The saved index must lie within the catalogue.
  shopItems[GameManagerKnife::SelectedKnifeIndex()]->OnClick();
}

void KnifeShop::showShop() {
  SetupShop();
  if (const Ref<kit::Dialog> dialog = shopUIParent->Get<kit::Dialog>()) {
    dialog->Open();
  } else {
    shopUIParent->SetActive(true);
  }
  // Brings the highlight back to the chosen knife, in case the last visit ended on a locked one.
  ShopItem& chosen = *shopItems[GameManagerKnife::SelectedKnifeIndex()];
  if (!chosen.selected()) chosen.SetSelected(true);
  UpdateUI();
}

void KnifeShop::hideShop() {
  if (const Ref<kit::Dialog> dialog = shopUIParent->Get<kit::Dialog>()) {
    dialog->Close();
  } else {
    shopUIParent->SetActive(false);
  }
}

Ref<ShopItem> KnifeShop::selectedShopItem() const {
  const auto found =
      std::ranges::find_if(shopItems, [](const Ref<ShopItem>& item) { return item->selected(); });
  // Empty when no cell is highlighted; UpdateUI then leaves the preview as it is, and UnlockKnife
  // refuses.
  return found == shopItems.end() ? Ref<ShopItem>() : *found;
}

void KnifeShop::UpdateUI() {
  SetupShop();
  if (const Ref<ShopItem> highlighted = selectedShopItem()) {
    const Sprite& picture = shopKnifeSprites[highlighted->index];
    selectedKnifeImageUnlock->SetSprite(picture);
    selectedKnifeImageLock->SetSprite(picture);
    const bool unlocked = highlighted->KnifeUnlock();
    selectedKnifeImageUnlock->node().SetActive(unlocked);
    knifeBackeffect1->SetActive(unlocked);
    knifeBackeffect2->SetActive(unlocked);
    selectedKnifeImageLock->node().SetActive(!unlocked);
  }
  const auto unlocked =
      std::ranges::count_if(shopItems, [](const Ref<ShopItem>& item) { return item->KnifeUnlock(); });
  unlockKnifeCounterLbl->SetText(fmt::format("{}/{}", unlocked, shopItems.size()));
  // With nothing left to sell, both buttons go dead.
  if (unlocked == std::ssize(shopItems)) {
    unlockNowBtn->Interactable(false);
    unlockRandomBtn->Interactable(false);
  }
  // The chosen knife, not the highlighted one: a locked knife in the preview must not reach the
  // round or the menu's picture.
  const int chosen = GameManagerKnife::SelectedKnifeIndex();
  GameManagerKnife::selectedKnifePrefab = shopKnifeList[chosen];
  if (KnifeMainMenu::intance) KnifeMainMenu::intance->selectedKnifeImage->SetSprite(shopKnifeSprites[chosen]);
}

void KnifeShop::addApple() { GameManagerKnife::SetApple(GameManagerKnife::Apple() + 500); }

void KnifeShop::ClearPlayerPrefs() { store::DeleteAll(); }

void KnifeShop::Refuse(std::string message) {
  if (Toast::instance) Toast::instance->ShowMessage(std::move(message), kToastTime);
  PlayClick();
}

void KnifeShop::UnlockKnife() {
  // The random draw moves the highlight as it runs, so a purchase in the middle would buy
  // whichever knife it had just reached.
  if (unlockingRandom) return;
  const Ref<ShopItem> highlighted = selectedShopItem();
  // Price comes before ownership: with 100 apples, even a knife already owned gets the message
  // about apples.
  if (GameManagerKnife::Apple() < UnlockPrice) return Refuse("Opps! Don't have enough apples");
  if (!highlighted || highlighted->KnifeUnlock()) return Refuse("It's already unlocked!");
  GameManagerKnife::SetApple(GameManagerKnife::Apple() - UnlockPrice);
  highlighted->SetKnifeUnlock(true);
  highlighted->UpdateUIColor();
  // Chosen before UpdateUI, which reads this index to pick the template; the other way round, the
  // round would keep the old knife.
  GameManagerKnife::SetSelectedKnifeIndex(highlighted->index);
  UpdateUI();
  PlayKnifeSound(onUnlocksfx);
}

void KnifeShop::UnlockRandomKnife() {
  if (GameManagerKnife::Apple() < UnlockRandomPrice) return Refuse("Opps! Don't have enough apples");
  if (!unlockingRandom) Start(UnlockRandomCoKnife());
}

Routine KnifeShop::UnlockRandomCoKnife() {
  std::vector<Ref<ShopItem>> locked;
  std::ranges::copy_if(shopItems, std::back_inserter(locked),
                       [](const Ref<ShopItem>& item) { return !item->KnifeUnlock(); });
  // Leaves before the flag goes up, as nothing would lower it again and both kinds of purchase
  // would stay blocked.
  if (locked.empty()) co_return;
  unlockingRandom = true;
  Ref<ShopItem> pick;
  // Two hops for each locked knife, and the last draw wins. A knife drawn twice running makes no
  // sound but still takes its 0.2 s. As the list isn't empty, there are at least two hops and pick
  // is set.
  for (std::size_t hop = 0; hop < 2 * locked.size(); ++hop) {
    pick = rng::Pick(locked);
    if (!pick->selected()) {
      pick->SetSelected(true);
      PlayKnifeSound(RandomUnlockSfx);
    }
    co_await Wait(kHopTime);
  }
  // Paid at the end, together with the unlock, so a draw that is cut short costs nothing.
  GameManagerKnife::SetApple(GameManagerKnife::Apple() - UnlockRandomPrice);
  pick->SetKnifeUnlock(true);
  pick->UpdateUIColor();
  GameManagerKnife::SetSelectedKnifeIndex(pick->index);
  UpdateUI();
  unlockingRandom = false;
  PlayKnifeSound(onUnlocksfx);
}

}  // namespace kk::knife
