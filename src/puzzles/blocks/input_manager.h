#pragma once

#include "engine/ui/pointer.h"
#include "puzzles/blocks/singleton.h"

namespace kk::blocks {

/// The gate every button of the game goes through: an accepted press shuts the whole interface to new
/// touches for a moment, so that a second press, or a shape picked up at once, does nothing.
class InputManager final : public Singleton<InputManager> {
 public:
  static inline bool& isTouchAvailable = PerRun(true);
  /// Raised in each frame the device's back key goes down. The app's own back key still leaves the game.
  static inline auto& OnBackButtonPressedEvent = PerRun<Event<>>();
  /// Enabled while the gate is shut.
  Ref<ui::InputBlock> eventSystem;

  /// Whether a press may act now; if so and `disableOnAvailable`, shuts the gate for `delay` seconds.
  bool canInput(float delay = 0.25f, bool disableOnAvailable = true);
  void DisableTouch();
  void DisableTouchForDelay(float delay);
  void EnableTouch();

 private:
  void OnCreate() override;
  void OnFrame() override;
  Routine EnbaleTouchAfterDelay(float delay);
};

/// Through the gate, as the game's buttons are.
inline bool canInput() { return InputManager::Instance().canInput(0.25f, true); }

}  // namespace kk::blocks
