#pragma once

#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"

namespace kk::shell {

/// Makes a sprite in the world a button that follows the one finger that pressed it. It works in real time.
class SpriteButton final : public Component {
 public:
  /// If empty: the nearest camera at or above the button, or else the main one.
  Ref<Camera> viewCamera;
  Sprite buttonDownSprite, buttonUpSprite, buttonPressedSprite;
  AudioClip buttonDownSound, buttonUpSound, buttonPressedSound;
  float targetScale = 1.1f;
  Seconds scaleTime = 0.05s;
  Seconds pressedWaitTime = 0.3s;

  /// Raised once when a press begins and once when it completes, with the item numbers.
  Event<int> ActionDown, ActionUp;
  int itemNumberDown = 0;
  int itemNumber = 0;

  /// Down and up are also raised when the finger slides on and off; auto-fire on every frame that it is on.
  Event<SpriteButton&> ButtonDownEvent, ButtonAutoFireEvent, ButtonUpEvent, ButtonPressedEvent;

  void PlaySound(const AudioClip& clip);

 private:
  void OnEnable() override { buttonDown_ = false; }
  void OnStart() override;
  void OnFrame() override;

  Routine HandlePress(int finger);
  Routine ScaleBetween(float from, float to);
  bool IsOver(Vec2 point) const;
  bool IsInFrontAt(Vec2 point) const;
  void Show(const Sprite& sprite);

  bool buttonDown_ = false;
  Vec3 defaultScale_{1};
};

}  // namespace kk::shell
