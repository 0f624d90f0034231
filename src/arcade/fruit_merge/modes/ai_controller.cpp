#include "arcade/fruit_merge/modes/ai_controller.h"

#include "arcade/fruit_merge/board/crate.h"
#include "arcade/fruit_merge/board/game_manager.h"

namespace kk::fruit_merge {
namespace {

constexpr float kFarthestDrop = 2.11f;
constexpr Seconds kRestTime = 1s;

}  // namespace

void AIControllerFruitMerge::SpawnFruit() {
  if (GameManagerFruitMerge::Instance->isGameOver) return;
  if (_box) _box->Destroy();
  _box = Spawn(fruitPrefab, aiGeneratePosition->position(), kNoRotation);
  auto& fruit = *_box->Get<FruitBox>();
  fruit.isAIGenerated = true;
  // The bandit's fruits wear its mask.
  fruit.look->mask->SetActive(true);
  _box->SetLayer(kRivalLayer);
  _box->SetLocalScale(kFruitScale);
  _boxRb = _box->Get<Body2D>();
  _boxCollider = _box->Ensure<CircleCollider2D>();
  _boxCollider->trigger = true;
  _boxRb->kinematic = true;
  // Within the bandit's side of this crate, and clear of its wall.
  _randomXPosition = ClearOfWalls(rng::Range(0.f, kFarthestDrop), fruit.radius());
  _onBoxSpawn = true;
}

void AIControllerFruitMerge::OnFrame() {
  if (!_onBoxSpawn) return;
  // A power-up may have taken the fruit from the bandit's hand: it takes the next after its rest.
  if (!_box) {
    _onBoxSpawn = false;
    _time = 0;
    After(kRestTime, &AIControllerFruitMerge::SpawnFruit);
    return;
  }
  if (_time < 1) {
    // Each frame covers a growing share of the way that is left.
    const Vec3 at = _box->position();
    _boxNewPosition = at.x + (_randomXPosition - at.x) * Clamp(_time, 0, 1);
    _time += timing::Delta();
    _box->SetPosition({_boxNewPosition, at.y, 0});
    return;
  }
  _time = 0;
  _onBoxSpawn = false;
  _box = nullptr;
  DropFruit();
}

void AIControllerFruitMerge::DropFruit() {
  dropSound->Play();
  _boxRb->kinematic = false;
  _boxCollider->trigger = false;
  _boxRb->node().child(0).SetActive(false);
  After(kRestTime, &AIControllerFruitMerge::SpawnFruit);
}

}  // namespace kk::fruit_merge
