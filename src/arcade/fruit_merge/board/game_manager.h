#pragma once

#include "arcade/fruit_merge/board/crate.h"
#include "arcade/fruit_merge/board/fruit_box.h"
#include "arcade/fruit_merge/interface/small_effects.h"
#include "engine/audio/audio_source.h"
#include "kit/sounds.h"

namespace kk::fruit_merge {

/// The five power-ups, numbered as their flags and offers are.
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

  /// Where the score is stored. Each board keeps its own, so that a resumed board shows the score it was left
  /// with and not that of another mode's.
  const char* scoreKey = "Score";
  /// Where held objects appear.
  Vec3 genPosition{0};
  /// World units the held object moves for a pixel of finger movement, per second of frame time.
  float speed = 1 / (kPixelsPerUnit * timing::kFrameTime);
  /// One-shots that belong to no one source below.
  Ref<AudioSource> sounds;
  Ref<AudioSource> dropSound, selectSound, fruitUpdate, knifeSplash, hammerSound;
  /// The fruits' knocks on each other and on the crate.
  Ref<kit::ImpactSounds> knocks;
  /// Shown while the crate is tilted.
  Ref<Node> surfaceShakeWall;
  Ref<Node> uiCanvas;
  /// Where the coin of a merge flies to.
  Ref<Node> targetScoreObject;
  /// The coin that flies there; a copy of it flies for each merge, so that merges close together each get
  /// one.
  Template scoreParticle = FlyingCoin();
  Template adBreakPane = AdBreakPane();

  bool isGameOver = false;
  /// Set by the first drag.
  bool isGameStart = false;
  /// Whether the held object may be dragged.
  bool isMove = true;
  /// Input rests while a panel is up, and for a moment after.
  bool isPowerUp = false;
  /// The armed power-up: super ball, hammer, swap, knife, tilt. At most one is set.
  bool isPowerUp1Enabled = false, isPowerUp2Enabled = false, isPowerUp3Enabled = false,
       isPowerUp4Enabled = false, isPowerUp5Enabled = false;

  /// The held object; after a drop, the dropped one until the next is held. Its body and collider.
  Ref<Node> _box;
  Ref<Body2D> _boxRb;
  Ref<Collider2D> boxCollider;

  /// The player's fruits, in the order in which they were dropped, restored ones first.
  std::vector<Ref<FruitBox>> spawnNumberBoxes;
  /// The records of those fruits, at the same places. A fruit that has not been saved yet has an empty one,
  /// which is not counted.
  SaveData saveData;
  /// How many fruits the saved board counted when this one was resumed.
  int spawnNumberCount = 0;

  /// The swap's first pick, and its guiding hand: 0 before the scene's first swap, 1 while the hand guides
  /// it, 2 after. The hand's fruit was drawn at this place on the board.
  Ref<FruitBox> previousBox;
  int firstTimePowerUp = 0;
  int randomPowerUpIndex = 0;

  /// Raised with a fruit's new value after a merge, an upgrade or a swap.
  Event<int> fruitMade;

  /// The object that waits to be dropped, if there is one.
  Ref<Node> held() const { return holding_ ? _box : nullptr; }
  bool IsOnBoard(FruitBox& fruit) const;
  /// Where the fruit is on the board list, or -1.
  int BoardIndex(FruitBox& fruit) const;

  /// Hands the player a fruit, unless something is held already.
  void OnGenBox();
  /// Puts a saved fruit back on the board.
  void OnGenBox(const BoxSaving& record);
  void RewardMerge(Vec3 position);
  void GenSplashParticle(const FruitBox& fruit);
  void GenAdBreak();

  void GameSaving();
  /// Saves the whole board, the newest fruit too, for the scene that is loaded next.
  void KeepBoard();
  /// Forgets the saved board and its score.
  void DiscardBoard();
  /// Discards the held object, unless it has been dropped.
  void Revive();

  // The power-ups, in game_manager_power_ups.cpp.
  PowerUp armed() const;
  /// Sets the flag of `powerUp` and clears the other four.
  void SetArmed(PowerUp powerUp);
  void OnSuperBall();
  void OnKnifeSelect();
  /// Ends the power-up if it is the armed one, and lets play go on.
  void EndPowerUp(PowerUp powerUp);
  /// A press on a fruit, for the hammer and the swap.
  void OnFruitPressed(FruitBox& fruit);
  /// The hammer and the swap for a caller that polls. The first says whether the hammer is at work.
  bool SecondPowerUp();
  void ThirdPowerUp();
  void ShowHighlights(bool shown);
  void HideHands();
  /// Moves the guiding hand to a fruit drawn from the board.
  void PointAtRandomFruit();

 private:
  void OnCreate() override { Instance = this; }
  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDisable() override;

  void GameResumeOrStartNewGame();
  int CountedFruits() const;
  void Hold(const Template& source);
  void ReadTouch();
  void Drag(float pixels);
  void Drop();
  /// Takes a fruit and its record off the board.
  void TakeOff(FruitBox& fruit);
  friend class FruitBox;

  void Strike(FruitBox& fruit);
  /// True once both fruits have been picked and swapped.
  bool PickForSwap(FruitBox& fruit);
  /// The buttons come back at once, with the highlights gone.
  void AfterLastTap();
  // These end the hammer and the swap a moment after their last tap, so that the tap drops nothing. They run
  // here and not on the tapped fruit, which may merge away meanwhile.
  Routine PowerUpWait();
  Routine PowerUp2Wait() { return PowerUpWait(); }
  Routine PowerUp3Wait();
  void HideHand();

  SavedBoard savedBoard_;
  bool holding_ = false;
  Ref<FruitBox> lastDropped_;
  /// The fruit that shows the guiding hand.
  Ref<FruitBox> pointedAt_;
};

}  // namespace kk::fruit_merge
