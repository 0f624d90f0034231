#pragma once

#include "arcade/fruit_merge/board/fruit_look.h"
#include "arcade/fruit_merge/board/saved_board.h"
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

  int value = 0;
  int colorValue = 0;
  /// The fruit's own growth counter, which takes turns with MaxLevel.
  int playAbleMaxValue = 0;
  /// True until its first contact.
  bool isGen = false;
  bool isAIGenerated = false;

  Ref<FruitLook> look;
  /// Marks the fruit while it is new.
  Ref<Node> cube;
  Ref<Body2D> body;
  Ref<CircleCollider2D> collider;

  float radius() const { return kFruits[colorValue].radius; }

  BoxSaving Save() const;
  void SetOldBallData(const BoxSaving& record);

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
  void SetStep(int step);
  void Land();
  void MergeBox(FruitBox& other);
  void Grow();
  void Burst();
};

}  // namespace kk::fruit_merge
