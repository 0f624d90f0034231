/*
 * Runs the panels of the water sort game: power-up buttons and their shop, hints, the
 * level-complete payout, the skin shop and the quit question, along with the tutorial hand and the
 * screen-filling background. They meet in shared state rather than calling each other: the
 * inventory reached through SortingManager and CountOf, and the stored keys for skins and themes.
 * Rewards for watched ads arrive in callbacks given to shell::OfferReward, so a panel may have
 * changed by the time one runs. Flags such as leaving_ and buying_ are raised before a delay or
 * routine starts, to keep a second press from paying twice.
 */
#include "puzzles/water_sort/panels.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "kit/backdrop.h"
#include "puzzles/water_sort/board.h"
#include "puzzles/water_sort/sound.h"
#include "services/ads/ads_manager.h"
#include "shell/ads/remote_config.h"
#include "shell/home.h"
#include "shell/rewards/watch_ad_panel.h"
#include "shell/shell.h"

namespace kk::water_sort {
namespace {

// The offer texts below spell this number out, so the two have to change together.
constexpr int kRewardedCount = 5;
constexpr int kSkinPrice = SkinShop::kPrice;

// The switch has no default, so the compiler can warn when a new kind is added; the last return
// covers values outside the enum.
const char* OfferText(PowerType type) {
  switch (type) {
    case PowerType::Hint: return "Watch an Ad to Get 5 Hints";
    case PowerType::Undo: return "Watch an Ad to Get 5 Undo";
    case PowerType::Skip: return "Watch an Ad to Get 5 Skip";
    case PowerType::ExtraBottle: return "Watch an Ad to Get 5 Extra Tube";
    case PowerType::ExtraBranch: return "";
  }
  return "";
}

// The position here is the theme number kept in the store, so reordering the list changes the
// background of players who have already chosen one.
constexpr std::array<kit::Backdrop, kBackgroundCount> kBackdrops{
    kit::Backdrop::Lavender, kit::Backdrop::Mint,   kit::Backdrop::Sky,
    kit::Backdrop::Peach,    kit::Backdrop::Marble, kit::Backdrop::Dusk};

// Gives the key that ownership is stored under, 1 for owned and 0 for locked: (true, 3) gives
// "Bottle3" and (false, 0) gives "Theme0".
std::string ItemKey(bool tube, int index) { return fmt::format("{}{}", tube ? "Bottle" : "Theme", index); }

}  // namespace

// Numbers out of range are clamped, so -1 gives the clear tube. The list has to keep the same
// order as the one in TubeSkinName, and kSkinCount must not exceed its length.
Sprite TubeSkinPicture(int skin) {
  static constexpr std::array kNames{"clear", "gold", "frost", "rose", "lab", "mint", "royal"};
  return fmt::format("water_sort/tube_{}", kNames[std::clamp(skin, 0, kSkinCount - 1)]);
}

std::string TubeSkinName(int skin) {
  static constexpr std::array kNames{"Clear", "Gilded", "Frost", "Rose", "Lab", "Mint", "Royal"};
  return kNames[std::clamp(skin, 0, kSkinCount - 1)];
}

// A stored number out of range falls back to the nearest end of the list.
Sprite BackgroundPicture(int theme) {
  return kit::BackdropSprite(kBackdrops[std::clamp(theme, 0, kBackgroundCount - 1)]);
}

// Only the show: the balance is changed separately by the callers. Each coin bursts out near the
// start, then flies to the middle of the target's box; with no target, or one without a box, the
// coins come back to where they started.
void FlyCoins(ui::Box& canvas, Vec2 from, const Ref<Node>& to, int count) {
  Vec2 target = from;
  if (to) {
    if (const Ref<ui::Box> box = to->Get<ui::Box>()) {
      const auto corners = box->worldCorners();
      // Corners 0 and 2 lie opposite each other, so their mean is the centre: (0, 0) and (100, 40)
      // give (50, 20).
      target = (Vec2(corners[0]) + Vec2(corners[2])) / 2.f;
    }
  }
  // Anchored positions are counted from the canvas's middle, so it is taken off every screen point
  // below.
  const Vec2 middle = Vec2(canvas.node().position());
  for (int i = 0; i < count; ++i) {
    auto& coin = ui::AddImage(canvas, "Flying Coin", "kit/coin").Size(86, 86).Touchable(false);
    const Vec2 burst = from + Vec2(rng::Range(-110.f, 110.f), rng::Range(-80.f, 80.f));
    coin.SetAnchoredPosition(from - middle);
    const Ref<ui::Box> place = coin.box();
    // Coins leave 0.06 seconds apart. The fourth waits 0.18, starts its second leg at 0.53 and
    // lands at 0.98; the 0.35 leaves a short rest after the 0.3 seconds of the burst.
    const Seconds delay(0.06f * i);
    tween::MoveAnchored(place, burst - middle, 0.3s).Ease(Ease::OutBack).Delay(delay);
    tween::MoveAnchored(place, target - middle, 0.45s)
        .Ease(Ease::InQuad)
        .Delay(delay + 0.35s)
        .OnComplete(coin, [&coin] {
          Sounds::Play(Sound::Coins);
          coin.node().Destroy();
        });
  }
}

void GamePlayAnimation::OnStart() { Start(Open()); }

// Notes where each element rests and moves it away, then brings them home one after another. The
// first loop has no wait in it, so all are out of place before any starts back.
Routine GamePlayAnimation::Open() {
  std::vector<Vec2> places;
  for (const Step& step : steps) {
    places.push_back(step.element->anchoredPosition());
    step.element->SetAnchoredPosition(places.back() + step.away);
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Waiting for each move makes them follow in turn: five steps take about half a second.
    co_await tween::MoveAnchored(steps[i].element, places[i], 0.1s).Ease(Ease::Linear);
  }
  Log("Open Gameplay Panel");
}

void TutorialHand::OnStart() {
  // The first pour ends the tutorial: the hand is hidden and OnFrame does nothing from then on.
  board->poured.Add(*this, [this] {
    done_ = true;
    hand->node().SetActive(false);
  });
  // Worked out once, for the board as it stands at the start; without a move the hand is not
  // steered.
  move_ = rules::FindHint(board->Columns());
}

void TutorialHand::OnFrame() {
  // The holders may be fewer than the move needs, so the larger index is checked: a move from 2 to
  // 5 needs at least six.
  if (done_ || !move_ || !board || board->holders().size() <= std::size_t(std::max(move_->from, move_->to)))
    return;
  // The tube to lift first, then the one to pour into.
  const bool lifted = board->holders()[move_->from]->IsPending;
  const Holder& tube = *board->holders()[lifted ? move_->to : move_->from];
  // The hand aims 1.2 units above the tube's origin, turned into screen coordinates for the UI.
  const Vec3 point = Camera::Main()->WorldToScreen(tube.node().position() + Vec3(0, 1.2f, 0));
  hand->SetAnchoredPosition(Vec2(point));
}

void CoinsDisplay::OnFrame() {
  // Read afresh each frame, so code that changes the balance does not have to tell this display.
  if (text) text->SetText(SortingManager::Inventory().Coins);
}

// --- Power-ups

void GamePowerUp::OnEnable() { After(0.2s, &GamePowerUp::LoadData); }

void GamePowerUp::OnFrame() {
  // Catches changes made elsewhere, such as in the shop or by a hint. A negative shown_ means that
  // nothing has been loaded yet.
  if (shown_ >= 0 && shown_ != CountOf(powerType)) LoadData();
}

void GamePowerUp::LoadData() {
  const int count = CountOf(powerType);
  shown_ = count;
  // The count sits on a badge, which goes with it.
  amountText->node().parent()->SetActive(count > 0);
  if (count > 0) amountText->SetText(count);
  // The ad icon takes the badge's place at zero charges.
  if (rewardIcon) rewardIcon->SetActive(count <= 0);
}

void GamePowerUp::Press() {
  // The board's own use runs even without charges: it reports the press, and spends nothing then.
  const bool none = CountOf(powerType) <= 0;
  // The emptiness was noted before this call, because it may spend the last charge: a press with
  // one charge left is served without an offer, and the next press brings the ad.
  if (use) use();
  if (none) OnRewardVideo();
  LoadData();
}

void GamePowerUp::OnRewardVideo() {
  if (!shell::WatchAdPanel::instance) return;
  shell::OfferReward(OfferText(powerType), *this, [this](const std::string&) { OnRewardUser(); });
}

// Sets the count instead of adding to it. Press asks for the ad when no charges are left, so 0
// becomes 5.
void GamePowerUp::OnRewardUser() {
  CountOf(powerType) = kRewardedCount;
  if (powerType != PowerType::ExtraBottle && powerType != PowerType::ExtraBranch)
    Sounds::Play(Sound::AddPowerUp);
  SortingManager::SaveGameData();
  LoadData();
  if (powerType == PowerType::ExtraBranch || !grantLabel) return;
  grantLabel->SetActive(true);
  // The previous grant shrank the label to 0, so it has to be reset before it can grow again.
  grantLabel->SetLocalScale(1);
  Ref<Node> label = grantLabel;
  // Three steps, each started by the end of the one before: the label swells to 1.5 and back,
  // shrinks to nothing, and then the badge with the count gives a kick.
  tween::Scale(label, 1.5f, 0.4s).Ease(Ease::OutBack).Loops(2, Loop::Yoyo).OnComplete(*this, [this, label] {
    tween::Scale(label, 0, 0.3s).Ease(Ease::OutBack).OnComplete(*this, [this, label] {
      label->SetActive(false);
      tween::PunchScale(amountText->node().parent(), Vec3(0.4f), 0.5s);
    });
  });
}

// --- Power-up shop

void PowerUpShop::Open() {
  Refresh();
  if (dialog) dialog->Open();
}

// Also takes down the warning, so one from an earlier try is gone when the shop opens or a
// purchase succeeds.
void PowerUpShop::Refresh() {
  for (const auto& [type, text] : counts) text->SetText(fmt::format("You have {}", CountOf(type)));
  if (notEnoughCoins) notEnoughCoins->SetActive(false);
}

void PowerUpShop::OnItemBought(PowerType type) {
  GameInventory& inventory = SortingManager::Inventory();
  // A balance of exactly kPrice is enough. A short one leaves before anything has changed, so
  // there is nothing to save.
  if (inventory.Coins < kPrice) {
    if (notEnoughCoins) notEnoughCoins->SetActive(true);
    return;
  }
  inventory.Coins -= kPrice;
  // The pack is cut off at kMostPowerUps.
  CountOf(type) = std::min(CountOf(type) + kPack, kMostPowerUps);
  SortingManager::SaveGameData();
  Sounds::Play(Sound::AddPowerUp);
  Refresh();
}

void PowerUpShop::OnRewardUser() {
  AddCoins(kFreeCoins);
  if (canvas) FlyCoins(*canvas, screen::Size() / 2.f, coinsChip, 10);
}

// --- Hints

void WaterSortHintManager::OnHintPressed() {
  // Reported before the checks, so presses that bring no hint are counted too.
  shell::GameFirebaseEvent::WsPowerUp("Hint");
  // A reference into the inventory: the decrement below is what gets saved.
  int& charges = SortingManager::Inventory().Hint;
  // The tubes of a running pour are half-way; a hint then would point at nothing.
  if (charges <= 0 || !levelManager || levelManager->pouring()) return;
  --charges;
  SortingManager::SaveGameData();
  // Stays off until OnTubeTapped has counted two taps, the lift and the pour that a hint asks for.
  if (hintButton) hintButton->Interactable(false);
  WaterSortHintClickCounter = 0;
  const auto move = rules::FindHint(levelManager->Columns());
  if (!move) {
    kit::Toast("No pour helps now. Try an undo or an extra tube.");
    return;
  }
  Log("Hint Available");
  // The move holds indices into the board's holders, in the same order as the columns it was found
  // from.
  Holder& from = *levelManager->holders()[move->from];
  Holder& to = *levelManager->holders()[move->to];
  from.hint = Hint::Drop;
  from.EnableHint();
  to.hint = Hint::Put;
  to.EnableHint();
}

void WaterSortHintManager::OnTubeTapped() {
  // The first tap only raises the counter to 1; the second resets it and gives the button back.
  if (++WaterSortHintClickCounter < 2) return;
  WaterSortHintClickCounter = 0;
  if (hintButton) hintButton->Interactable(true);
}

// --- Level complete

std::optional<int> LevelCompletePanel::MultiplierAt(float v) {
  // The bands mirror each other roughly around the middle, where the highest is: 0.05 and 0.95
  // give 2, 0.2 gives 3, 0.7 gives 4 and 0.5 gives 5.
  if ((v >= 0 && v < 0.102f) || (v > 0.935f && v <= 1)) return 2;
  if ((v >= 0.102f && v < 0.276f) || (v > 0.77f && v <= 0.935f)) return 3;
  if ((v >= 0.276f && v < 0.432f) || (v > 0.622f && v <= 0.77f)) return 4;
  if (v > 0.432f && v <= 0.622f) return 5;
  return std::nullopt;
}

void LevelCompletePanel::OnCreate() {
  // A prompt closed unwatched lets the needle swing on.
  shell::WatchAdPanel::Toggled.Add(*this, [this](bool open) {
    // Once the player has taken a payout, the closing prompt must not set the needle going again.
    if (!open && !leaving_) slide_.Play();
  });
  // Drawn once for the panel, so both buttons work from the same base amount.
  randomCoins = rng::Range(30, 60);
  if (countinueCoinText) countinueCoinText->SetText(fmt::format("No thanks, +{}", randomCoins));
  if (coinText) coinText->SetText(randomCoins);
}

void LevelCompletePanel::PlayCoinSliderAnimation() {
  // Without this, showing the panel again would leave two tweens writing sliderValue.
  slide_.Kill();
  sliderValue = 0;
  slide_ = tween::Value(*this, 0, 1, 1s, [this](float v) { sliderValue = v; })
               .Ease(Ease::Linear)
               .Forever(Loop::Yoyo);
}

void LevelCompletePanel::OnFrame() {
  // When no band matches, the last multiplier stays on show.
  if (const auto multiplier = MultiplierAt(sliderValue)) shownMultiplier_ = *multiplier;
  if (coinText)
    coinText->SetText(fmt::format("Claim x{}  (+{})", shownMultiplier_, randomCoins * shownMultiplier_));
  // The value is shifted so that 0.5 is the middle: at 0.75 with zones 600 wide the needle stands
  // 150 to the right. Its height is kept.
  if (needle) needle->SetAnchoredPosition({(sliderValue - 0.5f) * zonesWidth, needle->anchoredPosition().y});
}

void LevelCompletePanel::Show() {
  const int owned = LevelManager::CheckBottlesLockedOrNot();
  const bool allOwned = owned >= kSkinCount;
  if (freeTubeRow) freeTubeRow->SetActive(!allOwned);
  if (!allOwned) {
    // Read before FreeTubePanel is called, so that the bar can run from the old share to the new
    // one.
    const float before = store::GetFloat("freeBottle");
    const bool full = LevelManager::FreeTubePanel();
    // A full bar is shown as 1 without asking the store again.
    const float after = full ? 1.f : store::GetFloat("freeBottle");
    if (freeTubeBar) {
      freeTubeBar->Value(before);
      Ref<ui::Slider> bar = freeTubeBar;
      tween::Value(*this, before, after, 0.5s, [bar](float v) { bar->Value(v); });
    }
    if (freeTubeText)
      freeTubeText->SetText(fmt::format("Free tube {}%", static_cast<int>(std::lround(after * 100))));
    // An earned tube takes over: its claim dialog opens in place of the usual one, and the return
    // keeps the needle from starting.
    if (full && claimDialog && LevelManager::Instance && !LevelManager::Instance->dummyArray.empty()) {
      if (claimPicture) claimPicture->SetSprite(TubeSkinPicture(LevelManager::Instance->dummyArray.front()));
      claimDialog->Open();
      return;
    }
  }
  if (praiseText) {
    static constexpr std::array kPraise{"Splendid!", "Well poured!", "Crystal clear!", "Beautiful!",
                                        "Perfect!"};
    praiseText->SetText(rng::Pick(kPraise));
  }
  // Checked once, at opening; an ad that loads later does not turn the button on.
  if (claimDouble)
    claimDouble->Interactable(AdsManager::Instance && AdsManager::Instance->CheckRewardIsAvailable());
  if (dialog) dialog->Open();
  PlayCoinSliderAnimation();
}

void LevelCompletePanel::Reward(int coins) {
  AddCoins(coins);
  if (canvas) FlyCoins(*canvas, screen::Size() / 2.f, coinsChip, 10);
  // Hides the buttons while the coins fly and the next scene waits.
  if (levelCompleteButtons) levelCompleteButtons->SetActive(false);
}

void LevelCompletePanel::OnClickContinue() {
  if (leaving_) return;
  leaving_ = true;
  slide_.Kill();
  // Has to come before AdvanceProgress: with 6 levels done this reports level 7, and afterwards it
  // would report 8.
  shell::GameFirebaseEvent::WsLevelComplete(StoredProgress() + 1);
  AdvanceProgress();
  Reward(randomCoins);
  After(1.3s, &LevelCompletePanel::LoadNextLevel);
}

void LevelCompletePanel::OnPressingCoinSlider() {
  if (leaving_) return;
  // The needle stops first, so the amount in the offer is the one that the player stopped on.
  slide_.Pause();
  const int coins = randomCoins * shownMultiplier_;
  shell::OfferReward(fmt::format("Watch an Ad to Get {} Coins", coins), *this,
                     [this, coins](const std::string&) {
                       // Checked again, because the panel may have been left between the offer and
                       // the reward.
                       if (leaving_) return;
                       leaving_ = true;
                       slide_.Kill();
                       AdvanceProgress();
                       Reward(coins);
                       // Goes straight to the next level, past the interstitial step in
                       // LoadNextLevel.
                       After(1.3s, [] { scenes::Load("Water Sort Game"); });
                     });
  // Without a prompt, or when it closes unwatched, the needle swings on.
  if (!shell::WatchAdPanel::instance) slide_.Play();
}

void LevelCompletePanel::OnClaimFreeTube() {
  if (leaving_ || !LevelManager::Instance) return;
  // Shares its flag with the other two payouts, so just one of them can go through.
  leaving_ = true;
  Sounds::Play(Sound::AddPowerUp);
  LevelManager::Instance->OnPressingClaimButton();
}

void LevelCompletePanel::LoadNextLevel() {
  // Progress has already moved on by now, so the same sum names the level about to start.
  shell::GameFirebaseEvent::WsLevelStart(StoredProgress() + 1);
  // Interstitials between levels follow the remote state and the counter that all levels share.
  int& count = shell::GlobalData::WaterSortAdCount;
  // Without a remote config the state is NoAdd, so no interstitial is shown.
  const auto state =
      shell::RemoteConfig::Instance ? shell::RemoteConfig::Instance->waterSortAdState : shell::AdState::NoAdd;
  const bool configured = AdsManager::Instance && AdsManager::Instance->FirebaseRemoteConfigObject;
  // The counter goes back to 0 only if an ad really came up; otherwise it stays, and the next
  // level tries again.
  const auto showStep = [&count] {
    if (shell::ShowInterstitialNow()) count = 0;
  };
  if (configured) {
    switch (state) {
      case shell::AdState::NoAdd:
        if (count == 0) Log("No Ad");
        break;
      case shell::AdState::Direct:
        Log("Interstitial Ad");
        if (count == 0) {
          showStep();
        } else {
          ++count;
        }
        break;
      case shell::AdState::TwoTap:
        // Starting from 0, the first level raises the counter to 1 and the second shows the ad.
        if (count == 1) {
          showStep();
        } else {
          ++count;
        }
        break;
      case shell::AdState::ThreeTap:
        // As above with one more step: 0, 1, then an ad at 2.
        if (count == 2) {
          showStep();
        } else {
          ++count;
        }
        break;
    }
  }
  // Reached in every case, so the next level loads whether or not an ad was shown.
  scenes::Load("Water Sort Game");
}

void LevelCompletePanel::HomePressed() {
  if (shell::Home::Instance) shell::Home::Instance->HomeScene();
}

void LevelCompletePanel::OnClickMainMenu() { scenes::Load("Water Sort Menu"); }

// --- Skins and backgrounds

bool SkinShop::showingTubes() const { return tubePanel && tubePanel->activeSelf(); }

void SkinShop::Open() {
  Log("Skin screen opened");
  // The marks are brought up to date first, so the dialog does not open with old locks.
  RefreshMarks();
  if (dialog) dialog->Open();
}

void SkinShop::RefreshMarks() {
  // The first tube and the first backdrop are always owned.
  store::SetInt("Bottle0", 1);
  store::SetInt("Theme0", 1);
  // Sets the lock and the ring of each item in one list. The ring needs both: owned and selected.
  const auto mark = [](const std::vector<Ref<ui::Button>>& items, bool tube, int selected) {
    for (int i = 0; i < std::ssize(items); ++i) {
      const int owned = store::GetInt(ItemKey(tube, i));
      // Any other stored value leaves the item's marks as they are.
      if (owned != 0 && owned != 1) continue;
      items[i]->node().Find("Lock")->SetActive(owned == 0);
      items[i]->node().Find("Ring")->SetActive(owned == 1 && i == selected);
    }
  };
  mark(tubes, true, store::GetInt("SelectedBottle"));
  mark(themes, false, store::GetInt("selectedBackground"));
  if (coinsText) coinsText->SetText(SortingManager::Inventory().Coins);
  if (notEnoughCoins) notEnoughCoins->SetActive(false);
  // Looks at the open tab alone, so the buy button vanishes from a tab once everything on it is
  // owned.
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
  // The running highlight belongs to the open tab, so tabs do not switch until it is over.
  if (buying_) return;
  themePanel->SetActive(false);
  // The panels are switched before RefreshMarks, which asks tubePanel which tab is open.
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
  // Locked items cannot be chosen, and nothing can be while a purchase is running.
  if (buying_ || store::GetInt(ItemKey(tube, index)) != 1) return;
  Sounds::Play(Sound::ButtonClick);
  store::SetInt(tube ? "SelectedBottle" : "selectedBackground", index);
  RefreshMarks();
  // The board, the menu's tubes and the background are made with the scene, so it comes back with them.
  After(0.3s, [] { scenes::Load(std::string(scenes::Active().name())); });
}

// The player does not pick the item: the locked ones of the open tab are gathered and Cycle draws
// one of them.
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
  // Raised before the routine starts and lowered at its end, so a second press cannot begin
  // another purchase.
  buying_ = true;
  if (buyButton) buyButton->Interactable(false);
  Start(Cycle(tube, std::move(locked)));
}

