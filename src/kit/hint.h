#pragma once

#include <string>

#include "engine/ui/ui.h"

namespace kk::kit {

/// The one short line under the top bar that tells a new player what to touch. It goes at the first touch
/// anywhere, so that it never stands over play.
///
///   kit::AddHint(frame.hud, "Tap a nail to drive it in");
class Hint final : public Component {
 public:
  Ref<ui::Text> text;

  /// Says its line again, or something new such as what to touch next, until the next touch.
  void Show();
  void Show(std::string line);

 private:
  void OnFrame() override;
};

/// The hint's text is its node's "Touch Hint"; its place is the top of `hud`, the game's room below the top
/// bar. Whatever else a scene puts at the top of its room goes at least kBelowHint below the room's top.
Hint& AddHint(ui::NodeArg hud, std::string line);

/// How far below the top of the room the hint ends, with a little air: it starts in the top bar's margin,
/// below the bar's buttons.
inline constexpr float kBelowHint = 40;

}  // namespace kk::kit
