#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/input/touch.h"
#include "engine/physics/pick.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

// Knobs and rollers that a drag turns, rotators that turn by themselves, and colour changers.
namespace kk::shell {

/// A knob turned by a sideways drag that began on it, with its sound running while it is held.
class DragKnob : public Component, public PointerListener {
 public:
  bool isRotating = false;
  float rotate_speed = 30;
  /// Turned by the drag up and down instead, for a roller whose axis lies across the screen: a sideways
  /// drag would spin it while the finger slid over it.
  bool upright = false;

 protected:
  /// `degrees` this frame, from the drag.
  virtual void Turn(float degrees) = 0;

 private:
  void OnDrag() override;
  void OnRelease() override;
};

/// Turns about world x, and two more parts with it: one about world z, one the other way about x.
class rotate_object2 final : public DragKnob {
 public:
  Ref<Node> Second;
  Ref<Node> Third;

 private:
  void Turn(float degrees) override;
};

/// A roller about world x.
class rotate_object3 final : public DragKnob {
 public:
  rotate_object3() { rotate_speed = 3; }

 private:
  void Turn(float degrees) override { node().Rotate({degrees, 0, 0}, Space::World); }
};

/// A dial about its own y, with a pulse at every frame of the drag.
class rotate_object4 final : public DragKnob {
 public:
  rotate_object4() { rotate_speed = 3; }

 private:
  void Turn(float degrees) override;
};

/// A wheel about its own x, the other way, with a pulse at every frame of the drag.
class rotate_object5 final : public DragKnob {
 private:
  void Turn(float degrees) override;
};

/// Turns its node about the world's up as the first finger slides sideways.
class RotateAroundAxis final : public Component {
 public:
  Touch touch;
  Vec2 touchPosition{0};
  Quat rotationY = kNoRotation;
  /// Degrees for each pixel.
  float rotateSpeedModifier = 0.1f;

 private:
  void OnFrame() override;
};

/// Turns slowly about its own y, 20 degrees a second.
class rotatecamera final : public Component {
  void OnFrame() override;
};

class Spin final : public Component {
 public:
  Vec3 axis = kUp;
  /// Degrees a second.
  float speed = 1;

 private:
  void OnFrame() override;
};

class Rotator final : public Component {
 public:
  /// Degrees a second about x, y and z.
  Vec3 rotationSpeed{0};

 private:
  void OnFrame() override;
};

/// Gives its sprites one colour, drawn at random, as the scene starts.
class ColorChangePello final : public Component {
 public:
  std::vector<Ref<SpriteRenderer>> Objects;
  std::vector<Color> Colrs;

 private:
  void OnStart() override;
};

/// The same for a material's "_Color".
class ColorChangePelloMat final : public Component {
 public:
  Material Objects;
  std::vector<Color> Colrs;

 private:
  void OnStart() override;
};

/// Gives a material a colour drawn at random: its main colour, or its "_Color" in the second form.
class RandomMaterialColor : public Component {
 public:
  Material Mat;
  std::vector<Color> TextureNumber;
  int X = 0;

 protected:
  explicit RandomMaterialColor(bool named) : named_(named) {}

 private:
  void OnStart() override;
  bool named_;
};

class MaterialChanges final : public RandomMaterialColor {
 public:
  MaterialChanges() : RandomMaterialColor(false) {}
};

class MaterialChanges1 final : public RandomMaterialColor {
 public:
  MaterialChanges1() : RandomMaterialColor(true) {}
};

/// A palette that scrolls into view, and paints a material in the colour of the swatch chosen.
class ColorChangeScript final : public Component {
 public:
  Material ChaningObject;

  /// Paints in the colour of `swatch`, the button that was clicked.
  void ClickColor(const Node& swatch);

 private:
  void OnStart() override;
  void OnDisable() override { StopRoutines(); }
  Routine ScrollIn();
};

}  // namespace kk::shell
