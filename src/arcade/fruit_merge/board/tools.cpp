#include "arcade/fruit_merge/board/tools.h"

#include "arcade/fruit_merge/board/game_manager.h"

namespace kk::fruit_merge {
namespace {

GameManagerFruitMerge& Manager() { return *GameManagerFruitMerge::Instance; }

}  // namespace

void SuperBall::OnCollisionEnter(const Contact& other) {
  // Whatever it meets first ends the power-up, a collider to ignore too, or no next fruit would come.
  if (!std::exchange(landed_, true)) Manager().EndPowerUp(PowerUp::SuperBall);
  if (other.node->tag() == kIgnoreTag) return node().DestroyNow();
  Manager().isMove = true;
  node().SetLayer(kRivalLayer);
  OnCollisionStay(other);
}

void SuperBall::OnCollisionStay(const Contact& other) {
  auto& manager = Manager();
  manager.isMove = true;
  if (other.node->tag() != kFruitTag) {
    node().SetLayer(kRivalLayer);
    if (!manager.isPowerUp1Enabled) return;
    manager.EndPowerUp(PowerUp::SuperBall);
    return node().DestroyNow();
  }
  if (const Ref<FruitBox> fruit = other.node->Get<FruitBox>()) {
    fruit->UpdateFruitSpriteForPowerUp();
    node().DestroyNow();
  }
}

void KnifePowerUp::OnTriggerEnter(const Contact& other) {
  auto& manager = Manager();
  if (manager.held() == Ref(node())) return;
  manager.isMove = true;
  // Every fruit carries the fruit's tag, so the knife cuts by the component; a held fruit is not in its way.
  const auto fruit = other.node->Get<FruitBox>();
  if (fruit && !fruit->body->kinematic) fruit->KnifePowerUp();
}

void KnifePowerUp::OnBecameInvisible() {
  Manager().EndPowerUp(PowerUp::Knife);
  node().Destroy();
}

}  // namespace kk::fruit_merge
