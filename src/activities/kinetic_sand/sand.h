#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/contact.h"
#include "engine/physics/pick.h"
#include "engine/physics3d/physics3d.h"
#include "kit/sounds.h"

namespace kk::kinetic_sand {

class KineticSandLogic;

/// The endless row of blocks: places each, glides the camera to it, and paces the ads.
class KineticSandLevelManager final : public Component {
 public:
  static inline Ref<KineticSandLevelManager> ins;

  bool isTestMode = false;
  int lvlNum = 0;
  Ref<Node> camera;
  Ref<Node> camStartPos;
  std::vector<Template> levelTemplates;
  /// From the end of a block until the next is placed; the knife cannot be picked up meanwhile.
  bool GameWin = false;
  /// Raised as a block is finished.
  Event<> blockDone;
  Ref<Node> currentLvl, previousLvl;
  int currentLvlNum = 0;
  int positionFactor = 1;
  float posOffset = 60;

  void MoveToNextLevel();
  void UpdateLevel();
  void UpdateCamPos(bool isLerp);

 private:
  void OnCreate() override;
  void OnStart() override;
  Routine DestroyPrevious(Ref<Node> previous);
};

/// The knife's carriage in one block: the cut positions, and the slide from one to the next.
class KineticSandLogic final : public Component {
 public:
  float speed = 1.2f;
  Ref<Node> knifePos;
  std::vector<Ref<Node>> knifePoses;
  int posIndex = 0;
  float zPos = 0;
  float tempZPos = 0;

  void UpdateTransform();
  void ChangeKnifePos();
  void ResetPos();
  void FallDownLastPiece();

 private:
  void OnStart() override;
  Routine EndOfBlock();
};

/// The knife: dragged up and down; deep in the sand it cuts, held high it slides on to the next cut.
class KnifeController final : public Component, public ContactListener {
 public:
  float maxY = 10.5f;
  float minY = 2;
  float moveSpeedCoefY = 30;
  bool updatePos = false;
  Ref<KineticSandLogic> sandLogic;
  Ref<AudioSource> groundHit_AC;
  /// The lowest the knife has been in this cut.
  float delta = 6.4f;
  Ref<AudioSource> ac;
  /// Plays `ac` as the blade goes down through the sand.
  Ref<kit::RubbingSound> cutting;
  /// The pointer, from the screen's middle, in the last frame and in this one.
  Vec3 slidePressedPos{0};
  Vec3 slideReleasedPos{0};
  float moveMagY = 0;
  float targetPosY = 0;
  /// The knife is held.
  bool startDraging = false;
  /// The drag's gain in this frame: none in the first frame after a let-go.
  float ySpeed = 0;

  void StopMoving();
  static Vec3 GetCorrectedMousePosition();
  /// What the shell's game settings store while the game sound is off.
  static bool Muted();

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(const Contact& other) override;

  bool PressedOnKnife() const;
};

enum class SpongeState { Normal, Falling, Grounded };

/// One slice of a block.
class SpongePieces final : public Component {
 public:
  SpongeState spongeState = SpongeState::Normal;
  std::vector<Ref<Node>> collisionReceiver;
  /// Which way it tips once it is free.
  float tipDirection = -1;

  void DisableCollisionReceivers();
  void DisablePhysics();
  /// Lets every part fall, leaning the slice away from the block.
  void Release();
};

/// One cuttable part of a slice.
class CollisionReceiver final : public Component, public ContactListener, public PointerListener {
 public:
  Ref<ParticleSystem> hitParticle;
  bool isStartPoint = false;
  bool isEndPoint = false;
  bool justOneTime = true;
  bool flag = true;
  /// Its slice, found when it starts.
  Ref<SpongePieces> spongePiece;
  float touchInput = 0;

  void OnKnifeContact();

 private:
  void OnStart() override;
  void OnCollisionEnter(const Contact& other) override;
  void OnDrag() override;
  Routine Settle();

  /// Its own body, or the slice's once the slice has fallen.
  Ref<Body3D> rb() const;
};

}  // namespace kk::kinetic_sand
