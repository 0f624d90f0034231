#pragma once

#include "engine/core.h"
#include "engine/ui/slider.h"

namespace kk::blocks {

/// The countdown of the timed modes: a tenth of a second off every tenth of a second while it runs, shown
/// as a bar that empties. At none, the game ends.
class BlockPuzzleTimer final : public Component {
 public:
  int MaxTimeCounter = 60;
  float timeRemaining = 60;
  Ref<ui::Slider> imageProgress;

  void PauseTimer();
  void ResumeTimer();
  bool running() const;
  /// Shows the time left; at none, the game ends.
  void SetTimeSlider(float timeRemaining);
  /// Time gained, kept within the full time: five seconds a cleared line, half a minute a rescue.
  void AddSeconds(float secondsToAdd);
  /// The whole seconds left.
  int GetRemainingTime() const { return static_cast<int>(timeRemaining); }
  /// A new game's time, or a restored one's; an end at none comes with the next tick.
  void SetTime(int timeSeconds);

 private:
  void OnAttach() override { imageProgress = node().Get<ui::Slider>(); }
  void ElapseTimer();
  void ShowTime();
};

}  // namespace kk::blocks
