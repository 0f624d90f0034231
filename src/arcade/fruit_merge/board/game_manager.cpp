/*
 * Runs the cycle of holding, dragging, dropping and saving. OnStart restores the saved fruits and
 * hands over a new one; touches drag it, Drop puts it on the board list, and its landing in
 * FruitBox asks OnGenBox for the next. `spawnNumberBoxes` and `saveData.BoxSaving` match place by
 * place, so whatever adds to or erases from one must do the same to the other. Until the game is
 * over, each frame saves the board before it reads the touch.
 */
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
  isMove = true;
  Coin = StoredCount(kCoinKey);
  UIManagerFruitMerge::Instance->UpdateCoinText(Coin);
  HighScore = StoredCount(kHighScoreKey);
  UIManagerFruitMerge::Instance->UpdateHighScore(HighScore);
  GameResumeOrStartNewGame();
  isGameOver = false;
  isGameStart = false;
}

void GameManagerFruitMerge::GameResumeOrStartNewGame() {
  // The ceiling is kept for the run; a restored fruit brings back the one it was saved with.
  const std::vector<BoxSaving> records = savedBoard_.Load(spawnNumberCount);
  for (const BoxSaving& record : records) OnGenBox(record);
  // Creating this fruit also opens the merge lock, which the last restored record may have left
  // shut.
  OnGenBox();
}

void GameManagerFruitMerge::OnGenBox(const BoxSaving& record) {
  Node& made = Spawn(Fruit(), genPosition);
  made.Get<Body2D>()->kinematic = true;
  const Ref<FruitBox> fruit = made.Get<FruitBox>();
  if (!fruit) return;
  fruit->BoxSaving = record;
  spawnNumberBoxes.push_back(fruit);
  saveData.BoxSaving.push_back(record);
  fruit->SetOldBallData();
}

void GameManagerFruitMerge::OnFrame() {
  // Saving stops here too, so a finished board is not written again after OnDisable discards it.
  if (isGameOver) return;
  GameSaving();
  ReadTouch();
}

void GameManagerFruitMerge::OnDisable() {
  // Writes the records as GameSaving last left them, without asking the fruits for new ones.
  isGameOver ? DiscardBoard() : savedBoard_.Save(CountedFruits(), saveData);
}

int GameManagerFruitMerge::CountedFruits() const {
  // The newest fruit may still be falling, so it counts only once another has followed it.
  return std::ssize(spawnNumberBoxes) - (lastDropped_ ? 1 : 0);
}

void GameManagerFruitMerge::GameSaving() {
  const int count = CountedFruits();
  for (int i = 0; i < count; ++i) saveData.BoxSaving[i] = spawnNumberBoxes[i]->Save();
  savedBoard_.Save(count, saveData);
}

void GameManagerFruitMerge::KeepBoard() {
  // With no fruit marked as last dropped, CountedFruits leaves none out.
  lastDropped_ = nullptr;
  GameSaving();
}

void GameManagerFruitMerge::DiscardBoard() {
  savedBoard_.Save(0, {});
  store::SetInt(scoreKey, 0);
}

int GameManagerFruitMerge::BoardIndex(FruitBox& fruit) const {
  const auto found = std::ranges::find(spawnNumberBoxes, Ref(fruit));
  return found == spawnNumberBoxes.end() ? -1 : static_cast<int>(found - spawnNumberBoxes.begin());
}

bool GameManagerFruitMerge::IsOnBoard(FruitBox& fruit) const { return BoardIndex(fruit) >= 0; }

void GameManagerFruitMerge::TakeOff(FruitBox& fruit) {
  const int index = BoardIndex(fruit);
  if (index < 0) return;
  spawnNumberBoxes.erase(spawnNumberBoxes.begin() + index);
  saveData.BoxSaving.erase(saveData.BoxSaving.begin() + index);
}

void GameManagerFruitMerge::OnGenBox() {
  if (!held()) Hold(Fruit());
}

void GameManagerFruitMerge::Hold(const Template& source) {
  // On this layer a waiting fruit cannot trip the limit line; Land moves it to the board's layer.
  _box = Spawn(source, genPosition).OnLayer(kHeldLayer);
  _boxRb = _box->Get<Body2D>();
  boxCollider = _box->Get<Collider2D>();
  holding_ = isMove = true;
}

void GameManagerFruitMerge::Revive() {
  if (!held()) return;
  _box->DestroyNow();
  _boxRb = nullptr;
  boxCollider = nullptr;
}

void GameManagerFruitMerge::ReadTouch() {
  // Flags 1 and 4 are left out, so dragging and dropping go on while the super ball or the knife
  // is armed.
  const bool busy = isPowerUp || isPowerUp2Enabled || isPowerUp3Enabled || isPowerUp5Enabled;
  if (busy || input::TouchCount() == 0 || !shell::CanPlay()) return;

  const Touch& touch = input::Touches().front();
  if (touch.phase == TouchPhase::Moved && isMove) {
    UIManagerFruitMerge::Instance->StartGame();
    if (isGameStart) Drag(touch.delta.x);
  } else if (touch.phase == TouchPhase::Ended && isGameStart) {
    Drop();
  }
}

// At the default speed and a frame of kFrameTime, 160 pixels move the object one unit.
void GameManagerFruitMerge::Drag(float pixels) {
  if (!_box) return;
  Vec3 position = _box->position();
  // Only the finger's movement counts: were the object's own x added to it, a slow finger could not pull it
  // back from a wall.
  position.x = Clamp(position.x + speed * timing::Delta() * pixels, kDragLeft, kDragRight);
  // Often tighter than the drag range: for a radius of 0.66 the reach is 2.19 around -0.42, so x
  // stays between -2.61 and 1.77.
  position.x = ClearOfWalls(position.x, _box->Get<Collider2D>()->bounds().size().x / 2);
  _box->SetPosition(position);
}

void GameManagerFruitMerge::Drop() {
  dropSound->Play();
  isMove = false;
  if (!held()) return;
  holding_ = false;
  Release(*_box);
  if (const Ref<FruitBox> fruit = _box->Get<FruitBox>(); fruit && !IsOnBoard(*fruit)) {
    spawnNumberBoxes.push_back(fruit);
    // An empty record keeps both lists the same length until GameSaving writes a real one.
    saveData.BoxSaving.push_back(fruit->BoxSaving.value_or(BoxSaving{}));
    lastDropped_ = fruit;
  }
}

void GameManagerFruitMerge::RewardMerge(Vec3 position) {
  auto& interface = *UIManagerFruitMerge::Instance;
  ++Coin;
  // HighScore itself is not raised here, so every merge past it stores a new best: with 10 at the
  // start, 11 is written, then 12.
  if (++Score > HighScore) {
    store::SetInt(kHighScoreKey, Score);
    interface.UpdateHighScore(Score);
  }
  interface.UpdateScore(Score);
  interface.UpdateCoinText(Coin);

  const Vec2 onScreen(Camera::Main()->WorldToScreen(position));
  Spawn(scoreParticle, Vec3(onScreen, 0), targetScoreObject->parent()).Get<TweeningCoin>()->PlayTweening();
  shell::LightVibrate();
}

void GameManagerFruitMerge::GenSplashParticle(const FruitBox& fruit) {
  Spawn(Juice(kFruits[fruit.spriteId]), fruit.node().position());
}

void GameManagerFruitMerge::GenAdBreak() { Spawn(adBreakPane, uiCanvas); }

}  // namespace kk::fruit_merge
