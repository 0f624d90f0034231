#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics/contact.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"

namespace kk::popcorn {

inline constexpr char kBeanTag[] = "Bean";
/// A cob is done when this many kernels have popped.
inline constexpr int kKernelsPerCob = 340;

/// Runs the popcorn toy: the heat circle follows the finger, a cob that has lost all its kernels drops away
/// and a fresh one rises in its place.
class CornManager final : public Component {
 public:
  static inline Ref<CornManager> Instance;

  /// A cob holder, into which a fresh cob is placed; it rises from below the screen.
  Template MainCornprefab;
  Ref<Node> MainCorn;
  /// The cob inside `MainCorn`, with its kernels.
  Ref<Node> EmptyCorn;
  Template EmptyCornPrefab;
  /// Unused: a dropped cob falls on its own.
  Ref<Node> EmptyCornParent;
  /// The puff of one popped kernel.
  Template PopCornParticles;
  /// Kernels popped on this cob.
  int hitcouter = 0;
  Ref<AudioSource> Sound;
  bool prefabspawn = false;
  /// Cobs finished in this visit.
  int mainCounter = 0;
  bool active = true;
  Ref<ui::Text> MainCounterText;
  std::vector<AudioClip> cornSounds;
  /// The heat circle, which carries CornPatchDestroy.
  Ref<Node> Circle;
  /// The toy's own 3-2-1 panel and its number, for ShowAd below.
  Ref<Node> loadingAdGameObject;
  Ref<ui::Text> loadingAdTimerGameObject;
  bool _checkAdImpressionCollected = false;

  /// Finished cobs of this run, which pace the ads: the 2nd, then every 3rd.
  static inline int& completion = PerRun(1);

  /// Ends a dropped cob and makes room for the next, a second later.
  void DestroyObjs();
  /// A countdown of the toy's own before an interstitial. Nothing in the toy calls it.
  void ShowAd();

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;
  void FinishCob();
  void SpawnCob();
  Routine ShowAdWithTimer();

  Ref<Camera> camera_;
  bool countingDown_ = false;
};

/// On the heat circle: each kernel it comes to pops.
class CornPatchDestroy final : public Component, public ContactListener {
 private:
  void OnTriggerEnter(const Contact& other) override;
};

}  // namespace kk::popcorn
