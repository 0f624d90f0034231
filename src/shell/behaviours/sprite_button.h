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

  /// What the two messages go to: neither is sent while it is unset or gone.
  Ref<Node> targetObject;
  /// The messages to `targetObject`, sent once when a press begins and once when it completes, with the item
  /// numbers. A handler that takes no number suits an item number of 0, which stands for none.
  Event<int> ActionDown, ActionUp;
  int itemNumberDown = 0;
  int itemNumber = 0;

  /// Down and up are also raised when the finger slides on and off; auto-fire on every frame that it is on.
  Event<SpriteButton&> ButtonDownEvent, ButtonAutoFireEvent, ButtonUpEvent, ButtonPressedEvent;

  /// The picture of the moment: down, up or pressed, once one is given. It starts as the renderer's.
  Sprite sprite;
  /// A press is being followed. Enabling the button clears it.
  bool buttonDown = false;

  void PlaySound(const AudioClip& clip);
  /// Kept for the scenes that call it: the sprites need no numbering.
  void UpdateSpriteIds() {}

 private:
  void OnEnable() override { buttonDown = false; }
  void OnStart() override;
  void OnFrame() override;

  Routine HandlePress(int finger);
  Routine ScaleBetween(float from, float to);
  bool IsOver(Vec2 point) const;
  bool IsInFrontAt(Vec2 point) const;
  void Show(const Sprite& chosen);
  void Send(const Event<int>& message, int item) const;

  Vec3 defaultScale_{1};
};

}  // namespace kk::shell
