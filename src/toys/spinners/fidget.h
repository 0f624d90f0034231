#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/physics/pick.h"
#include "engine/physics2d/body.h"
#include "engine/render/sprite_renderer.h"

/// The fidget spinner: swiped into a spin, braked by a tap, in a plain or a neon version.
namespace kk::spinners {

/// Spins the spinner in use. A swipe anywhere, off the interface, sets it turning the way the finger went;
/// a tap without movement brakes it almost to a stop. The whirr of its bearing is as loud as it was turning
/// when the finger came down.
class FidgetScript final : public Component {
 public:
  Ref<Node> obj;
  Ref<AudioSource> fidgetAS;
  Ref<Body2D> rb;
  /// The plain spinner's skins: the colours its body can take.
  std::vector<Color> FidgetSprites;
  int Count = 0;
  float TorqueVal = 0;
  float speed = 0;
  Quat pos{1, 0, 0, 0};
  Ref<Body2D> rigidbody;
  /// How fast the spinner turned, in degrees a second, at the last press.
  float vel = 0;
  Vec2 startPosition{0};
  Vec2 endPosition{0};
  Ref<Node> NeonFidget;
  Ref<Node> SimpleFidget;
  Ref<SpriteRenderer> BG;
  Sprite SimpleBg;
  Sprite NeonBg;
  bool NeonSwitch = true;
  Ref<Node> ColorPicker;

  /// A skin drawn at random from `FidgetSprites`.
  void CHangeFidgetButton();
  void SwitchToNeon();

 private:
  void OnFrame() override;
  /// False for a press on the held bearing, which counts for nothing.
  bool Press();
  void Release();
  static Vec2 FingerPosition();
};

/// Notes which way a finger went over the spinner.
class FidgetRotate final : public Component, public PointerListener {
 public:
  Vec2 mousePosition{0};

 private:
  void OnPress() override;
  void OnRelease() override;
};

}  // namespace kk::spinners
