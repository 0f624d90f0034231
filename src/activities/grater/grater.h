#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/render/sprite.h"
#include "shell/behaviours/drags.h"
#include "shell/behaviours/toy_pieces.h"

/// The grater: pick a vegetable, rub it to and fro over the teeth, and watch the gratings pile up.
namespace kk::grater {

/// The pictures of a vegetable as it wears away: three stages and what is left at the end.
using shell::Sprites;

/// What the grater's parts share: the sounds, and the basket of waiting vegetables.
class GameManagerGrater final : public Component {
 public:
  static inline Ref<GameManagerGrater> instance;

  /// Sounds as a vegetable is picked and as one is finished.
  Ref<Node> Cl;
  /// The waiting vegetables, which cannot be taken while one is grated.
  Ref<Node> bucket;
  Ref<Node> Red, Red1;
  /// The grating sound.
  Ref<Node> CR;
  /// Vegetables finished in this visit.
  int count = 0;

  void PlayPick() const;
  /// Switches the 3D boxes of the waiting vegetables on or off.
  void LockBucket(bool locked) const;

 private:
  void OnCreate() override;
};

/// A vegetable waiting to be picked: the first press readies it for grating, once.
class GraterCut final : public Component, public PointerListener {
  void OnPress() override;
};

/// Rubs a picked vegetable over the grater. Each drag event grates a little, once the finger has moved.
class Drag2 final : public shell::OffsetDrag {
 public:
  /// The vegetable's name, taken at the press: its falling gratings are `Name + "11"`, its pile `Name + "2"`.
  std::string Name;
  /// How far it is grated; a whole vegetable is a little over 3.4.
  float x = 0;
  /// The finger has moved in this drag.
  bool moving = false;

 private:
  void OnCreate() override;
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;

  void UsedUp();
  void Gratings(bool on) const;
  void SetPile(float scale) const;
};

/// Brings the next vegetable onto the grater, and now and then an ad first.
class GraterNewController final : public Component {
 public:
  static inline Ref<GraterNewController> Instantce;
  /// Vegetables made since the last ad, for the whole run.
  static inline int& vegetableCount = PerRun(0);

  std::vector<Template> MainObj;
  Ref<Node> InstantiatedObj;

  void InstantiateObjects();

 private:
  void OnCreate() override;
  void OnStart() override { InstantiateObjects(); }
};

/// Slides the callout in once the basket is empty and its two markers have faded.
class GraterScene final : public Component {
 public:
  bool one = false;

 private:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace kk::grater
