#include "arcade/fruit_merge/board/game_manager.h"
#include "arcade/fruit_merge/board/pieces.h"
#include "arcade/fruit_merge/interface/power_up_offers.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "shell/haptics.h"

namespace kk::fruit_merge {
namespace {

constexpr Seconds kLastTapTime = 0.5s;
constexpr float kLeastTilt = 0.00001f;

Vec2 TiltedGravity() {
  const Vec2 tilt(input::Acceleration());
  const float size = glm::length(tilt);
  return size > kLeastTilt ? tilt / size * glm::length(kGravity) : Vec2(0);
}

Ref<FruitBox> FruitUnderPointer() {
  const Hit hit = Pick(input::PointerPosition());
  return hit.Tagged(kFruitTag) ? hit.node->Get<FruitBox>() : nullptr;
}

}  // namespace

void GameManagerFruitMerge::Arm(PowerUp powerUp) {
  armed_ = powerUp;
  previousBox_ = nullptr;
  ShowHighlights(powerUp == PowerUp::Hammer);
  PointAt(nullptr);
  surfaceShakeWall->SetActive(powerUp == PowerUp::Tilt);

  if (powerUp == PowerUp::SuperBall || powerUp == PowerUp::Knife) {
    Revive();
    Hold(powerUp == PowerUp::Knife ? Knife() : Ball());
  } else if (powerUp == PowerUp::Swap && firstTimePowerUp_ == Tutorial::Waiting &&
             !spawnNumberBoxes.empty()) {
    firstTimePowerUp_ = Tutorial::Guiding;
    PointAt(rng::Pick(spawnNumberBoxes));
  }
}

void GameManagerFruitMerge::Revive() {
  if (held()) box_->DestroyNow();
}

void GameManagerFruitMerge::EndPowerUp(PowerUp powerUp) {
  if (armed_ != powerUp) return;
  Arm(PowerUp::None);
  // The hammer and the swap leave a falling fruit to bring the next one.
  if (powerUp != PowerUp::Hammer && powerUp != PowerUp::Swap) OnGenBox();
  PowerUpOffers::Instance->EnablePowerUpButton();
}

void GameManagerFruitMerge::OnLateFrame() {
  physics2d::SetGravity(armed_ == PowerUp::Tilt ? TiltedGravity() : kGravity);
  if (spawnNumberBoxes.empty()) {
    EndPowerUp(PowerUp::Hammer);
    EndPowerUp(PowerUp::Swap);
  }
}

void GameManagerFruitMerge::OnFruitPressed(FruitBox& fruit) {
  if (armed_ == PowerUp::Hammer) Strike(fruit);
  if (armed_ == PowerUp::Swap && PickForSwap(fruit)) PowerUpWait();
}

void GameManagerFruitMerge::Strike(FruitBox& fruit) {
  sounds->PlayOneShot("fruit_merge/pick");
  fruit.DestroyObjectPowerUp();
  PowerUpWait();
}

bool GameManagerFruitMerge::PickForSwap(FruitBox& fruit) {
  sounds->PlayOneShot("fruit_merge/pick");
  if (!IsOnBoard(fruit)) return false;
  if (!previousBox_) {
    previousBox_ = fruit;
    fruit.look->highLighter->SetActive(true);
    if (firstTimePowerUp_ == Tutorial::Guiding) PointAt(rng::Pick(spawnNumberBoxes));
    return false;
  }
  if (firstTimePowerUp_ == Tutorial::Guiding) firstTimePowerUp_ = Tutorial::Done;
  PointAt(nullptr);
  fruit.SwapBoxForPowerUp(*std::exchange(previousBox_, nullptr));
  return true;
}

void GameManagerFruitMerge::PowerUpWait() {
  ShowHighlights(false);
  PowerUpOffers::Instance->EnablePowerUpButton();
  After(kLastTapTime, [this, used = armed_] { EndPowerUp(used); });
}

void GameManagerFruitMerge::ShowHighlights(bool shown) {
  for (const auto& fruit : spawnNumberBoxes) fruit->look->highLighter->SetActive(shown);
}

void GameManagerFruitMerge::PointAt(Ref<FruitBox> fruit) {
  if (pointedAt_) pointedAt_->look->handIndication->SetActive(false);
  pointedAt_ = fruit;
  if (pointedAt_) pointedAt_->look->handIndication->SetActive(true);
}

bool GameManagerFruitMerge::SecondPowerUp() {
  if (armed_ != PowerUp::Hammer) return false;
  if (!input::PointerDown()) return true;
  if (!Camera::Main()) return false;
  const Ref<FruitBox> fruit = FruitUnderPointer();
  if (!fruit) {
    PowerUpWait();
    return false;
  }
  shell::Vibrate();
  Strike(*fruit);
  return true;
}

void GameManagerFruitMerge::ThirdPowerUp() {
  if (armed_ != PowerUp::Swap || !input::PointerDown()) return;
  const Ref<FruitBox> fruit = FruitUnderPointer();
  if (!fruit) return;
  shell::Vibrate();
  if (PickForSwap(*fruit)) EndPowerUp(PowerUp::Swap);
}

}  // namespace kk::fruit_merge
