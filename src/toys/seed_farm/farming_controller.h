#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics/contact.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"

namespace kk::seed_farm {

inline constexpr char kGroundTag[] = "ground";
inline constexpr char kCutTag[] = "Cut";
inline constexpr char kToolTag[] = "Player";
/// The part of a tool that must lie over the field for the tool to work.
inline constexpr char kToolTipTag[] = "first";
/// Seed spots of a field: all of them are sown, and all are cut.
inline constexpr int kSpotsPerField = 70;
inline constexpr int kPlantsPerBasket = 5;
inline constexpr int kBaskets = kSpotsPerField / kPlantsPerBasket;

/// Runs the farm's stages: the seed is chosen, the circle sows, the watering can and then the cutter are
/// brought in by their pulsing buttons, and a finished farm celebrates and starts again.
class FarmingController final : public Component {
 public:
  static inline Ref<FarmingController> Instance;

  /// One field per kind of seed; each child of a field is a seed spot.
  std::vector<Template> Seeds;
  Ref<Node> SeedsParent;
  /// The panel of seeds to choose from.
  Ref<ui::Box> SeedsSelection;
  Ref<ui::Button> WaterBucketIcon;
  Ref<ui::Button> CutterIcon;
  Ref<Node> currentSeed;
  Ref<Node> WaterBucket;
  float delayCount = 0;
  bool WaterActivated = false;
  bool CutterActivated = false;
  /// The can and the cutter as the finger last took them; empty until then.
  Ref<Node> waterObj;
  Ref<Node> CutterObj;
  /// Where each tool does its work: the stream's foot and the blade.
  Ref<Node> WaterCollider;
  Ref<Node> CutterCollider;
  int CurrentSeedSpawnNum = 0;
  Ref<Node> Cutter;
  Ref<Node> FadePanel;
  Ref<Node> EndParticles;
  /// The stream, with the sound of its splashing.
  Ref<Node> ShowerParticles;
  /// Made once for every plant cut, and gone when it has sounded.
  Template SeedInitiateSound;
  int SeedSpawnCount = 0;
  float PitchIncrease = 0.1f;
  float pitchvalue = 1;
  Ref<AudioSource> EndSound;
  Ref<AudioSource> ButtonClick;
  /// A tool is over the field.
  bool soundActive = false;
  /// The farm is done; the next frame begins the wait for a fresh one.
  bool end = false;
  bool startingSeeding = false;
  /// The sowing circle.
  Ref<Node> Circle;
  /// The hand that shows what to do while a stage waits for the player.
  Ref<Node> InifiteAnim;

  // The buttons.
  void SeedsActivation(int SeedsNum);
  void WaterActivation();
  void CutterActivation();

  /// Every spot is sown: the water button asks to be pressed.
  void WaterButtonActive();
  void ShowerParticlesActivation();
  void ShowerParticlesDeActivation();
  /// The can and the cutter have arrived.
  void WaterActive();
  void CutterActive();

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void PointWater();
  void PointCutter();

  Ref<Camera> camera_;
  /// The finger has the can or the cutter, since it took it and until it lifts.
  bool holding_ = false;
};

/// On the sowing circle: each bare spot it comes to is sown.
class seedFirstGrow final : public Component, public ContactListener {
 public:
  Ref<AudioSource> seedfirstSound;
  /// Spots sown since the last watering began.
  int counter = 0;

 private:
  void OnTriggerEnter(const Contact& other) override;
};

/// On the working end of the can and of the cutter: a sown spot under the stream grows its plant, and a plant
/// under the blade jumps into the current basket.
class SeedGrow final : public Component, public ContactListener {
 public:
  static inline Ref<SeedGrow> Instance;

  /// Spots watered while watering; plants in the current basket while cutting.
  int Counter = 0;
  std::vector<Ref<Node>> SeedDescale;
  std::vector<Ref<Node>> SeedJumpList;
  std::vector<Ref<Node>> SeedJumpTransforms;
  /// The grown plant, and what it gives, for each kind of seed.
  std::vector<Sprite> Crop;
  std::vector<Sprite> MainCrop;
  /// How many spots of each kind must be watered.
  std::vector<int> CropItems;
  int EndCounter = 0;
  int CropNum = 0;
  Ref<Node> WaterBucket;
  /// The basket being filled.
  int i = 0;

  void SpriteAppear();
  void SeedDisappear();
  void WateringDone();
  void CheckEnd();

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnTriggerEnter(const Contact& other) override;
  void Water(Node& spot);
  void Cut(Node& spot);
};

/// On the field: tells whether a tool's tip is over it.
class TriggerActive final : public Component, public ContactListener {
 private:
  void OnTriggerStay(const Contact& other) override;
  void OnTriggerExit(const Contact& other) override;
};

}  // namespace kk::seed_farm
