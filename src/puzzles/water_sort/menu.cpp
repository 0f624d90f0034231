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
  return LastClaimTime().value_or(calendar::LocalTime(std::chrono::milliseconds(0)));
}

void Celebrate(int coins, int flying = 10) {
  kit::Toast(fmt::format("+{} coins", coins));
  const Ref<Node> canvas = scenes::Active().Find("Canvas");
  if (!canvas) return;
  FlyCoins(*canvas->Get<ui::Box>(), screen::Size() / 2.f, canvas->FindDeep("Coins"), flying);
}

}  // namespace

void MainMenuController::OnFrame() {
  if (coins) coins->SetText(SortingManager::Inventory().Coins);
}

void MainMenuController::Custum_Load_GamePlay() {
  // The game scene's board takes its level from the stored progress.
  const LoadGameData data = LevelSetting();
  Log("GM : {}", data.level.no);
  scenes::Load("Water Sort Game");
}

void MainMenuController::OnPrivacyPolicyClicked() { device::OpenLink(shell::links::kPrivacyPolicy); }

void MainMenuController::OnTermsAndUseClicked() { device::OpenLink(shell::links::kTermsOfUse); }

// --- Stages

void GameStage::OnEnable() {
  if (isUnlocked) store::SetInt(node().name(), 1);
  Show();
}

void GameStage::Show() {
  const bool open = store::GetInt(node().name()) > 0;
  if (lockButton) lockButton->SetActive(!open);
  if (levelNumbers)
    levelNumbers->SetText(fmt::format("Level {}/400", std::clamp(store::GetInt(prefName), 0, 400)));
}

void GameStage::OnUnlockStage() {
  if (store::GetInt(node().name()) > 0) return;
  if (SortingManager::Inventory().Coins < price) {
    kit::Toast(fmt::format("You need {} coins for this stage", price));
    if (lockButton) tween::ShakePosition(lockButton, Vec3(12, 0, 0), 0.4s);
    return;
  }
  store::SetInt(node().name(), 1);
  AddCoins(-price);
  Sounds::Play(Sound::AddPowerUp);
  Show();
}

// --- Free spin countdown

void SpinWheelTimer::OnStart() { lastClaimTime_ = LastClaimOrEarliest(); }

bool SpinWheelTimer::CanClaimReward() const { return calendar::LocalNow() >= lastClaimTime_ + interval; }

void SpinWheelTimer::OnFrame() {
  if (readyToClaim_ || !timerText) return;
  if (CanClaimReward()) {
    readyToClaim_ = true;
    itemReadyToClaim();
    timerText->SetText("You can claim your reward now!");
    return;
  }
  const auto left = lastClaimTime_ + interval - calendar::LocalNow();
  timerText->SetText("Next Reward in " +
                     FormatCountdown(std::chrono::duration_cast<std::chrono::milliseconds>(left)));
}

void SpinWheelTimer::ClaimReward() {
  if (!CanClaimReward()) {
    Log("You cannot claim the reward yet. Please wait.");
    return;
  }
  readyToClaim_ = false;
  onSpinItemClaimed();
  lastClaimTime_ = calendar::LocalNow();
  SetLastClaimTime(lastClaimTime_);
}

// --- Prize wheel

void SpinWheelManager::OnStart() {
  if (timer) {
    timer->itemReadyToClaim.Add(*this, &SpinWheelManager::OnItemReadyToClaim);
    timer->onSpinItemClaimed.Add(*this, &SpinWheelManager::OnSpinItemCollected);
  }
}

std::optional<int> SpinWheelManager::SectorAt(float startAngle) {
  const int whole = static_cast<int>(startAngle);
  if (whole > 0 || whole % 45 != 0 || whole < -315) return std::nullopt;
  return -whole / 45;
}

void SpinWheelManager::OnSpinItemCollected() {
  if (spinTimer) spinTimer->SetActive(true);
  if (spinButton) spinButton->SetActive(false);
  Turn();
}

void SpinWheelManager::OnItemReadyToClaim() {
  if (spinTimer) spinTimer->SetActive(false);
  if (spinRewardButton) spinRewardButton->SetActive(false);
  if (spinButton) spinButton->SetActive(true);
}

void SpinWheelManager::OnRewardUserForSpinWheel() {
  if (spinRewardButton) spinRewardButton->SetActive(false);
  if (spinTimer) spinTimer->SetActive(false);
  Turn();
}

void SpinWheelManager::Turn() { TurnTo(rng::Pick(kSectorAngles)); }

void SpinWheelManager::TurnTo(int sectorAngle) {
  lerpTime_ = 0;
  started_ = true;
  finalAngle_ = -(sectorAngle + 1800.f);
  notch_ = NotchAt(startAngle_);
  Sounds::Play(Sound::SelectTube);
}

