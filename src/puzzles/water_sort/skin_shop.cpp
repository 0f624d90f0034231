/*
 * Drives the skin screen: which tubes and backdrops are owned, which one is in use, and the
 * purchase of a random locked one. Ownership and choice live in the store as integers, and the
 * item marks are redrawn from them by RefreshMarks. A purchase lists the locked items, checks the
 * coins, cycles over the items in a coroutine, and only then draws one, records it and takes the
 * price. A single flag, `buying_`, spans all of that up to ContinueButton and holds off item
 * choices, page changes and second purchases. Opening from the game screen hides the board first,
 * and the dialog's closing brings it back.
 */
#include "puzzles/water_sort/skin_shop.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <string>

#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "puzzles/water_sort/board.h"
#include "puzzles/water_sort/coins.h"
#include "puzzles/water_sort/game_play_animation.h"
#include "puzzles/water_sort/inventory.h"
#include "puzzles/water_sort/sound.h"

namespace kk::water_sort {
namespace {

constexpr Seconds kFade = 0.25s;
constexpr Vec2 kPanelAway{0, -1992};

// The index counts from 0 while object names count from 1, so the item named "Bottle_4" is stored
// under "Bottle3". A stored 0 means locked and 1 means owned.
std::string ItemKey(bool tube, int index) { return fmt::format("{}{}", tube ? "Bottle" : "Theme", index); }

// Null when there is no coins manager, so callers test it. The pointer leads into the manager
// itself and is fetched afresh each time, not kept.
ShopCoinsSystem* System() {
  return CoinsManager::instance ? &CoinsManager::instance->shopCoinsSystem : nullptr;
}

/// The cycling over the locked items: each one's lock fades away, its highlight comes and goes with a tick,
/// and the lock comes back; then `done`.
Routine RandomAnimationForUnLockBottles(std::vector<Ref<LockUnlock>> items, std::vector<int> locked,
                                        bool tube, std::function<void()> done) {
  // Both lists are parameters by value, so the coroutine keeps its own copies across its waits,
  // whatever happens to the member lists. Four fades of 0.25 s make one second an item, so five
  // locked items take about five seconds.
  for (const int index : locked) {
    const Ref<LockUnlock> item = items.at(index);
    Log("{}     {}", index, item->node().name());
    const Ref<ui::Image> lock = item->lockObj->Get<ui::Image>();
    const Ref<ui::Image> highlight = item->node().Find("Ring")->Get<ui::Image>();
    co_await tween::Fade(lock, 0, kFade);
    if (tube) Log("hello");
    highlight->node().SetActive(true);
    Sounds::Play(Sound::WheelNotch);
    // Made transparent before the fade in, so the ring grows from nothing.
    highlight->SetColor(highlight->color().WithAlpha(0));
    co_await tween::Fade(highlight, 1, kFade);
    co_await tween::Fade(highlight, 0, kFade);
    highlight->node().SetActive(false);
    // The ring is opaque again while hidden, so its next activation does not start from the faded
    // colour.
    highlight->SetColor(highlight->color().WithAlpha(1));
    co_await tween::Fade(lock, 1, kFade);
  }
  if (tube) Log("Animation Complete");
  // The draw happens in this callback, after every locked item has had its turn, so the order of
  // the cycling says nothing about which one is unlocked.
  done();
}

}  // namespace

// --- An item

bool LockUnlock::tube() const { return node().name().find("Bottle") != std::string::npos; }

// Reads the number between the first underscore and the next one or the end: "Bottle_3" and
// "Bottle_3_x" both give 2.
std::optional<int> LockUnlock::index() const {
  const std::string& name = node().name();
  const auto first = name.find('_');
  if (first == std::string::npos) return std::nullopt;
  const auto end = name.find('_', first + 1);
  const std::string_view digits = std::string_view(name).substr(
      first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
  int number = 0;
  const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // from_chars succeeds on "3a" by stopping at the letter, so the end position is checked too. An
  // empty number, as in "Theme_", comes back as an error.
  if (error != std::errc() || rest != digits.data() + digits.size()) return std::nullopt;
  return number - 1;
}

void LockUnlock::OnCreate() {
  // Once: an item enabled again must not act twice on one tap.
  if (myBtn) myBtn->OnClick(*this, &LockUnlock::BottleBtnClicked);
}

// This only takes a lock away; putting one back is left to RefreshMarks.
void LockUnlock::OnEnable() {
  if (const auto n = index(); n && lockObj && store::GetInt(ItemKey(tube(), *n)) > 0)
    lockObj->SetActive(false);
}

// Changes the look alone. The caller has to write the ownership to the store, or the lock returns
// at the next RefreshMarks.
void LockUnlock::UnlockItem() {
  if (lockObj) lockObj->SetActive(false);
}

void LockUnlock::BottleBtnClicked() {
  // The lock object decides here, not the store. It stays active while the cycling fades it, so a
  // locked item is refused even when its lock can't be seen.
  if (lockObj && lockObj->active()) return;
  // Choosing reloads the scene, so owned items are refused as well while a purchase is under way.
  if (const ShopCoinsSystem* system = System(); system && system->buying()) return;
  // One tick in a page: this one.
  for (const Ref<Node>& sibling : node().parent()->children()) {
    if (const Ref<Node> tick = sibling->Find("Tick")) tick->SetActive(sibling.get() == &node());
  }
  const std::string& name = node().name();
  // The two keys differ in their first letter's case. RefreshMarks reads the same spellings, and
  // the backdrop's key is also read in skins.cpp, so they must change together.
  const char* key = name.find("Bottle") != std::string::npos  ? "SelectedBottle"
                    : name.find("Theme") != std::string::npos ? "selectedBackground"
                                                              : nullptr;
  if (!key) return;
  Sounds::Play(Sound::ButtonClick);
  const auto n = index();
  if (!n) return;
  store::SetInt(key, *n);
  // The board, the menu's tubes and the background are made with the scene, so it comes back with them.
  scenes::Reload();
  if (ShopPanel && ShopPanel->dialog) ShopPanel->dialog->node().SetActive(false);
}

// --- The coins' side

void ShopCoinsSystem::Shop() {
  // Rebuilt from the store on each purchase. With only items 0 and 2 owned, a list begins 1, 3, 4.
  dummyArray.clear();
  dummyArrayForBg.clear();
  for (int i = 0; i < kSkinCount; ++i) {
    if (store::GetInt(ItemKey(true, i)) == 0) dummyArray.push_back(i);
  }
  for (int i = 0; i < kBackgroundCount; ++i) {
    if (store::GetInt(ItemKey(false, i)) == 0) dummyArrayForBg.push_back(i);
  }
}

void ShopCoinsSystem::BuyButton() { Buy(true); }

void ShopCoinsSystem::BuyButtonForThemes() { Buy(false); }

// Nothing is paid here: this checks, locks the screen and starts the cycling, and Unlock does the
// rest when that ends.
void ShopCoinsSystem::Buy(bool tube) {
  Sounds::Play(Sound::ButtonClick);
  if (buying_ || !host) return;
  Shop();
  const std::vector<int>& locked = tube ? dummyArray : dummyArrayForBg;
  if (locked.empty()) return;
  // Exactly 500 coins is enough; 499 shows the page's note and leaves `buying_` unset, so the
  // button still works.
  if (SortingManager::Inventory().Coins < kPrice) {
    if (!tube) Log("{}", CheckThemesLocked());
    const Ref<Node> note = tube ? notEnoughCoinsText : notEnoughCoinTextForTheme;
    if (note) note->SetActive(true);
    return;
  }
  // Set before the coroutine starts and cleared only by ContinueButton, so it also covers the time
  // the unlocked item is on show.
  buying_ = true;
  const Ref<ui::Button> button = tube ? buyButton : themeBuyButton;
  if (button) button->Interactable(false);
  // The cycling ends on the unlock of one of them, which the panel then shows.
  const Ref<Component> owner = host;
  // The callback runs seconds later, so it holds a Ref to the host and tests it, and reaches the
  // system through the manager instead of capturing `this`.
  host->Start(RandomAnimationForUnLockBottles(tube ? shopBottles : themesButton, locked, tube, [owner, tube] {
    if (owner) CoinsManager::instance->shopCoinsSystem.Unlock(tube);
  }));
  (tube ? tempForBottles : tempForThemes) = 0;
}

void ShopCoinsSystem::Unlock(bool tube) {
  if (tube) {
    CheckBottlesLockedOrNot();
  } else {
    CheckBackgroundLockedOrNot();
  }
  Sounds::Play(Sound::AddPowerUp);
  if (buyBottlePanel) {
    // ContinueButton leaves the panel at kPanelAway, so it must be moved back before it is shown
    // again.
    buyBottlePanel->SetAnchoredPosition({0, 0});
    buyBottlePanel->node().MoveToLast();
    buyBottlePanel->node().SetActive(true);
  }
}

void ShopCoinsSystem::CheckBottlesLockedOrNot() {
  if (dummyArray.empty()) return;
  // `entry` is a place in the list and `k` the item number found there: with {1, 3, 4} and entry
  // 1, k is 3.
  const std::size_t entry = rng::Range(0, static_cast<int>(dummyArray.size()));
  const int k = dummyArray[entry];
  Log("{}", k);
  // An item without a button or a picture skips that step but is still recorded as owned below.
  if (k < std::ssize(shopBottles)) shopBottles[k]->UnlockItem();
  if (buyBottlePicture && k < std::ssize(bottles)) buyBottlePicture->SetSprite(bottles[k]);
  store::SetInt(ItemKey(true, k), 1);
  Log("Bottle{}shopBott", k);
  // Erased by its place, not by its number, which keeps the remaining items in order.
  dummyArray.erase(dummyArray.begin() + static_cast<std::ptrdiff_t>(entry));
  if (CoinsManager::instance) {
    // The price that Buy checked for is taken here, at the unlock, not when the button is pressed.
    CoinsManager::instance->Subtract(kPrice);
    CoinsManager::instance->ShowShopCoins();
  }
}

// The same draw as for tubes, on the backdrop list and the "Theme" keys.
void ShopCoinsSystem::CheckBackgroundLockedOrNot() {
  if (dummyArrayForBg.empty()) return;
  const std::size_t entry = rng::Range(0, static_cast<int>(dummyArrayForBg.size()));
  const int k = dummyArrayForBg[entry];
  Log("{}", k);
  if (k < std::ssize(themesButton)) themesButton[k]->UnlockItem();
  // Tubes and backdrops share one picture and one panel, so each unlock replaces what the last one
  // showed.
  if (buyBottlePicture && k < std::ssize(themes)) buyBottlePicture->SetSprite(themes[k]);
  store::SetInt(ItemKey(false, k), 1);
  Log("Theme{}shopBott", k);
  dummyArrayForBg.erase(dummyArrayForBg.begin() + static_cast<std::ptrdiff_t>(entry));
  if (CoinsManager::instance) {
    CoinsManager::instance->Subtract(kPrice);
    CoinsManager::instance->ShowShopCoins();
  }
}

void ShopCoinsSystem::ContinueButton() {
  if (!buyBottlePanel) return;
  const Ref<ui::Box> panel = buyBottlePanel;
  // The panel stays active until the slide ends, or the movement would not be seen. The Ref is
  // captured by value because this call returns first.
  tween::MoveAnchored(panel, kPanelAway, 0.25s).Ease(Ease::Linear).OnComplete(*host, [panel] {
    if (panel) panel->node().SetActive(false);
  });
  // Unlike the first, this buy button can be used again.
  buying_ = false;
  // Buy disabled only the button of its own page, but nothing here tells which, so both are
  // enabled.
  for (const Ref<ui::Button>& button : {buyButton, themeBuyButton}) {
    if (button) button->Interactable(true);
  }
}

void ShopCoinsSystem::Wait() const {
  if (notEnoughCoinsText) notEnoughCoinsText->SetActive(false);
}

// Swaps the pages only. SkinShop::SelectTubeButton calls RefreshMarks afterwards for the tabs and
// marks.
void ShopCoinsSystem::SelectTubeButton() const {
  Sounds::Play(Sound::ButtonClick);
  if (themePanel) themePanel->SetActive(false);
  if (tubePanel) tubePanel->SetActive(true);
}

void ShopCoinsSystem::SelectThemeButton() const {
  Sounds::Play(Sound::ButtonClick);
  if (tubePanel) tubePanel->SetActive(false);
  if (themePanel) themePanel->SetActive(true);
}

// Returns how many tubes are owned: each comparison adds 1 when the store holds 1, so owning items
// 0 and 4 gives 2.
int ShopCoinsSystem::CheckBottlesLocked() {
  int owned = 0;
  for (int i = 0; i < kSkinCount; ++i) owned += store::GetInt(ItemKey(true, i)) == 1;
  return owned;
}

int ShopCoinsSystem::CheckThemesLocked() {
  int owned = 0;
  for (int i = 0; i < kBackgroundCount; ++i) owned += store::GetInt(ItemKey(false, i)) == 1;
  return owned;
}

// --- The way in from the game screen

void OpenCloswPanel::ShopButton(SkinShop& shop) const {
  Sounds::Play(Sound::ButtonClick);
  // The lambda may outlive this call when the slide runs first, so it copies the whole struct and
  // holds the screen by a Ref.
  const auto open = [*this, screen = Ref<SkinShop>(shop)] {
    for (const Ref<Node>& part : {tubeParent, tubeParticleParent, gamePlayPanel}) {
      if (part) part->SetActive(false);
    }
    if (screen) screen->Open();
  };
  if (slides) {
    slides->CloseAnimationForGameplay(open);
  } else {
    open();
  }
}

void OpenCloswPanel::ShopCrossButton() const { Sounds::Play(Sound::ButtonClick); }

void OpenCloswPanel::ShowBuyButton() const {
  bool tubeLocked = false, themeLocked = false;
  // One item at 0 is enough to keep the page's button. RefreshMarks marks item 0 of each kind as
  // owned before calling this, so those two never count.
  for (int i = 0; i < kSkinCount; ++i) tubeLocked |= store::GetInt(ItemKey(true, i)) == 0;
  for (int i = 0; i < kBackgroundCount; ++i) themeLocked |= store::GetInt(ItemKey(false, i)) == 0;
  if (buyButton) buyButton->node().SetActive(tubeLocked);
  if (themeBuyButton) themeBuyButton->node().SetActive(themeLocked);
}

void OpenCloswPanel::Restore() const {
  // Must be read before the loop below, which activates the same panel and would make the answer
  // always false.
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

// --- The screen

bool SkinShop::showingTubes() const {
  const ShopCoinsSystem* system = System();
  return system && system->tubePanel && system->tubePanel->activeSelf();
}

void SkinShop::OnStart() {
  // Restore hangs on the dialog's own event, so the board returns however the dialog comes to be
  // closed.
  if (dialog) dialog->closed.Add(*this, [this] { openClose.Restore(); });
}

void SkinShop::Open() {
  Log("Skin screen opened");
  if (CoinsManager::instance) CoinsManager::instance->ShowShopCoins();
  // The marks are set before the dialog opens, so it does not appear with old ones.
  RefreshMarks();
  if (dialog) dialog->Open();
}

void SkinShop::RefreshMarks() const {
  ShopCoinsSystem* system = System();
  if (!system) return;
  // The first tube and the first backdrop are always owned.
  store::SetInt("Bottle0", 1);
  store::SetInt("Theme0", 1);
  // Only 0 and 1 are handled; another stored value leaves the item's marks as they were. Each item
  // in the lists needs both its lock and its tick object set.
  const auto mark = [](const std::vector<Ref<LockUnlock>>& items, bool tube, int selected) {
    for (int i = 0; i < std::ssize(items); ++i) {
      const int owned = store::GetInt(ItemKey(tube, i));
      const LockUnlock& item = *items[i];
      if (owned == 1 && i == selected) {
        Log("hello2");
        item.lockObj->SetActive(false);
        item.tickObj->SetActive(true);
      } else if (owned == 1) {
        Log("hello1");
        item.lockObj->SetActive(false);
        item.tickObj->SetActive(false);
      } else if (owned == 0) {
        Log("hello3");
        item.lockObj->SetActive(true);
        item.tickObj->SetActive(false);
      }
    }
  };
  const int tube = store::GetInt("SelectedBottle");
  const int theme = store::GetInt("selectedBackground");
  mark(system->shopBottles, true, tube);
  mark(system->themesButton, false, theme);
  // Gives the chosen backdrop its tick whatever its stored ownership, and clears those before it:
  // with theme 2, items 0 and 1 lose theirs and item 2 gets it.
  for (int i = 0; i <= theme && i < std::ssize(system->themesButton); ++i)
    system->themesButton[i]->tickObj->SetActive(i == theme);
  // A note from an earlier failed purchase goes away on reopening or changing the page.
  for (const Ref<Node>& note : {system->notEnoughCoinsText, system->notEnoughCoinTextForTheme}) {
    if (note) note->SetActive(false);
  }
  openClose.ShowBuyButton();
  // The tabs follow whichever page is active, so the pages must be swapped before RefreshMarks is
  // called.
  tubesTab.Show(showingTubes());
  themesTab.Show(!showingTubes());
}

void SkinShop::Tab::Show(bool open) const {
  if (chosen) chosen->SetActive(open);
  if (other) other->SetActive(!open);
}

void SkinShop::SelectTubeButton() {
  ShopCoinsSystem* system = System();
  // The cycling runs on the items of the open page, so the page can't change until the purchase is
  // over.
  if (!system || system->buying()) return;
  system->SelectTubeButton();
  RefreshMarks();
}

void SkinShop::SelectThemeButton() {
  ShopCoinsSystem* system = System();
  if (!system || system->buying()) return;
  system->SelectThemeButton();
  RefreshMarks();
}

}  // namespace kk::water_sort
