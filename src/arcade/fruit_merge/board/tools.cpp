#include "arcade/fruit_merge/board/tools.h"

#include "arcade/fruit_merge/board/game_manager.h"

namespace kk::fruit_merge {

void SuperBall::OnCollisionEnter(const Contact& other) {
  if (!std::exchange(landed_, true)) {
    node().SetLayer(kRivalLayer);
    GameManagerFruitMerge::Instance->EndPowerUp(PowerUp::SuperBall);
  }
  other.node->tag() == kIgnoreTag ? node().DestroyNow() : OnCollisionStay(other);
}

void SuperBall::OnCollisionStay(const Contact& other) {
  if (other.node->tag() != kFruitTag) return;
  other.node->Get<FruitBox>()->UpdateFruitSpriteForPowerUp();
  node().DestroyNow();
}

void KnifePowerUp::OnTriggerEnter(const Contact& other) {
  auto& manager = *GameManagerFruitMerge::Instance;
  if (manager.held() == Ref(node())) return;
  manager.isMove = true;
  const auto fruit = other.node->Get<FruitBox>();
  if (fruit && !fruit->body->kinematic) fruit->KnifePowerUp();
}

void KnifePowerUp::OnBecameInvisible() {
  GameManagerFruitMerge::Instance->EndPowerUp(PowerUp::Knife);
  node().Destroy();
}

}  // namespace kk::fruit_merge
