#pragma once

#include "arcade/fruit_merge/board/crate.h"
#include "arcade/fruit_merge/board/fruit_box.h"
#include "engine/audio/audio_source.h"
#include "kit/sounds.h"

namespace kk::fruit_merge {

enum class PowerUp { None, SuperBall, Hammer, Swap, Knife, Tilt };

/// Runs the board: hands the player one object after another, counts the merges, and keeps the board saved.
class GameManagerFruitMerge final : public Component {
 public:
  static inline Ref<GameManagerFruitMerge> Instance;
  static inline int& Coin = PerRun(0);
  static inline int& Score = PerRun(0);
  /// The best score as it was when the scene started.
  static inline int& HighScore = PerRun(0);

  explicit GameManagerFruitMerge(SavedBoard savedBoard) : savedBoard_(std::move(savedBoard)) {}

  const char* scoreKey = "Score";
  /// Where held objects appear.
  Vec3 genPosition{0};
  /// World units the held object moves for a pixel of finger movement, per second of frame time.
  float speed = 1 / (kPixelsPerUnit * timing::kFrameTime);
  Ref<AudioSource> sounds;
  /// The fruits' knocks on each other and on the crate.
  Ref<kit::ImpactSounds> knocks;
  /// Shown while the crate is tilted.
  Ref<Node> surfaceShakeWall;
  Ref<Node> uiCanvas;
  /// Where the coin of a merge flies to.
  Ref<Node> targetScoreObject;

  bool isGameOver = false;
  /// Set by the first drag.
  bool isGameStart = false;
  /// Whether the held object may be dragged.
  bool isMove = true;
  /// Input rests while a panel is up, and for a moment after.
  bool isPowerUp = false;

  /// The player's fruits, in the order in which they were dropped.
  std::vector<Ref<FruitBox>> spawnNumberBoxes;
  /// Raised with a fruit's new value after a merge, an upgrade or a swap.
  Event<int> fruitMade;

  /// The object that waits to be dropped, if there is one.
  Ref<Node> held() const { return holding_ ? box_ : nullptr; }
  bool IsOnBoard(FruitBox& fruit) const;

  /// Hands the player a fruit, unless something is held already.
  void OnGenBox();
  void OnFruitLanded();
  void RewardMerge(Vec3 position);
  void GenSplashParticle(const FruitBox& fruit);
  void GenAdBreak();

  void GameSaving();
  /// Saves the whole board, the newest fruit too, for the scene that is loaded next.
  void KeepBoard();
  /// Forgets the saved board and its score.
  void DiscardBoard();

  // The power-ups, in game_manager_power_ups.cpp.
  PowerUp armed() const { return armed_; }
  void Arm(PowerUp powerUp);
  /// Ends the power-up if it is the armed one, and lets play go on.
  void EndPowerUp(PowerUp powerUp);
  void OnFruitPressed(FruitBox& fruit);
  /// The hammer and the swap for a caller that polls. The first says whether the hammer is at work.
  bool SecondPowerUp();
  void ThirdPowerUp();

 private:
  /// How far the hand has guided the scene's first swap.
  enum class Tutorial { Waiting, Guiding, Done };

  void OnCreate() override { Instance = this; }
  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDisable() override;

  void GameResumeOrStartNewGame();
  void Hold(const Template& source);
  void ReadTouch();
  void Drag(float pixels);
  void Drop();

  /// Discards the held object.
  void Revive();
  void Strike(FruitBox& fruit);
  /// True once both fruits have been picked and swapped.
  bool PickForSwap(FruitBox& fruit);
  /// Ends the hammer or the swap a moment from now, so that its last tap drops nothing.
  void PowerUpWait();
  void ShowHighlights(bool shown);
  void PointAt(Ref<FruitBox> fruit);

  SavedBoard savedBoard_;
  /// The held object, and after a drop the dropped one until the next is held.
  Ref<Node> box_;
  bool holding_ = false;
  Ref<FruitBox> lastDropped_;

  PowerUp armed_ = PowerUp::None;
  Ref<FruitBox> previousBox_;
  Tutorial firstTimePowerUp_ = Tutorial::Waiting;
  Ref<FruitBox> pointedAt_;
};

}  // namespace kk::fruit_merge
