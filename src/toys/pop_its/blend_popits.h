#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/tween/ease.h"
#include "engine/tween/handle.h"
#include "shell/persistence.h"

namespace kk::pop_its {

inline constexpr char kDimpleTag[] = "Pop";

/// One dimple of a silicone pop-it. Blend shape 0 of its mesh is the dimple pushed through to the other side.
class BlendShapeManager1 final : public Component {
 public:
  float blendInComValue = 100;
  float blendOutComValue = 0;
  float blendInSpeed = 0.12f;
  float blendOutSpeed = 0.3f;
  kk::Ease ease = kk::Ease::OutQuad;
  /// The weights that the press and the reset drive.
  float blendShapeWeight = 0;
  float blendShapeWeightOut = 0;

  /// Pushes the dimple in, from wherever it stands.
  void BlendInn();
  /// Lets it spring back out.
  void BlendOut();

 private:
  float Weight() const;
  void SetWeight(float weight);
};

/// Pops the dimples of one side of the flipping pop-it under a held finger.
class Clickdimple1 final : public Component {
 public:
  int TotalPopits = 0;
  int popitCounter = 0;

  /// Raised when every dimple of the side has been popped.
  Event<> sideCompleted;

 private:
  // A side that comes back into play comes back fresh.
  void OnEnable() override { popitCounter = 0; }
  void OnPhysicsStep() override;
};

/// Plays the pop sounds in turn, so that quick pops overlap instead of cutting each other off.
class SoundManagerNew final : public Component {
 public:
  static inline Ref<SoundManagerNew> Instance;

  std::vector<Ref<Node>> AllSounds;
  int Count = 0;

  void Playsound();

 private:
  void OnCreate() override { shell::RegisterFirst(Instance, *this); }
};

/// Turns the flipping pop-it over when a side is done, and makes the side that comes up fresh again.
class RotatePopit final : public Component {
 public:
  static inline Ref<RotatePopit> Instance;

  Ref<Node> FrontSidePopit;
  Ref<Node> BackSidePopit;
  Vec3 FrontSideRotationValue{0};
  Vec3 FrontSidePositionValue{0};
  Vec3 BackSideRotationValue{0, 180, 0};
  Vec3 BackSidePositionValue{0};
  bool FrontSide = true;
  Ref<AudioSource> Woosh;

  void popitRotate();

 private:
  void OnEnable() override { Instance = this; }
  void TurnTo(Node& fresh, Node& done, Vec3 rotation, Vec3 position);
};

/// Turns a selectable pop-it over, on its button, and lets a press go while a turn runs. Child 0 and child 1
/// are its sides.
class RotationManager final : public Component {
 public:
  static inline Ref<RotationManager> Instance;
  /// How many have recorded their pose, in this run.
  static inline int& record = PerRun(0);

  bool FirstSide = true;
  Ref<AudioSource> Woosh;
  Vec3 pos{0};
  Vec3 rot{0};

  void RotationObj();

 private:
  void OnStart() override;
  void OnEnable() override;
  /// Whether it is in the middle of a turn, or of the turn that shows it.
  bool Turning() const;

  // Only a pose that this one has recorded is put back: a pop-it shown for the first time stays where it was
  // built, whatever the others have recorded.
  bool recorded_ = false;
};

/// Resets the dimples of one side of a selectable pop-it.
class BlendCountCheck final : public Component {
 public:
  int Count = 0;

  void ResetPopit();
  /// Counts pops of this side in the shared counter, round to 0 at `Count`.
  void ResetAll();

 private:
  void OnStart() override;
};

/// Shows one of several pop-its, chosen by a button.
class ManagePopits final : public Component {
 public:
  std::vector<Ref<Node>> Popits;
  /// The dimples of each side of each pop-it.
  std::vector<int> popints;

  /// Raised with the choice, for the buttons that show it.
  Event<int> selected;

  void SelectPopit(int Select);
};

/// Puts a pop-it chosen by a button in place of the one shown.
class PopitController final : public Component {
 public:
  std::vector<Template> Popits;
  Ref<Node> currentPopit;

  /// An index outside `Popits` changes nothing.
  void SpawnPopit(int number);
};

/// Switches a dimple's box collider on or off, and resets it.
void ResetDimple(Node& dimple, bool colliderOn);

}  // namespace kk::pop_its