// Takes the list by value, because the routine goes on after BuyButton has returned.
Routine SkinShop::Cycle(bool tube, std::vector<int> locked) {
  const std::vector<Ref<ui::Button>>& items = tube ? tubes : themes;
  // The highlight runs over the locked items, then stops on the one that is unlocked.
  const int chosen = rng::Pick(locked);
  // Two full rounds and then on to the chosen one: with {2, 4, 5} locked and 4 chosen this is 3 *
  // 2 + 1 = 7, and step 7 lands on 7 % 3 = 1, which is item 4.
  const int steps = static_cast<int>(locked.size()) * 2 +
                    static_cast<int>(std::ranges::find(locked, chosen) - locked.begin());
  for (int step = 0; step <= steps; ++step) {
    const Ref<Node> ring = items[locked[step % locked.size()]]->node().Find("Ring");
    ring->SetActive(true);
    Sounds::Play(Sound::SelectTube);
    co_await Wait(0.12s);
    // The ring of the last step stays lit, to show what was won.
    if (step < steps) ring->SetActive(false);
  }
  store::SetInt(ItemKey(tube, chosen), 1);
  AddCoins(-kSkinPrice);
  Sounds::Play(Sound::AddPowerUp);
  Log("{}{} unlocked", tube ? "Bottle" : "Theme", chosen);
  co_await Wait(0.4s);
  // Lowered before RefreshMarks, which would otherwise leave the buy button disabled.
  buying_ = false;
  RefreshMarks();
}

