#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics/contact.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/hint.h"

namespace kk::brick_wall {

inline constexpr char kBrickTag[] = "Brick";
inline constexpr int kWallSize = 13;
/// Lying along z.
inline constexpr Vec3 kBrick{0.45f, 0.3f, 0.9f};

/// Stack thirteen bricks into a wall, slot by slot and row by row, then blast it and build it again.
class BricksController final : public Component {
 public:
  static inline Ref<BricksController> Instance;

  /// The slots, from the bottom row up; each a trigger with a ghost brick.
  std::vector<Ref<Node>> LaneBricks;
  std::vector<Ref<Node>> MainBricks;
  std::vector<Sprite> ScreenExplosion;
  /// Only there while the wall is complete.
  Ref<Node> CubeColliders;
  Ref<Node> ExplosionButton;
  Ref<Node> ExplosionEffect;
  Template ExplosionBall;
  Ref<Node> BrickPlaceSound;
  Ref<AudioSource> FireBallAudio1;
  Ref<AudioSource> FireBallAudio2;
  int brickCount = 0;
  bool GameEnd = false;
  Sprite ButtonOff;
  Sprite ButtonOn;
  Ref<ui::Button> ExplosionSpriteButton;
  Ref<ui::Image> ScreenExplosionImage;
  Ref<Node> CurrentBrickMain;
  bool isPlaced = false;
  std::vector<Vec3> BricksPos;
  std::vector<Vec3> BricksRot;
  Ref<Camera> cam;

  void explosionbuttonFun();
  /// A brick has come into a slot.
  void Place(Node& slot, Node& brick);

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

  void Pick(Node& brick);
  void Drop(Node& brick);
  void LooseWall();
  void RecoverLostBricks();
  Routine ButtonOffRoutine();
  Routine ResetRoutine();
};

/// Tells the player what the wall wants next, on the scene's hint line until the next touch: bricks while it
/// is being built, the blast once it stands.
class WallHint final : public Component {
 public:
  static constexpr std::string_view kFirstLine = "Drag each brick into its glowing place";
  Ref<kit::Hint> hint;

 private:
  void OnFrame() override;

  std::string line_ = std::string(kFirstLine);
};

/// On a slot: takes the first brick that comes into it.
class BricksCollision final : public Component, public ContactListener {
  void OnTriggerEnter(const Contact& other) override;
};

/// On the ball: blows the wall apart where it first hits.
class ExplosionBricks final : public Component, public ContactListener {
 public:
  float radius = 4;
  float force = 900;

 private:
  void OnCollisionEnter(const Contact& other) override;
  bool exploded_ = false;
};

}  // namespace kk::brick_wall
