#pragma once

#include "engine/core.h"
#include "engine/ui/slider.h"

namespace kk::blocks {

/// The countdown of the timed modes: a tenth of a second off every tenth of a second while it runs, shown
/// as a bar that empties. The time itself is the rules'; this runs it and shows it.
class BlockPuzzleTimer final : public Component {
 public:
  int MaxTimeCounter = 60;
  Ref<ui::Slider> imageProgress;

  void PauseTimer();
  void ResumeTimer();
  bool running() const;
  /// Shows the time left; at none, the game ends.
  void SetTimeSlider(float timeRemaining);

 private:
  void OnAttach() override { imageProgress = node().Get<ui::Slider>(); }
  void ElapseTimer();
};

}  // namespace kk::blocks