// --- Quit question

void Exit::OpenEscapeButton() {
  Sounds::Play(Sound::ButtonClick);
  activePanel_.clear();
  // The open panels have to be noted before the next loop hides them, or there would be nothing to
  // bring back.
  for (const Ref<Node>& panel : allRemainingPanels) {
    if (panel && panel->active()) activePanel_.push_back(panel);
  }
  for (const Ref<Node>& panel : allRemainingPanels) {
    if (panel) panel->SetActive(false);
  }
  // Shown after the hiding, so it appears even if it is in the list too.
  if (escapePanel) escapePanel->SetActive(true);
}

void Exit::NoButton() {
  Sounds::Play(Sound::ButtonClick);
  if (escapePanel) escapePanel->SetActive(false);
  // Opens just the panels noted when the question came up; those closed at that time stay closed.
  for (const Ref<Node>& panel : activePanel_) {
    if (panel) panel->SetActive(true);
  }
  // Remembered for this question only: a later "No" brings back what was open then.
  activePanel_.clear();
}

// --- Background

void FillScreenWaterSort::OnLateFrame() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera || !image) return;
  const Vec2 view = camera->ViewSize();
  const Vec2 picture = image->sprite().size();
  // Without a size there is nothing to divide by, so the scale waits for a later frame.
  if (picture.x <= 0 || picture.y <= 0) return;
  // The larger ratio makes the picture cover the view without stretching: a 5 by 5 picture in a 10
  // by 20 view is scaled by 4 to 20 by 20, and its sides run over the edge.
  const float scale = std::max(view.x / picture.x, view.y / picture.y);
  node().SetLocalScale(scale);
  // Follows the camera in x and y, with depth held at 0.
  node().SetPosition(Vec3(Vec2(camera->node().position()), 0));
}

}  // namespace kk::water_sort
