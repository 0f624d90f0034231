#pragma once

#include <optional>
#include "arcade/fruit_merge/board/fruit_look.h"
#include "arcade/fruit_merge/board/saved_board.h"

#include "engine/audio/audio_source.h"
#include "engine/physics2d/physics2d.h"

namespace kk::fruit_merge {

/// Knocks between these closing speeds go from silent to hardest.
inline constexpr float kSoftKnock = 2.5f;
inline constexpr float kHardKnock = 12;

/// One fruit: it lands, merges with its equals, and ends the game by resting above the line.
class FruitBox final : public Component, public ContactListener, public PointerListener {
 public:
  /// The ceiling from which new fruits are drawn. Merges raise it.
  static inline int& MaxLevel = PerRun(kFirstMaxLevel);
  /// The lock of the whole board, open while true. It spaces out the merges of a chain.
  static inline bool& _isMerge = PerRun(false);
  /// Opens the lock again, a moment after a merge.
  static void TrueMerge() { _isMerge = true; }

  int value = 12;
  /// The colour step, and the picture shown, which follows it.
  int colorValue = 0;
  int spriteId = 0;
  /// The values of new fruits, by the step drawn for them.
  std::vector<int> numberList;
  /// The fruit's own growth counter, which takes turns with MaxLevel.
  int playAbleMaxValue = 0;
  /// True until its first contact.
  bool isGen = false;
  bool isAIGenerated = false;
  /// The record it was restored from, or the one written at the last save.
  std::optional<fruit_merge::BoxSaving> BoxSaving;

  Ref<FruitLook> look;
  /// Marks the fruit while it is new.
  Ref<Node> cube;
  Ref<Body2D> body;
  Ref<CircleCollider2D> collider;
  Ref<AudioSource> merge;

  /// As the picture is drawn.
  float radius() const { return kFruits[spriteId].radius; }

  /// Writes a new record of the fruit, and keeps it.
  const fruit_merge::BoxSaving& Save();
  /// Applies the record that the fruit was given.
  void SetOldBallData();

  // What the power-ups do to a fruit.
  void UpdateFruitSpriteForPowerUp();
  void DestroyObjectPowerUp();
  void SwapBoxForPowerUp(FruitBox& first);
  void KnifePowerUp() { Burst(); }

  /// Takes the fruit off the board and destroys it.
  void Remove();

 private:
  void OnCreate() override { SetNewBallData(); }
  void OnFrame() override;
  void OnCollisionEnter(const Contact& other) override;
  void OnCollisionStay(const Contact& other) override;
  void OnTriggerStay(const Contact& zone) override;
  void OnPress() override;

  void SetNewBallData();
  /// Shows the picture of a step, and fits the collider to it.
  void ShowPicture(int id);
  void Land();
  void MergeBox(FruitBox& other);
  void Grow();
  /// The hammer's blow lands.
  void Struck();
  /// Leaves the board with a splash.
  void Burst();
};

}  // namespace kk::fruit_merge
