// The power-up offers of the interface: each is taken for a rewarded ad or for coins, and then armed on the
// board until it is used up.
#include "arcade/fruit_merge/interface/ads_loading.h"
#include "arcade/fruit_merge/interface/ui_manager.h"
#include "engine/storage/store.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics_manager.h"
#include "shell/game_events.h"
#include "shell/haptics.h"

namespace kk::fruit_merge {
namespace {

constexpr Seconds kRewardDelay = 0.3s;
// The board stays closed to input for this long after an offer closes.
constexpr Seconds kInputPause = 1s;
// Counted from the end of the input pause, so a banner goes 1 + 3 = 4 seconds after CloseWait
// starts.
constexpr Seconds kBannerTime = 3s;

/// One row of the offers' table.
struct Terms {
  /// The name in the shell's power-up event, or else a whole event.
  std::string_view rewardName = {};
  // Read only when `rewardName` is empty, so each offer fills in one of the two.
  std::string_view rewardEvent = {};
  std::string_view coinEvent;
  // The fruits that must lie in the crate before coins are accepted; 0 sets no minimum.
  size_t fruitsToBuy = 0;
  /// Its panel holds the countdown to the timed interstitial.
  bool holdsAdCountdown = false;
  /// Taken again while armed, it changes nothing.
  bool once = false;
};

// The table behind all the offers: fields that a case doesn't name keep their defaults, and None
// yields a row of defaults only.
Terms TermsOf(PowerUp powerUp) {
  switch (powerUp) {
    case PowerUp::SuperBall:
      return {.rewardName = "SuperBall",
              .coinEvent = "Player Get Super Ball Power Up On Coins",
              .holdsAdCountdown = true,
              .once = true};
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
      return {.rewardEvent = "Player Knife Power Up On Reward",
              .coinEvent = "Player Knife Power Up On Coin",
              .once = true};
    case PowerUp::Tilt:
      return {.rewardName = "Shake",
              .coinEvent = "Player Surface Shake Power Up On Coin",
              .holdsAdCountdown = true,
              .once = true};
    case PowerUp::None: break;
  }
  return {};
}

GameManagerFruitMerge& Manager() { return *GameManagerFruitMerge::Instance; }

// The enum has to number the offers from 1 in the order super ball, hammer, swap, knife, tilt,
// because the panels, banners, buttons and advice are all indexed this way. A value of 0 would
// wrap round to the largest size_t, which the at() lookups answer with an exception.
size_t IndexOf(PowerUp powerUp) { return static_cast<size_t>(powerUp) - 1; }

}  // namespace

void UIManagerFruitMerge::OnPressedPowerUp1New() { OpenOffer(PowerUp::SuperBall); }
void UIManagerFruitMerge::OnPressedPowerUp2() { OpenOffer(PowerUp::Hammer); }
void UIManagerFruitMerge::OnPressedPowerUp3() { OpenOffer(PowerUp::Swap); }
void UIManagerFruitMerge::OnPressedPowerUp4() { OpenOffer(PowerUp::Knife); }
void UIManagerFruitMerge::OnPressedPowerUp5() { OpenOffer(PowerUp::Tilt); }

void UIManagerFruitMerge::OnPressedPowerUp1NewForReward() { TakeForAd(&UIManagerFruitMerge::RewardDelay1); }
void UIManagerFruitMerge::OnPressedPowerUp2ForReward() { TakeForAd(&UIManagerFruitMerge::RewardDelay2); }
void UIManagerFruitMerge::OnPressedPowerUp3ForReward() { TakeForAd(&UIManagerFruitMerge::RewardDelay3); }
void UIManagerFruitMerge::OnPressedPowerUp4ForReward() { TakeForAd(&UIManagerFruitMerge::RewardDelay4); }
void UIManagerFruitMerge::OnPressedPowerUp5ForReward() { TakeForAd(&UIManagerFruitMerge::RewardDelay5); }

// One method without parameters for each offer, since TakeForAd hands on a plain member pointer
// that can't carry the power-up along.
void UIManagerFruitMerge::RewardDelay1() { GrantAfterAd(PowerUp::SuperBall); }
void UIManagerFruitMerge::RewardDelay2() { GrantAfterAd(PowerUp::Hammer); }
void UIManagerFruitMerge::RewardDelay3() { GrantAfterAd(PowerUp::Swap); }
void UIManagerFruitMerge::RewardDelay4() { GrantAfterAd(PowerUp::Knife); }
void UIManagerFruitMerge::RewardDelay5() { GrantAfterAd(PowerUp::Tilt); }

void UIManagerFruitMerge::OnPressedPowerUp1NewForCoins() { TakeForCoins(PowerUp::SuperBall); }
void UIManagerFruitMerge::OnPressedPowerUp2ForCoins() { TakeForCoins(PowerUp::Hammer); }
void UIManagerFruitMerge::OnPressedPowerUp3ForCoins() { TakeForCoins(PowerUp::Swap); }
void UIManagerFruitMerge::OnPressedPowerUp4ForCoins() { TakeForCoins(PowerUp::Knife); }
void UIManagerFruitMerge::OnPressedPowerUp5ForCoins() { TakeForCoins(PowerUp::Tilt); }

Ref<kit::Dialog> UIManagerFruitMerge::PanelOf(PowerUp powerUp) const {
  const std::array panels{powerUp1Panel, powerUp2Panel, powerUp3Panel, powerUp4Panel, powerUp5Panel};
  return panels.at(IndexOf(powerUp));
}

// Rechecks the buttons each frame, so they follow the crate as it empties and fills. The tilt is
// timed here as well, for as long as the board has it enabled.
void UIManagerFruitMerge::OnFrame() {
  // With nothing to tap, these two could never be used up.
  if (powerUpButtons.size() == 5) {
    for (const PowerUp powerUp : {PowerUp::Hammer, PowerUp::Swap})
      powerUpButtons[IndexOf(powerUp)]->interactable = !Manager().spawnNumberBoxes.empty();
  }
  if (Manager().isPowerUp5Enabled) RunTiltTimer();
}

void UIManagerFruitMerge::RunTiltTimer() {
  // The tilt ends one frame after its time has run out: with 0.01 s left and a frame of 0.02 s,
  // this frame stores -0.01, and the next one goes past the test to EndPowerUp.
  if (_remainingTime > 0) {
    _remainingTime -= timing::Delta();
    // Never below zero, even on the last frame.
    timerText->SetText(MinutesAndSeconds(_remainingTime));
    return;
  }
  // The end brings the next fruit whenever nothing is held, even if the falling one merged meanwhile.
  Manager().EndPowerUp(PowerUp::Tilt);
  timerText->node().parent()->SetActive(false);
}

void UIManagerFruitMerge::OpenOffer(PowerUp powerUp) {
  // Blocks the board's input while the panel is up; CloseWait lifts the block again.
  Manager().isPowerUp = true;
  PanelOf(powerUp)->Open();
  // Here the flag only holds the ad countdown; the game itself isn't over.
  if (TermsOf(powerUp).holdsAdCountdown) OnGameOver = true;
}

// The power-up isn't given at once: the ad's callback only schedules `grant`, which then runs
// after a further 0.3 seconds.
void UIManagerFruitMerge::TakeForAd(void (UIManagerFruitMerge::*grant)()) {
  Manager().isPowerUp = true;
  if (AdsManager::Instance)
    AdsManager::Instance->ShowRewardAd({*this, [this, grant] { After(kRewardDelay, grant); }});
}

void UIManagerFruitMerge::GrantAfterAd(PowerUp powerUp) {
  const Terms terms = TermsOf(powerUp);
  // An offer with a short name goes through the shell's shared event, the others send their own
  // complete event text.
  if (terms.rewardName.empty()) {
    AnalyticsManager::TriggerFirebaseEvent(std::string(terms.rewardEvent));
  } else {
    shell::GameFirebaseEvent::FmPowerUp(terms.rewardName);
  }
  shell::Vibrate();
  PanelOf(powerUp)->Close();
  // In the order of IndexOf: the super ball and the swap share a banner, and the knife's empty
  // reference is skipped below.
  const std::array banners{powerSuper, powerHammer, powerSuper, Ref<Node>(), powerShake};
  if (const Ref<Node> banner = banners.at(IndexOf(powerUp))) banner->SetActive(true);
  if (terms.holdsAdCountdown) OnGameOver = false;
  Grant(powerUp);
}

// Both conditions are tested before anything is charged or reported, so a refusal costs nothing
// and leaves the panel open. With a price of 100, a balance of 99 is refused and one of 100 goes
// down to 0.
void UIManagerFruitMerge::TakeForCoins(PowerUp powerUp) {
  shell::Vibrate();
  const Terms terms = TermsOf(powerUp);
  if (StoredCount(kCoinKey) < kPowerUpPrice) return kit::Toast("Not enough coins yet");
  if (Manager().spawnNumberBoxes.size() < terms.fruitsToBuy)
    return kit::Toast(terms.fruitsToBuy == 1
                          ? "Needs a fruit in the crate"
                          : fmt::format("Needs {} fruits in the crate", terms.fruitsToBuy));

  AnalyticsManager::TriggerFirebaseEvent(std::string(terms.coinEvent));
  Manager().isPowerUp = true;
  // The running count and the stored one are lowered separately; the labels show the stored one.
  GameManagerFruitMerge::Coin -= kPowerUpPrice;
  const int balance = StoredCount(kCoinKey) - kPowerUpPrice;
  store::SetInt(kCoinKey, balance);
  UpdateCoinText(balance);
  PanelOf(powerUp)->Close();
  Grant(powerUp);
}

// Both ways of paying end here. An armed power-up puts its advice in the place of all five
// buttons, until EnablePowerUpButton brings them back.
void UIManagerFruitMerge::Grant(PowerUp powerUp) {
  // Run in every case, so that the board never stays paused.
  Start(CloseWait());
  // Asked before the held object goes: an armed ball or knife is the held one, and discarding it would leave
  // nothing in hand.
  if (TermsOf(powerUp).once && Manager().armed() == powerUp) return;
  Arm(powerUp);
  for (const auto& button : powerUpButtons) button->node().SetActive(false);
  for (size_t i = 0; i < powerUpAdvice.size(); ++i) powerUpAdvice[i]->SetActive(i == IndexOf(powerUp));
}

// Switches the board over to the new power-up. The hammer and the swap act on fruits already in
// the crate and return from inside the switch, while the ball, the knife and the tilt go on to the
// shared end, which clears the highlights and the hands.
void UIManagerFruitMerge::Arm(PowerUp powerUp) {
  auto& manager = Manager();
  manager.SetArmed(powerUp);
  switch (powerUp) {
    case PowerUp::SuperBall: manager.OnSuperBall(); break;
    // Forgets any fruit remembered from before, so the new power-up starts without one. Of the
    // five, only the hammer turns the highlights on.
    case PowerUp::Hammer: manager.previousBox = nullptr; return manager.ShowHighlights(true);
    case PowerUp::Swap:
      manager.previousBox = nullptr;
      manager.ShowHighlights(false);
      // The hand guides the first swap of a scene only.
      if (manager.firstTimePowerUp == 0 && !manager.spawnNumberBoxes.empty()) {
        manager.PointAtRandomFruit();
        // Counted only when the hand was really shown, so a swap armed over an empty crate doesn't
        // use up the guidance.
        ++manager.firstTimePowerUp;
      }
      return;
    case PowerUp::Knife: manager.OnKnifeSelect(); break;
    case PowerUp::Tilt:
      manager.surfaceShakeWall->SetActive(true);
      timerText->node().parent()->SetActive(true);
      // The full time is set on arming, before RunTiltTimer can count it; a leftover of zero or
      // less would end the tilt on its first frame.
      _remainingTime = powerUp5Time;
      break;
    case PowerUp::None: return;
  }
  manager.ShowHighlights(false);
  manager.HideHands();
}

// Undoes what Grant did to the buttons and the advice.
void UIManagerFruitMerge::EnablePowerUpButton() {
  for (const auto& button : powerUpButtons) button->node().SetActive(true);
  for (const auto& advice : powerUpAdvice) advice->SetActive(false);
}

// Leaves an offer without taking it: the ad countdown may go on, and the board's input returns
// after the usual pause.
void UIManagerFruitMerge::OnPowerUpCrossPressed() {
  OnGameOver = false;
  Start(CloseWait());
}

Routine UIManagerFruitMerge::CloseWait() {
  co_await Wait(kInputPause);
  Manager().isPowerUp = false;
  co_await Wait(kBannerTime);
  // Clears all three whichever was shown, as the routine isn't told which power-up it follows.
  for (const auto& banner : {powerShake, powerHammer, powerSuper}) {
    if (banner) banner->SetActive(false);
  }
}

// Values are copied and the largest is fixed before any fruit is raised, so one raise can't change
// who qualifies next. Entry i must still belong to fruit i when it is raised, so raising must not
// reorder or shorten the board's list.
void UIManagerFruitMerge::OnPressedPowerUp1() {
  _spawnNumberValues.clear();
  for (const auto& fruit : Manager().spawnNumberBoxes) _spawnNumberValues.push_back(fruit->value);
  const int largest = _spawnNumberValues.empty() ? 0 : std::ranges::max(_spawnNumberValues);
  Log("Max Value {}", largest);
  for (size_t i = 0; i < _spawnNumberValues.size(); ++i) {
    // The division drops the remainder: with a largest of 64, a 32 gives 2 and is raised, while a
    // 64 gives 1 and a 16 gives 4. The values must not be zero, since they are divisors.
    if (largest / _spawnNumberValues[i] != 2) continue;
    Log("Increament It");
    Manager().spawnNumberBoxes[i]->UpdateFruitSpriteForPowerUp();
  }
}

}  // namespace kk::fruit_merge
