#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/persistence.h"

namespace kk::hydraulic_press {

/// What one object under the press is like. The object placed since the scene loaded is the one read.
class HydraulicObjectController final : public Component {
 public:
  static inline Ref<HydraulicObjectController> Instance;

  /// The force, in hundreds of kilograms, at which it gives way.
  float Clicks = 1;
  /// How far the press comes down before it starts pressing.
  float PressMoveDownValue = -2;
  /// The part that is pressed is the first child, as on a plate.
  bool isSequezeable = false;
  Template Particles;
  /// Unused, like the squeeze below: the press stops where the object breaks.
  float PressMoveFurther = 0;
  float ObjectSequezeAmount = 0;

 private:
  void OnCreate() override { shell::RegisterFirst(Instance, *this); }
};

/// Brings an object under the press; a held finger drives the press down and the force up until it breaks.
class HydraulicPressController final : public Component {
 public:
  /// The press, with its pressing animation, "Pressing".
  Ref<Node> hydraulicPress;
  std::vector<Template> Items;
  bool firstClick = false;
  bool WeightingBool = false;
  /// Unused: the gauge reads `pressingForce` alone.
  float weightingTransformValue = 0, finalCount = 0, counter = 0, weightTemp = 0, weight = 0;
  /// The object under the press, or the part of it that is pressed.
  Ref<Node> CurrentObject;
  float WeightImageValue = 0.2f;
  float loadValue = 0;
  Ref<ui::Text> WeightText;
  Ref<ui::Image> WeightImage;
  Ref<AudioSource> StartSound;
  Ref<AudioSource> PressureSound;
  Ref<AudioSource> EndSound;
  float pressingForce = 0;
  float pressingForceOffset = 0.01f;
  /// Objects finished in this run, counting to three.
  static inline int& ObjectCount = PerRun(0);

  void FirstClickActivation() { firstClick = true; }
  void WeightingCircleAnimation();

 private:
  void OnStart() override;
  void OnFrame() override;

  void BeginPressing();
  void AddForce();
  void Break();
  void Lift();
  void Finish();
  void SlideOut();
  void Reload() { scenes::Reload(); }

  /// The finger now down landed on the top bar or another part of the interface.
  bool onInterface_ = false;
};

/// The ram between the cylinder and the plate: a steel rod stretched to fill the gap, however far the plate
/// goes.
class PressRod final : public Component {
 public:
  /// The plate's top, which the rod follows.
  Ref<Node> plateTop;
  /// The height of the cylinder's mouth.
  float top = 0;

 private:
  void OnLateFrame() override;
};

}  // namespace kk::hydraulic_press
