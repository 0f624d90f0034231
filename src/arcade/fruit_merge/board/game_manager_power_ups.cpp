/*
 * Carries a power-up from arming through aiming and use to its end. The five isPowerUp flags act
 * as one state: SetArmed writes them together and armed() reads them back. Taps come in two ways,
 * through OnFruitPressed or through SecondPowerUp and ThirdPowerUp, which look under the pointer
 * themselves. EndPowerUp does nothing unless the power-up it names is the armed one, so timers,
 * taps and the frame check can all call it.
 */
#include "arcade/fruit_merge/board/game_manager.h"
#include "arcade/fruit_merge/board/pieces.h"
#include "arcade/fruit_merge/interface/ui_manager.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "shell/haptics.h"

namespace kk::fruit_merge {
namespace {

// The hammer or the swap stays armed this long after its last tap, until the waiting routine ends
// it.
constexpr Seconds kLastTapTime = 0.5s;
constexpr float kLeastTilt = 0.00001f;

// Keeps the direction of the tilt but gives it the full strength of kGravity. A tilt of (0.3,
// -0.4) has length 0.5 and becomes (0.6, -0.8) * 9.8 = (5.88, -7.84). Below kLeastTilt there is no
// usable direction, and the division could be by zero, so gravity is switched off instead.
Vec2 TiltedGravity() {
  const Vec2 tilt(input::Acceleration());
  const float size = glm::length(tilt);
  return size > kLeastTilt ? tilt / size * glm::length(kGravity) : Vec2(0);
}

// Dropped fruits carry the fruit's tag, and so do restored ones, so this finds them all.
Ref<FruitBox> FruitUnderPointer() {
  const Hit hit = Pick(input::PointerPosition());
  return hit.Tagged(kFruitTag) ? hit.node->Get<FruitBox>() : nullptr;
}

void EnablePowerUpButton() { UIManagerFruitMerge::Instance->EnablePowerUpButton(); }

}  // namespace

PowerUp GameManagerFruitMerge::armed() const {
  if (isPowerUp1Enabled) return PowerUp::SuperBall;
  if (isPowerUp2Enabled) return PowerUp::Hammer;
  if (isPowerUp3Enabled) return PowerUp::Swap;
  if (isPowerUp4Enabled) return PowerUp::Knife;
  if (isPowerUp5Enabled) return PowerUp::Tilt;
  return PowerUp::None;
}

// Each flag is compared with the same value, so at most one ends up set, and None clears all five.
void GameManagerFruitMerge::SetArmed(PowerUp powerUp) {
  isPowerUp1Enabled = powerUp == PowerUp::SuperBall;
  isPowerUp2Enabled = powerUp == PowerUp::Hammer;
  isPowerUp3Enabled = powerUp == PowerUp::Swap;
  isPowerUp4Enabled = powerUp == PowerUp::Knife;
  isPowerUp5Enabled = powerUp == PowerUp::Tilt;
  if (powerUp == PowerUp::None) return;
  // The last tap of an earlier hammer or swap must not end this one.
  Stop(&GameManagerFruitMerge::PowerUpWait);
  Stop(&GameManagerFruitMerge::PowerUp2Wait);
  Stop(&GameManagerFruitMerge::PowerUp3Wait);
}

void GameManagerFruitMerge::OnSuperBall() {
  Revive();
  Hold(Ball());
}

void GameManagerFruitMerge::OnKnifeSelect() {
  Revive();
  Hold(Knife());
}

// The flags are cleared before the rest, so a second call for the same power-up stops at the first
// test. Forgetting previousBox keeps a half-made swap from pairing its fruit with one picked in a
// later swap.
void GameManagerFruitMerge::EndPowerUp(PowerUp powerUp) {
  if (armed() != powerUp) return;
  SetArmed(PowerUp::None);
  previousBox = nullptr;
  ShowHighlights(false);
  HideHand();
  surfaceShakeWall->SetActive(false);
  // The hammer and the swap leave a falling fruit to bring the next one; the others hold it back.
  if (powerUp != PowerUp::Hammer && powerUp != PowerUp::Swap) OnGenBox();
  EnablePowerUpButton();
}

void GameManagerFruitMerge::OnLateFrame() {
  // Set anew in each late frame, so normal gravity returns by itself once the tilt has ended.
  physics2d::SetGravity(isPowerUp5Enabled ? TiltedGravity() : kGravity);
  // With nothing left to tap, these two could never be used up.
  if (spawnNumberBoxes.empty()) {
    EndPowerUp(PowerUp::Hammer);
    EndPowerUp(PowerUp::Swap);
  }
}

void GameManagerFruitMerge::OnFruitPressed(FruitBox& fruit) {
  if (isPowerUp2Enabled) Strike(fruit);
  if (isPowerUp3Enabled && PickForSwap(fruit)) {
    Start(&GameManagerFruitMerge::PowerUp3Wait);
    AfterLastTap();
  }
}

void GameManagerFruitMerge::Strike(FruitBox& fruit) {
  selectSound->Play();
  fruit.DestroyObjectPowerUp();
  Start(&GameManagerFruitMerge::PowerUp2Wait);
  AfterLastTap();
}

// Returns true only when a swap has been made. The first fruit is just remembered in previousBox,
// and the second one completes the pair. While firstTimePowerUp is 1 the hand guides the player;
// the first swap sets it to 2, and from then on highlights mark the picks.
bool GameManagerFruitMerge::PickForSwap(FruitBox& fruit) {
  selectSound->Play();
  if (!IsOnBoard(fruit)) return false;
  if (!previousBox) {
    // The hand moves on from the suggested fruit to a suggested partner.
    firstTimePowerUp == 1 ? PointAtRandomFruit() : fruit.look->highLighter->SetActive(true);
    previousBox = fruit;
    return false;
  }
  if (firstTimePowerUp == 1) {
    HideHand();
    firstTimePowerUp = 2;
  } else {
    fruit.look->highLighter->SetActive(true);
  }
  // previousBox is emptied before the swap runs, so the next press starts a new pair.
  fruit.SwapBoxForPowerUp(*std::exchange(previousBox, nullptr));
  return true;
}

void GameManagerFruitMerge::AfterLastTap() {
  ShowHighlights(false);
  EnablePowerUpButton();
}

Routine GameManagerFruitMerge::PowerUpWait() {
  co_await Wait(kLastTapTime);
  EndPowerUp(PowerUp::Hammer);
}

Routine GameManagerFruitMerge::PowerUp3Wait() {
  co_await Wait(kLastTapTime);
  EndPowerUp(PowerUp::Swap);
}

void GameManagerFruitMerge::ShowHighlights(bool shown) {
  for (const auto& fruit : spawnNumberBoxes) fruit->look->highLighter->SetActive(shown);
}

void GameManagerFruitMerge::HideHands() {
  for (const auto& fruit : spawnNumberBoxes) fruit->look->handIndication->SetActive(false);
  pointedAt_ = nullptr;
}

void GameManagerFruitMerge::HideHand() {
  // The fruit itself is remembered, not its place: a merge may have moved it on the board, or taken it.
  if (pointedAt_) pointedAt_->look->handIndication->SetActive(false);
  pointedAt_ = nullptr;
}

void GameManagerFruitMerge::PointAtRandomFruit() {
  HideHand();
  // Must come before the draw, as an empty list has no index to pick.
  if (spawnNumberBoxes.empty()) return;
  randomPowerUpIndex = rng::Range(0, static_cast<int>(spawnNumberBoxes.size()));
  pointedAt_ = spawnNumberBoxes[randomPowerUpIndex];
  pointedAt_->look->handIndication->SetActive(true);
}

// The result is true while the hammer is armed and waiting for a tap, and when a tap hits a fruit.
// A tap that misses gives false, yet it still starts the wait that ends the hammer.
bool GameManagerFruitMerge::SecondPowerUp() {
  if (!isPowerUp2Enabled) return false;
  if (!input::PointerDown()) return true;
  if (!Camera::Main()) return false;
  const Ref<FruitBox> fruit = FruitUnderPointer();
  if (!fruit) {
    Start(&GameManagerFruitMerge::PowerUpWait);
    AfterLastTap();
    return false;
  }
  shell::Vibrate();
  selectSound->Play();
  fruit->DestroyObjectPowerUp();
  Start(&GameManagerFruitMerge::PowerUpWait);
  AfterLastTap();
  return true;
}

// Unlike the hammer, the swap stays armed after a tap that finds no fruit. The second pick ends it
// at once, without the wait that OnFruitPressed starts.
void GameManagerFruitMerge::ThirdPowerUp() {
  if (!isPowerUp3Enabled || !input::PointerDown()) return;
  const Ref<FruitBox> fruit = FruitUnderPointer();
  if (!fruit) return;
  shell::Vibrate();
  if (PickForSwap(*fruit)) EndPowerUp(PowerUp::Swap);
}

}  // namespace kk::fruit_merge
