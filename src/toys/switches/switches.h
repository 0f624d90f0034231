#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics/contact.h"
#include "engine/physics/pick.h"
#include "engine/render/sprite.h"

namespace kk::switches {

/// A wall light switch drawn as sprites. A finger coming down on one of its halves lights or darkens the
/// room: the half tagged "2" lights it, the half tagged "1" darkens it. Its own collider is the half that is
/// live before the first press; after it, the two areas under `SwitchMain` take over.
class Switch final : public Component {
 public:
  /// The plate lit, the plate dark, the rocker lit, the rocker dark.
  std::vector<Sprite> New;
  int x = 0;  ///< Set by scenes, read by none.
  /// Covers the room: at scale 1 it is night.
  Ref<Node> BgBlack;
  /// The plate. Its child 1 is the rocker; children 3 and 4 the areas that light and darken.
  Ref<Node> SwitchMain;

 private:
  void OnFrame() override;
  void Flip(const Hit& hit);
};

/// A push switch that drops a blob of slime while it is held, and counts its presses.
class Switch1 final : public Component, public PointerListener {
 public:
  /// Pressed, released, then the five stickers that may decorate it.
  std::vector<Sprite> New;
  /// The sticker drawn.
  int x = 0;
  /// What drops; optional, with a source of its own.
  Ref<Node> Slime;
  Ref<Node> One, OneOne, OneTwo;
  /// Takes no colour while the switch is down; optional.
  Ref<Node> Shape1;

 private:
  void OnCreate() override;
  void OnPress() override;
  void OnRelease() override;
  void SetShape1(bool live);
};

/// A colour ball's hold on something it paints while it rests on the switch's pad, "Shape 1 (1)".
class PaintOnPad : public Component, public ContactListener {
 public:
  /// What it paints.
  Ref<Node> MainObject;
  /// The sprites in this ball's colour.
  std::vector<Sprite> Fidgets;

 private:
  void OnTriggerEnter(const Contact& other) override { Touch(other); }
  void OnTriggerStay(const Contact& other) override { Touch(other); }
  void Touch(const Contact& other);
  virtual void Paint() = 0;
};

/// A colour ball that, resting on the switch's pad, gives the switch its colour: `MainObject` holds the
/// Switch1, and `Fidgets` are the switch pressed and released.
class ColorBall final : public PaintOnPad {
  void Paint() override;
};

/// The same ball's hold on the fidget beside the switch: its body and cap take the ball's colour.
/// `MainObject` is the fidget: its first child is the body, and that child's first child the cap.
class ColorFidget final : public PaintOnPad {
  void Paint() override;
};

/// Follows the finger that pressed it, keeping the grip it was taken by.
class FidgetMovement final : public Component, public PointerListener {
 public:
  /// Where the object was on the screen when it was taken, with its depth in z.
  Vec3 screenPoint{0};
  Vec3 offset{0};

 private:
  void OnPress() override;
  void OnDrag() override;
};

/// A ball pen whose button, held down, clicks the refill out and in again, once a tween.
class BallPenHandler final : public Component {
 public:
  /// What the button moves: the refill.
  Ref<Node> PenTransform;
  /// Where the refill is put back: its place when the scene starts.
  Vec3 DefaultPositionPen{0};
  /// Tagged "first" while the next click sends the refill out, "second" while it brings it back.
  Ref<Node> PenButton;
  Ref<AudioSource> PenSound;
  /// A click may start: no tween is running.
  bool click = true;
  int tick = 0;  ///< Set by scenes, read by none.

  /// The ends of the two clicks.
  void Increase();
  void Decrease();

 private:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace kk::switches
