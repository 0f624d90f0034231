/*
 * Drives the menu's coin display, the stages for sale, the free-spin wheel and the seven-day
 * reward. SpinWheelTimer watches the wait and tells SpinWheelManager through two events when a
 * spin is ready and when it is claimed; the manager then turns the wheel and pays the prize where
 * it lands. DailyRewards runs the same kind of wait itself and moves the day on with each claim.
 * Both store their last claim under one key and read it at start, so a claim of either holds back
 * the other from its next start. Coins change through AddCoins, which saves them.
 */
#include "puzzles/water_sort/menu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/timing.h"
#include "engine/device/device.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "puzzles/water_sort/coins.h"
#include "puzzles/water_sort/levels.h"
#include "puzzles/water_sort/sound.h"
#include "shell/links.h"

namespace kk::water_sort {
namespace {

constexpr float kSpinTime = 4;

// Sectors are 45 degrees wide and centred under the pointer when the angle is a multiple of 45; a notch
// is passed halfway between.
int NotchAt(float angle) { return static_cast<int>(std::floor((angle + 22.5f) / 45)); }

calendar::LocalTime LastClaimOrEarliest() {
  // With no readable claim, time zero stands in; it lies so far back that any ordinary interval
  // has passed and the first claim is open at once.
  return LastClaimTime().value_or(calendar::LocalTime(std::chrono::milliseconds(0)));
}

}  // namespace

void MainMenuController::OnFrame() {
  // Read anew every frame, so a change to the balance shows without any notice to this class.
  if (coins) coins->SetText(SortingManager::Inventory().Coins);
}

void MainMenuController::ButtonClicked(std::string sceneName) { scenes::Load(std::move(sceneName)); }

void MainMenuController::OnPrivacyPolicyClicked() { device::OpenLink(shell::links::kPrivacyPolicy); }

void MainMenuController::OnTermsAndUseClicked() { device::OpenLink(shell::links::kTermsOfUse); }

// --- Stages

void GameSelection::OnBuyStage(int coinAmount) {
  // Checked first because AddCoins stops at 0: a price of 50 with 30 coins would otherwise go
  // through for 30.
  if (SortingManager::Inventory().Coins < coinAmount) {
    if (notEnoughCoins) notEnoughCoins->SetActive(true);
    return;
  }
  AddCoins(-coinAmount);
}

void GameStage::OnEnable() {
  // The node's name is the key of the unlock, so renaming the node makes a bought stage look
  // locked. The level count is kept apart, under prefName.
  if (isUnlocked) store::SetInt(node().name(), 1);
  Show();
}

void GameStage::Show() {
  const bool open = store::GetInt(node().name()) > 0;
  if (lockButton) lockButton->SetActive(!open);
  if (levelNumbers)
    levelNumbers->SetText(fmt::format("Level {}/400", std::clamp(store::GetInt(prefName), 0, 400)));
}

void GameStage::OnUnlockStage(int coinAmount) {
  // A second press on an open stage must not take the price again.
  if (store::GetInt(node().name()) > 0) return;
  if (SortingManager::Inventory().Coins < coinAmount) {
    if (notEnoughCoins) notEnoughCoins->Play("not enough coins");
    return;
  }
  if (lockButton) lockButton->SetActive(false);
  store::SetInt(node().name(), 1);
  AddCoins(-coinAmount);
  Sounds::Play(Sound::AddPowerUp);
  if (levelNumbers) levelNumbers->SetText("Level 00/400");
}

// --- Free spin countdown

void SpinWheelTimer::OnStart() {
  _claimInterval = std::chrono::hours(hours) + std::chrono::minutes(minutes) + std::chrono::seconds(seconds);
  // Read once; after this only ClaimReward moves the time held here.
  _lastClaimTime = LastClaimOrEarliest();
}

bool SpinWheelTimer::CanClaimReward() const {
  return calendar::LocalNow() >= _lastClaimTime + _claimInterval;
}

void SpinWheelTimer::OnFrame() {
  // _readyToClaim makes the event below fire once per wait. Without a timerText the method stops
  // here, so the event is not raised either.
  if (_readyToClaim || !timerText) return;
  if (CanClaimReward()) {
    _readyToClaim = true;
    itemReadyToClaim();
    timerText->SetText("You can claim your reward now!");
    return;
  }
  const auto left = _lastClaimTime + _claimInterval - calendar::LocalNow();
  timerText->SetText("Next Reward in " +
                     FormatCountdown(std::chrono::duration_cast<std::chrono::milliseconds>(left)));
}

void SpinWheelTimer::ClaimReward() {
  if (!CanClaimReward()) {
    Log("You cannot claim the reward yet. Please wait.");
    return;
  }
  // Lets the countdown run again; the new claim time is set before this call ends, so the next
  // frame already counts the new wait.
  _readyToClaim = false;
  // Starts the wheel through OnSpinItemCollected. The spin counts as used from here on, though the
  // prize is paid when the wheel stops.
  onSpinItemClaimed();
  Log("You claimed {} reward!", rewardAmount);
  _lastClaimTime = calendar::LocalNow();
  SetLastClaimTime(_lastClaimTime);
}

// --- Prize wheel

void SpinWheelManager::OnStart() {
  if (timer) {
    timer->itemReadyToClaim.Add(*this, &SpinWheelManager::OnItemReadyToClaim);
    timer->onSpinItemClaimed.Add(*this, &SpinWheelManager::OnSpinItemCollected);
  }
  const auto& prizes = fortuneWheelInventory.fortuneWheelData;
  // Stops at the shorter list, so a wheel with more places than prizes leaves the rest as they
  // are.
  for (std::size_t i = 0; i < fortuneWheelItemsList.size() && i < prizes.size(); ++i) {
    if (fortuneWheelItemsList[i].amount) fortuneWheelItemsList[i].amount->SetText(prizes[i].amount);
    if (fortuneWheelItemsList[i].icon) fortuneWheelItemsList[i].icon->SetSprite(prizes[i].sprite);
  }
}

std::optional<int> SpinWheelManager::SectorAt(float startAngle) {
  const int whole = static_cast<int>(startAngle);
  // Takes what fmod leaves of a final angle: 0, -45 and so on down to -315. -90 gives sector 2,
  // while 45, -100 and -360 give none.
  if (whole > 0 || whole % 45 != 0 || whole < -315) return std::nullopt;
  return -whole / 45;
}

void SpinWheelManager::OnSpinItemCollected() {
  if (spinTimer) spinTimer->SetActive(true);
  // Hidden for the turn, so that the free spin cannot be claimed again while the wheel moves.
  if (spinButton) spinButton->SetActive(false);
  Turn();
}

void SpinWheelManager::OnItemReadyToClaim() {
  if (spinTimer) spinTimer->SetActive(false);
  if (spinRewardButton) spinRewardButton->SetActive(false);
  if (spinButton) spinButton->SetActive(true);
}

// Turns the wheel without going through the timer, so the stored claim time and the running wait
// stay as they were.
void SpinWheelManager::OnRewardUserForSpinWheel(const std::string& /*status*/) {
  if (spinRewardButton) spinRewardButton->SetActive(false);
  if (spinTimer) spinTimer->SetActive(false);
  Turn();
}

void SpinWheelManager::RemoveNoVideoAds() {
  if (noVideoAdAvailable) noVideoAdAvailable->SetActive(false);
}

void SpinWheelManager::Turn() { TurnTo(static_cast<int>(rng::Pick(_sectorsAngles))); }

void SpinWheelManager::TurnTo(int sectorAngle) {
  _currentLerpRotationTime = 0;
  _isStarted = true;
  // 1800 is five whole turns, which do not change the sector: angle 90 gives -1890, fmod leaves
  // -90, and SectorAt reads 2.
  _finalAngle = -(sectorAngle + 1800.f);
  // Begins from the notch at the resting angle, so the first click comes only when a border is
  // passed.
  notch_ = NotchAt(_startAngle);
  Sounds::Play(Sound::SelectTube);
}

void SpinWheelManager::OnFrame() {
  if (!_isStarted) return;
  _currentLerpRotationTime += timing::Delta();
  if (_currentLerpRotationTime > kSpinTime) {
    _currentLerpRotationTime = kSpinTime;
    // Cleared before the prize is paid, so OnDestroy does not pay the same turn again.
    _isStarted = false;
    // Drops the whole turns: -1890 becomes -90, which looks the same on screen. GiveAwardByAngle
    // reads this value, so it has to be set first, and the next turn starts from it.
    _startAngle = std::fmod(_finalAngle, 360.f);
    Log("Starting Angle:{} : finalAngle:{}", _startAngle, _finalAngle);
    GiveAwardByAngle();
  }
  // The last frame of a turn lands on the final angle exactly.
  const float u = _currentLerpRotationTime / kSpinTime;
  // Eases in and out, with no speed at either end: u = 0.5 gives 0.125 * 4 = 0.5, half the way.
  const float s = Clamp01(u * u * u * (u * (6 * u - 15) + 10));
  const float from = _isStarted ? _startAngle : _finalAngle;
  const float angle = from + (_finalAngle - from) * s;
  if (circle) circle->SetLocalEulerAngles({0, 0, angle});
  if (const int notch = NotchAt(angle); _isStarted && notch != notch_) {
    notch_ = notch;
    Sounds::Play(Sound::WheelNotch);
  }
}

void SpinWheelManager::OnDestroy() {
  // A wheel left in mid-turn, by Home or the back key, still pays the prize it was turning to: the free
  // spin has been spent.
  if (!_isStarted) return;
  _isStarted = false;
  // Worked out from _finalAngle, since _startAngle still holds the angle from before the turn.
  const std::optional<int> sector = SectorAt(std::fmod(_finalAngle, 360.f));
  // Only the coins are added; UpdateInventory would also switch buttons and play the coin reward
  // on a screen that is going away.
  if (sector && *sector < std::ssize(fortuneWheelInventory.fortuneWheelData))
    AddCoins(fortuneWheelInventory.fortuneWheelData[*sector].amount);
}

void SpinWheelManager::GiveAwardByAngle() {
  const std::optional<int> sector = SectorAt(_startAngle);
  if (!sector || *sector >= std::ssize(fortuneWheelInventory.fortuneWheelData)) {
    Log("No item found!");
    return;
  }
  Log("Item {}", *sector + 1);
  const FortuneWheelData& prize = fortuneWheelInventory.fortuneWheelData[*sector];
  UpdateInventory(prize.itemType, prize.amount);
}

void SpinWheelManager::UpdateInventory(InventoryItems itemType, int amount) {
  // The prize is in, so the button for a further spin comes back; the two handlers that start a
  // turn or offer the free spin hide it or its rival.
  if (spinRewardButton) spinRewardButton->SetActive(true);
  if (spinTimer) spinTimer->SetActive(true);
  AddCoins(amount);
  PlayCoinReward(coinReward, 10);
  static constexpr std::array kKinds{"Coins", "FortuneWheel", "Hint"};
  // A kind past the third makes at() throw, after the coins have been added, so a new kind needs
  // its name in kKinds.
  Log("Item Type : {}", kKinds.at(static_cast<std::size_t>(itemType)));
  Log("Amount Type : {}", amount);
}

// --- Seven-day reward

void RewardItemButton::SetAmount(int coins) {
  if (amount) amount->SetText(fmt::format("{}", coins));
}

void RewardItemButton::ReadyToCollectItem() {
  if (rewardItemButton) rewardItemButton->Interactable(true);
  if (canvasGroup) canvasGroup->SetAlpha(1);
  if (selectionObject) selectionObject->SetActive(true);
}

void RewardItemButton::ItemAlreadyCollected() {
  if (rewardItemButton) rewardItemButton->Interactable(false);
  if (canvasGroup) canvasGroup->SetAlpha(1);
  if (tickIcon) tickIcon->SetActive(true);
}

void RewardItemButton::OnClaimItem() {
  if (rewardItemButton) rewardItemButton->Interactable(false);
  if (canvasGroup) canvasGroup->SetAlpha(1);
  if (tickIcon) tickIcon->SetActive(true);
  // Unlike ItemAlreadyCollected, this follows ReadyToCollectItem, which had switched the selection
  // on.
  if (selectionObject) selectionObject->SetActive(false);
}

void RewardItemButton::ResetReward() {
  // The button's Interactable state is left alone here; ReadyToCollectItem turns it on when the
  // day comes round.
  if (canvasGroup) canvasGroup->SetAlpha(1);
  if (tickIcon) tickIcon->SetActive(false);
}

void DailyRewards::OnStart() {
  _claimInterval = std::chrono::hours(hours) + std::chrono::minutes(minutes) + std::chrono::seconds(seconds);
  _lastClaimTime = LastClaimOrEarliest();
  // A player who left within a second of the seventh claim comes back to the first day.
  const int day = SortingManager::Inventory().NumberOfDailyRewardCollected;
  if (day < 0 || day >= std::ssize(rewardItemButtons)) ResetDailyRewardData();
  // Read again because the reset above may just have put the day back to 0.
  const int today = SortingManager::Inventory().NumberOfDailyRewardCollected;
  for (int i = 0; i < std::ssize(rewardItemButtons) && i < rewardsDatabase.RewardsCount(); ++i) {
    rewardItemButtons[i]->SetAmount(rewardsDatabase.GetReward(i).amount);
    // Days before today get their tick; today's own button waits for OnFrame to find the claim
    // open.
    if (i < today) rewardItemButtons[i]->ItemAlreadyCollected();
  }
}

bool DailyRewards::CanClaimReward() const { return calendar::LocalNow() >= _lastClaimTime + _claimInterval; }

void DailyRewards::OnFrame() {
  if (_readyToClaim || !timerText) return;
  if (CanClaimReward()) {
    // The reward window opens by itself once in this component's life; later claims that come due
    // only update what it shows.
    if (!_checkFirstTimeAppOpenForReward) {
      _checkFirstTimeAppOpenForReward = true;
      if (rewardCanvas) rewardCanvas->Open();
    }
    // Stops the checks until Claim clears it, so the steps below run once per wait.
    _readyToClaim = true;
    if (timerBar) timerBar->SetActive(false);
    if (doubleButton) doubleButton->SetActive(true);
    const int today = SortingManager::Inventory().NumberOfDailyRewardCollected;
    // For up to a second after the seventh claim the day can be 7, which has no button among
    // seven.
    if (today < std::ssize(rewardItemButtons)) rewardItemButtons[today]->ReadyToCollectItem();
    timerText->SetText("You can claim your reward now!");
    return;
  }
  if (doubleButton) doubleButton->SetActive(false);
  const auto left = _lastClaimTime + _claimInterval - calendar::LocalNow();
  timerText->SetText("Next Reward in " +
                     FormatCountdown(std::chrono::duration_cast<std::chrono::milliseconds>(left)));
}

void DailyRewards::Claim(int times) {
  if (!CanClaimReward()) {
    Log("You cannot claim the reward yet. Please wait.");
    return;
  }
  _readyToClaim = false;
  Log("You claimed {} reward!", rewardAmount);
  // Moving the claim time before paying closes the test at the top, so a second press finds the
  // wait running and pays nothing.
  _lastClaimTime = calendar::LocalNow();
  SetLastClaimTime(_lastClaimTime);
  if (timerBar) timerBar->SetActive(true);
  if (doubleButton) doubleButton->SetActive(false);
  GameInventory& inventory = SortingManager::Inventory();
  // The clamp needs at least one reward in the database. With seven, a stored 7 is paid as day 6,
  // the last.
  const int day = std::clamp(inventory.NumberOfDailyRewardCollected, 0, rewardsDatabase.RewardsCount() - 1);
  // times multiplies the day's coins: a reward of 50 with times 2 adds 100, and the coin animation
  // below gets 20 in place of 10.
  AddCoins(rewardsDatabase.GetReward(day).amount * times);
  PlayCoinReward(coinAnimation, 10 * times);
  if (day < std::ssize(rewardItemButtons)) rewardItemButtons[day]->OnClaimItem();
  inventory.NumberOfDailyRewardCollected = day + 1;
  // AddCoins saved before the day moved on, so the new day needs a save of its own.
  SortingManager::SaveGameData();
  After(1s, &DailyRewards::HideDailyRewardOnClaim);
}

void DailyRewards::HideDailyRewardOnClaim() {
  if (rewardCanvas && rewardCanvas->open()) rewardCanvas->Close();
  // Days run from 0 to 6, so 7 means the week is done. Waiting for the delayed call leaves the
  // seventh tick visible until then.
  if (SortingManager::Inventory().NumberOfDailyRewardCollected > 6) ResetDailyRewardData();
}

void DailyRewards::ResetDailyRewardData() {
  SortingManager::Inventory().NumberOfDailyRewardCollected = 0;
  // Saved at once, so a player who leaves now also returns to the first day.
  SortingManager::SaveGameData();
  for (const Ref<RewardItemButton>& day : rewardItemButtons) day->ResetReward();
}

}  // namespace kk::water_sort
