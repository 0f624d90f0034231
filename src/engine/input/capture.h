#pragma once

#include <span>

#include "engine/core/component.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace kk {

/// While enabled, takes all input away from the game, as a full-screen ad must. From the next frame
/// on, the game's fingers are canceled and `input::` reports no touches and no keys; only interface
/// elements under this node still answer. A finger or key that went down meanwhile stays hidden
/// until it lifts. Of several captures, the one enabled last holds.
///
///   adCanvas.With<InputCapture>();
class InputCapture final : public Component {
 private:
  void OnEnable() override;
  void OnDisable() override;
};

namespace input {

/// Whether any InputCapture is enabled.
bool Captured();
/// False if an InputCapture is enabled and `node` is not under it.
bool Reaches(const Node& node);

/// Input as it is before any capture: for the capturer, and for code that checks Reaches itself.
std::span<const Touch> RawTouches();
bool RawKeyDown(Key key);

}  // namespace input
}  // namespace kk
