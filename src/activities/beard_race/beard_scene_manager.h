#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/render/sprite.h"

namespace kk::beard_race {

/// A race against the clock: after the start, every tap brings the beard a step further down, and the tap
/// after it is all the way down wins. The clock counts down one digit picture a second and then judges the
/// round: a celebration, or the lost panel.
///
/// It works on the scene's objects "Beard", "Beard-Lines", "Click2", "0 (1)", "dpp" and "PanelLOST".
class BeardSceneManager final : public Component {
 public:
  /// The clock's pictures, shown from the last to the first, one a second: the round lasts as many seconds.
  std::vector<Sprite> Digits;
  /// The beard's height.
  float post = 3.1f;
  bool tapppStart = false;
  bool successs = false;
  /// Taps still move the beard.
  bool tapping = false;

  /// How far a tap brings the beard down.
  static constexpr float kStep = 0.035f;

  /// For the start button.
  void StartX();

 private:
  void OnFrame() override;
  Routine Clock();

  /// The release that pressed Start is the press of a button, not the round's first tap.
  bool startRelease_ = false;
};

}  // namespace kk::beard_race