void SpinWheelManager::OnFrame() {
  if (!started_) return;
  lerpTime_ += timing::Delta();
  if (lerpTime_ > kSpinTime) {
    lerpTime_ = kSpinTime;
    started_ = false;
    const float from = startAngle_;
    startAngle_ = std::fmod(finalAngle_, 360.f);
    Log("Starting Angle:{} : finalAngle:{}", from, finalAngle_);
    if (circle) circle->SetLocalEulerAngles({0, 0, finalAngle_});
    GiveAwardByAngle();
    return;
  }
  const float u = lerpTime_ / kSpinTime;
  const float s = Clamp01(u * u * u * (u * (6 * u - 15) + 10));
  const float angle = startAngle_ + (finalAngle_ - startAngle_) * s;
  if (circle) circle->SetLocalEulerAngles({0, 0, angle});
  if (const int notch = NotchAt(angle); notch != notch_) {
    notch_ = notch;
    Sounds::Play(Sound::WheelNotch);
  }
}

void SpinWheelManager::GiveAwardByAngle() {
  const std::optional<int> sector = SectorAt(startAngle_);
  if (!sector) {
    Log("No item found!");
    return;
  }
  Log("Item {}", *sector + 1);
  if (spinRewardButton) spinRewardButton->SetActive(true);
  if (spinTimer) spinTimer->SetActive(true);
  const int amount = kPrizes[*sector];
  AddCoins(amount);
  Celebrate(amount);
  Log("Item Type : Coins");
  Log("Amount Type : {}", amount);
}

// --- Seven-day reward

void DailyRewards::OnStart() {
  lastClaimTime_ = LastClaimOrEarliest();
  // A player who left within a second of the seventh claim comes back to the first day.
  const int day = SortingManager::Inventory().NumberOfDailyRewardCollected;
  if (day < 0 || day >= std::ssize(kRewards)) ResetDailyRewardData();
  ShowDays();
}

void DailyRewards::ShowDays() {
  const int today = SortingManager::Inventory().NumberOfDailyRewardCollected;
  for (int i = 0; i < std::ssize(days); ++i) {
    days[i].tick->SetActive(i < today);
    days[i].highlight->SetActive(false);
    days[i].button->Interactable(false);
  }
}

bool DailyRewards::CanClaimReward() const { return calendar::LocalNow() >= lastClaimTime_ + interval; }

void DailyRewards::OnFrame() {
  if (readyToClaim_ || !timerText) return;
  if (CanClaimReward()) {
    if (!checkFirstTimeAppOpenForReward) {
      checkFirstTimeAppOpenForReward = true;
      if (rewardCanvas) rewardCanvas->Open();
    }
    readyToClaim_ = true;
    if (timerBar) timerBar->SetActive(false);
    if (doubleButton) doubleButton->SetActive(true);
    const int today = SortingManager::Inventory().NumberOfDailyRewardCollected;
    if (today < std::ssize(days)) {
      days[today].button->Interactable(true);
      days[today].highlight->SetActive(true);
    }
    timerText->SetText("You can claim your reward now!");
    return;
  }
  if (doubleButton) doubleButton->SetActive(false);
  const auto left = lastClaimTime_ + interval - calendar::LocalNow();
  timerText->SetText("Next Reward in " +
                     FormatCountdown(std::chrono::duration_cast<std::chrono::milliseconds>(left)));
}

void DailyRewards::Claim(int times) {
  if (!readyToClaim_ || !CanClaimReward()) {
    Log("You cannot claim the reward yet. Please wait.");
    return;
  }
  readyToClaim_ = false;
  lastClaimTime_ = calendar::LocalNow();
  SetLastClaimTime(lastClaimTime_);
  if (timerBar) timerBar->SetActive(true);
  GameInventory& inventory = SortingManager::Inventory();
  const int day =
      std::clamp(inventory.NumberOfDailyRewardCollected, 0, static_cast<int>(kRewards.size()) - 1);
  const int amount = kRewards[day] * times;
  AddCoins(amount);
  Log("You claimed {} reward!", amount);
  if (day < std::ssize(days)) {
    days[day].button->Interactable(false);
    days[day].tick->SetActive(true);
    days[day].highlight->SetActive(false);
  }
  inventory.NumberOfDailyRewardCollected = day + 1;
  SortingManager::SaveGameData();
  Celebrate(amount, 10 * times);
  After(1s, &DailyRewards::HideDailyRewardOnClaim);
}

void DailyRewards::HideDailyRewardOnClaim() {
  if (rewardCanvas && rewardCanvas->open()) rewardCanvas->Close();
  if (SortingManager::Inventory().NumberOfDailyRewardCollected > 6) ResetDailyRewardData();
}

void DailyRewards::ResetDailyRewardData() {
  SortingManager::Inventory().NumberOfDailyRewardCollected = 0;
  SortingManager::SaveGameData();
  for (const Day& day : days) day.tick->SetActive(false);
}

}  // namespace kk::water_sort
