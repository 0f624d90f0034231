#include "arcade/fruit_merge/interface/power_up_offers.h"

#include "arcade/fruit_merge/interface/ads_loading.h"
#include "arcade/fruit_merge/interface/ui_manager.h"
#include "services/analytics/analytics_manager.h"
#include "shell/game_events.h"
#include "shell/haptics.h"

namespace kk::fruit_merge {
namespace {

constexpr Seconds kInputPause = 1s;
constexpr Seconds kBannerTime = 3s;

struct Terms {
  /// The name in the shell's power-up event, or else a whole event.
  std::string_view rewardName = {};
  std::string_view rewardEvent = {};
  std::string_view coinEvent;
  size_t fruitsToBuy = 0;
  bool holdsAdCountdown = false;
};

Terms TermsOf(PowerUp powerUp) {
  switch (powerUp) {
    case PowerUp::SuperBall:
      return {.rewardName = "SuperBall",
              .coinEvent = "Player Get Super Ball Power Up On Coins",
              .holdsAdCountdown = true};
    case PowerUp::Hammer:
      return {.rewardName = "Hammer",
              .coinEvent = "Player Hammer Power Up On Coins",
              .fruitsToBuy = 1,
              .holdsAdCountdown = true};
    case PowerUp::Swap:
      return {.rewardEvent = "Player Swipe Power Up On Reward",
              .coinEvent = "Player Swipe Power Up On Coins",
              .fruitsToBuy = 4};
    case PowerUp::Knife:
      return {.rewardEvent = "Player Knife Power Up On Reward", .coinEvent = "Player Knife Power Up On Coin"};
    case PowerUp::Tilt:
      return {.rewardName = "Shake",
              .coinEvent = "Player Surface Shake Power Up On Coin",
              .holdsAdCountdown = true};
    case PowerUp::None: break;
  }
  return {};
}

GameManagerFruitMerge& Manager() { return *GameManagerFruitMerge::Instance; }

}  // namespace

void PowerUpOffers::OnFrame() {
  // With nothing to tap, these two could never be used up.
  for (const PowerUp powerUp : {PowerUp::Hammer, PowerUp::Swap})
    stands.at(powerUp).button->interactable = !Manager().spawnNumberBoxes.empty();
  if (Manager().armed() == PowerUp::Tilt) RunTiltTimer();
}

void PowerUpOffers::RunTiltTimer() {
  if (remainingTime_ <= 0) return Manager().EndPowerUp(PowerUp::Tilt);
  remainingTime_ -= timing::Delta();
  timerText->SetText(MinutesAndSeconds(remainingTime_));
}

void PowerUpOffers::OnPressedPowerUp(PowerUp powerUp) {
  Manager().isPowerUp = true;
  stands.at(powerUp).panel->Open();
  if (TermsOf(powerUp).holdsAdCountdown) UIManagerFruitMerge::Instance->OnGameOver = true;
}

void PowerUpOffers::OnPressedPowerUpForReward(PowerUp powerUp) {
  Manager().isPowerUp = true;
  RewardAfterAd(*this, [this, powerUp] { RewardDelay(powerUp); });
}

void PowerUpOffers::RewardDelay(PowerUp powerUp) {
  const Terms terms = TermsOf(powerUp);
  if (terms.rewardName.empty()) {
    AnalyticsManager::TriggerFirebaseEvent(std::string(terms.rewardEvent));
  } else {
    shell::GameFirebaseEvent::FmPowerUp(terms.rewardName);
  }
  shell::Vibrate();
  if (const auto banner = stands.at(powerUp).banner) banner->SetActive(true);
  if (terms.holdsAdCountdown) UIManagerFruitMerge::Instance->OnGameOver = false;
  Grant(powerUp);
}

void PowerUpOffers::OnPressedPowerUpForCoins(PowerUp powerUp) {
  shell::Vibrate();
  const Terms terms = TermsOf(powerUp);
  const int balance = StoredCount(kCoinKey);
  if (balance < kPrice) return kit::Toast("Not enough coins yet");
  if (Manager().spawnNumberBoxes.size() < terms.fruitsToBuy)
    return kit::Toast(terms.fruitsToBuy == 1
                          ? "Needs a fruit in the crate"
                          : fmt::format("Needs {} fruits in the crate", terms.fruitsToBuy));

  AnalyticsManager::TriggerFirebaseEvent(std::string(terms.coinEvent));
  Manager().isPowerUp = true;
  GameManagerFruitMerge::Coin -= kPrice;
  UIManagerFruitMerge::Instance->UpdateCoinText(balance - kPrice);
  Grant(powerUp);
}

void PowerUpOffers::Grant(PowerUp powerUp) {
  stands.at(powerUp).panel->Close();
  Start(Close());
  if (Manager().armed() == powerUp) return;

  Manager().Arm(powerUp);
  remainingTime_ = powerUp5Time.count();
  powerUpButtons->SetActive(false);
  for (const auto& [kind, stand] : stands) stand.advice->SetActive(kind == powerUp);
}

void PowerUpOffers::EnablePowerUpButton() {
  powerUpButtons->SetActive(true);
  for (const auto& [kind, stand] : stands) stand.advice->SetActive(false);
}

void PowerUpOffers::OpenSettingPanel() { Manager().isPowerUp = true; }

void PowerUpOffers::OnPowerUpCrossPressed() {
  UIManagerFruitMerge::Instance->OnGameOver = false;
  Start(Close());
}

Routine PowerUpOffers::Close() {
  co_await Wait(kInputPause);
  Manager().isPowerUp = false;
  co_await Wait(kBannerTime);
  for (const auto& [kind, stand] : stands) {
    if (stand.banner) stand.banner->SetActive(false);
  }
}

void PowerUpOffers::OnPressedPowerUp1() {
  int largest = 0;
  for (const auto& fruit : Manager().spawnNumberBoxes) largest = std::max(largest, fruit->value);
  Log("Max Value {}", largest);
  for (const auto& fruit : Manager().spawnNumberBoxes) {
    if (largest / fruit->value != 2) continue;
    Log("Increament It");
    fruit->UpdateFruitSpriteForPowerUp();
  }
}

}  // namespace kk::fruit_merge
