#pragma once

#include <optional>
#include <vector>

#include "engine/core.h"
#include "engine/core/template.h"
#include "engine/physics/contact.h"
#include "engine/physics/pick.h"
#include "engine/render/material.h"

/// The small parts that stand round the soft bodies: a colour picker, a swipe that turns a body, a drag that
/// scrolls the view, a swipe logger, a trigger that nudges tagged pieces, and a tube that drops characters.
namespace kk::squishy {

/// Paints the ball's material in one of its colours, from the colour buttons.
class SquishBallController final : public Component {
 public:
  std::vector<Color> ballColors;
  Material BallMaterial;

  void ColorChange(int colorNumber);
};

/// Turns `cube` about its own up axis under one finger that moves across the lower part of the screen.
class CubeSwipeSquishy final : public Component {
 public:
  Ref<Node> cube;
  /// Screen pixels from the bottom: a finger above this line turns nothing.
  static constexpr float kSwipeLine = 650;

 private:
  void OnFrame() override;
};

/// Scrolls its node up and down with a vertical drag of the pointer, between `XtendPannelLength` below and a
/// fixed height above.
class DragCamera final : public Component {
 public:
  /// The highest the node may stand.
  static constexpr float kTop = -0.2652569f;
  float dragSpeed = 40;
  Vec3 oldPosition{0};
  float XtendPannelLength = 0;
  static inline Ref<DragCamera>& Instancne = PerRun<Ref<DragCamera>>();

 private:
  void OnStart() override;
  void OnFrame() override;
};

/// Notes which way the last swipe went, in the log and in `A`. Its other fields are read by nothing.
class SwipingSystemSquishy final : public Component {
 public:
  Vec2 firstPressPos{0}, secondPressPos{0}, currentSwip{0};
  bool upValue = false, downValue = false;
  float A = 0;
  float Current = 0, CurrentA = 0, B = 0;
  std::vector<Ref<Node>> Btn;
  Ref<Node> cube;

  void setFalse();
  void Swipe() {}

 private:
  void OnFrame() override;
};

/// A trigger that sinks pieces tagged "Tag1" and lifts those tagged "Tag2" a little every physics step while
/// they stay inside, keeping them in the plane of the tube.
class CollisionCheck final : public Component, public ContactListener {
 private:
  void OnTriggerStay(const Contact& other) override;
};

/// A tube that drops a copy of a random character when tapped, at most one every 1.2 s.
class SquishyTubeScene final : public Component, public PointerListener {
 public:
  static constexpr Vec2 kGravity{0, -15.81f};
  static constexpr Vec3 kDropPoint{0.52f, 8.36f, 0};
  std::vector<Template> Charcter;
  bool one = false;

  void One() { one = false; }

 private:
  void OnStart() override;
  void OnDisable() override;
  void OnPress() override;

  /// The gravity found at the start, put back when the tube goes.
  std::optional<Vec2> foundGravity_;
};

}  // namespace kk::squishy
