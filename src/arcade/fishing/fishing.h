#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/core/per_run.h"
#include "engine/gesture/selectable.h"
#include "engine/physics/contact.h"
#include "engine/physics/pick.h"
#include "engine/physics2d/collider.h"
#include "engine/tween/preset.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

/// The fishing game: fish of several kinds swim across the water, and the player drags a hook onto the kind
/// that the level wants. Enough of them caught, the level is saved and the scene comes back with the next
/// kind.
namespace kk::fishing {

/// A fish kind as the controller spawns it: its recipe, and the tag that its copies carry. Only the wanted
/// kind is tagged "Fish".
struct FishTemplate {
  Template prefab;
  std::string tag = "Untagged";
};

/// The level: which kind is wanted, the spawning, the count of wanted catches and the completion.
class FishActivityController final : public Component {
 public:
  static inline Ref<FishActivityController> Instance;
  /// The index of the wanted kind; it moves on with every completed level of the run.
  static inline int& fishSpawn = PerRun<int>();

  std::vector<FishTemplate> fishes;
  std::vector<Ref<Node>> fishesSpawnPoints;
  /// The play content, hidden at completion.
  Ref<Node> level;
  Ref<Node> winParticle;
  int numberOfFishesToCapture = 5;
  Ref<ui::Image> fillImage;
  Ref<ui::Text> numberOfFishes;
  Ref<ui::Image> fishCollect;
  /// The picture of each kind, in the order of `fishes`.
  std::vector<Sprite> fishSprites;
  Ref<ui::Text> levelNo;
  int levelFish = 1;
  int currentCapturedFishes = 0;
  FishTemplate correctFish;
  /// The countdown panel that shows an interstitial.
  Ref<Node> panel;
  /// Fish spawned in this level.
  std::int64_t count = 0;

  /// Shows the wanted kind and tags its template alone.
  void RandomFishSelect();
  void FishSpawning();
  void CorrectFishSpawning();
  /// A wanted fish was caught.
  void OnFishCaptured();
  void LevelCompleteFish();

  bool complete() const { return complete_; }

 private:
  void OnCreate() override { Instance = this; }
  void OnStart() override;

  /// One fish of `kind` at a random spawn point, on its way.
  void SpawnFish(const FishTemplate& kind);
  Routine LevelCompleted();

  bool complete_ = false;
};

/// The hook on its line. The finger drags it; released, it eases home. A fish that it touches is caught.
class FishHook final : public Component, public PointerListener, public ContactListener {
 public:
  Ref<Selectable> hookSelectable;
  /// Holds the tween "OUT", which pulls the catch out of the water and lets the hook catch again.
  Ref<TweenPreset> hookTween;
  float lerpSpeed = 1.2f;
  AudioClip hookAudioClip;
  AudioClip inCorrectFish;
  std::vector<AudioClip> fishCapturedAudioClips;
  Ref<AudioSource> audioSource;
  /// Where it rests.
  Vec3 localPosition{0};
  bool hookReturning = false;
  float lerpTime = 0;

  void PlayRandomFishCollectSound();

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnPress() override;
  void OnRelease() override;
  void OnTriggerEnter(const Contact& other) override;
};

/// A fish's way across: two legs to random heights, each of its own speed, then gone.
class FishMovement final : public Component {
 public:
  /// In the spawn point's space.
  std::vector<Vec3> fishRandomPosition;
  /// The seconds of the current leg.
  float fishMovementSpeed = 1;
  Vec3 fishMovementDirection{0};
  bool startMovement = false;
  int fishRandomPositionCounter = 0;

  /// Hooked: it stops swimming and hangs from the hook.
  void OnFishCaptured();
  void GenerateRandomPoints();
  /// Swims the next leg.
  void StartMovement();
  void StartFishMovement();

 private:
  void LegDone();

  Tween leg_;
};

}  // namespace kk::fishing
