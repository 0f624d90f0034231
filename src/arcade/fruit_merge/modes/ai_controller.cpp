#include "arcade/fruit_merge/modes/ai_controller.h"

#include "arcade/fruit_merge/board/crate.h"
#include "arcade/fruit_merge/board/game_manager.h"
#include "arcade/fruit_merge/board/pieces.h"

namespace kk::fruit_merge {
namespace {

constexpr float kFarthestDrop = 2.11f;
constexpr float kGlideTime = 1;
constexpr Seconds kRestTime = 1s;

}  // namespace

void AIControllerFruitMerge::SpawnFruit() {
  if (GameManagerFruitMerge::Instance->isGameOver) return;
  box_ = Spawn(Fruit(), aiGeneratePosition).OnLayer(kRivalLayer);
  auto& fruit = *box_->Get<FruitBox>();
  fruit.isAIGenerated = true;
  fruit.look->mask->SetActive(true);
  randomXPosition_ = ClearOfWalls(rng::Range(0.f, kFarthestDrop), fruit.radius());
  time_ = 0;
}

void AIControllerFruitMerge::OnFrame() {
  // The rival waits for the player's first move.
  if (!box_ || !GameManagerFruitMerge::Instance->isGameStart) return;
  if (time_ >= kGlideTime) return DropFruit();
  const Vec3 at = box_->position();
  box_->SetPosition(Vec2(Lerp(at.x, randomXPosition_, time_ / kGlideTime), at.y));
  time_ += timing::Delta();
}

void AIControllerFruitMerge::DropFruit() {
  GameManagerFruitMerge::Instance->sounds->PlayOneShot("fruit_merge/drop", 0.6f, 0.8f);
  Release(*std::exchange(box_, nullptr));
  After(kRestTime, &AIControllerFruitMerge::SpawnFruit);
}

}  // namespace kk::fruit_merge
