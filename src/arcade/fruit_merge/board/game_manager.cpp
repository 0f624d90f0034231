#include "arcade/fruit_merge/board/game_manager.h"

#include "arcade/fruit_merge/board/crate.h"
#include "arcade/fruit_merge/board/pieces.h"
#include "arcade/fruit_merge/interface/small_effects.h"
#include "arcade/fruit_merge/interface/ui_manager.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/storage/store.h"
#include "shell/gates.h"
#include "shell/haptics.h"

namespace kk::fruit_merge {

void GameManagerFruitMerge::OnStart() {
  Coin = StoredCount(kCoinKey);
  HighScore = StoredCount(kHighScoreKey);
  UIManagerFruitMerge::Instance->UpdateCoinText(Coin);
  UIManagerFruitMerge::Instance->UpdateHighScore(HighScore);
  GameResumeOrStartNewGame();
}

void GameManagerFruitMerge::GameResumeOrStartNewGame() {
  // The ceiling is kept for the run; a restored fruit brings back the one it was saved with.
  for (const BoxSaving& record : savedBoard_.Load()) {
    const Ref<FruitBox> fruit = Spawn(Fruit(), genPosition).Get<FruitBox>();
    fruit->SetOldBallData(record);
    Release(fruit->node());
    spawnNumberBoxes.push_back(fruit);
  }
  OnGenBox();
}

void GameManagerFruitMerge::OnFrame() {
  if (isGameOver) return;
  GameSaving();
  ReadTouch();
}

void GameManagerFruitMerge::OnDisable() {
  if (isGameOver) DiscardBoard();
}

void GameManagerFruitMerge::GameSaving() {
  SaveData data;
  for (const auto& fruit : spawnNumberBoxes) data.BoxSaving.push_back(fruit->Save());
  // The newest fruit may still be falling, so it counts only once another has followed it.
  const int count = std::ssize(spawnNumberBoxes) - (lastDropped_ ? 1 : 0);
  savedBoard_.Save(count, std::move(data));
}

void GameManagerFruitMerge::KeepBoard() {
  lastDropped_ = nullptr;
  GameSaving();
}

void GameManagerFruitMerge::DiscardBoard() {
  savedBoard_.Save(0, {});
  store::SetInt(scoreKey, 0);
}

bool GameManagerFruitMerge::IsOnBoard(FruitBox& fruit) const {
  return std::ranges::find(spawnNumberBoxes, Ref(fruit)) != spawnNumberBoxes.end();
}

void GameManagerFruitMerge::OnGenBox() {
  if (!held()) Hold(Fruit());
}

void GameManagerFruitMerge::Hold(const Template& source) {
  box_ = Spawn(source, genPosition).OnLayer(kHeldLayer);
  holding_ = isMove = true;
}

void GameManagerFruitMerge::OnFruitLanded() {
  if (armed_ != PowerUp::Tilt && armed_ != PowerUp::SuperBall) OnGenBox();
}

void GameManagerFruitMerge::ReadTouch() {
  const bool busy =
      isPowerUp || armed_ == PowerUp::Hammer || armed_ == PowerUp::Swap || armed_ == PowerUp::Tilt;
  if (busy || input::TouchCount() == 0 || !shell::CanPlay()) return;

  const Touch& touch = input::Touches().front();
  if (touch.phase == TouchPhase::Moved && isMove) {
    UIManagerFruitMerge::Instance->StartGame();
    Drag(touch.delta.x);
  } else if (touch.phase == TouchPhase::Ended && isGameStart) {
    Drop();
  }
}

void GameManagerFruitMerge::Drag(float pixels) {
  if (!box_) return;
  Vec3 position = box_->position();
  // Only the finger's movement counts: were the object's own x added to it, a slow finger could not pull it
  // back from a wall.
  position.x = Clamp(position.x + speed * timing::Delta() * pixels, kDragLeft, kDragRight);
  position.x = ClearOfWalls(position.x, box_->Get<Collider2D>()->bounds().size().x / 2);
  box_->SetPosition(position);
}

void GameManagerFruitMerge::Drop() {
  sounds->PlayOneShot("fruit_merge/drop");
  isMove = false;
  if (!held()) return;
  holding_ = false;
  Release(*box_);
  if (const auto fruit = box_->Get<FruitBox>()) {
    spawnNumberBoxes.push_back(fruit);
    lastDropped_ = fruit;
  }
}

void GameManagerFruitMerge::RewardMerge(Vec3 position) {
  auto& interface = *UIManagerFruitMerge::Instance;
  ++Coin;
  if (++Score > HighScore) {
    store::SetInt(kHighScoreKey, Score);
    interface.UpdateHighScore(Score);
  }
  interface.UpdateScore(Score);
  interface.UpdateCoinText(Coin);

  const Vec2 onScreen(Camera::Main()->WorldToScreen(position));
  Spawn(FlyingCoin(), Vec3(onScreen, 0), targetScoreObject->parent()).Get<TweeningCoin>()->PlayTweening();
  shell::LightVibrate();
}

void GameManagerFruitMerge::GenSplashParticle(const FruitBox& fruit) {
  Spawn(Juice(kFruits[fruit.colorValue]), fruit.node().position());
}

void GameManagerFruitMerge::GenAdBreak() { Spawn(AdBreakPane(), uiCanvas); }

}  // namespace kk::fruit_merge
