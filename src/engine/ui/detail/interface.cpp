#include "engine/ui/detail/interface.h"

#include <algorithm>
#include <utility>

#include "engine/core/work.h"
#include "engine/input/capture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace kk::ui {
namespace {

// Sizes travel one nested layout a pass. The limit only stops layouts that depend on each other.
constexpr int kMaxLayoutPasses = 12;

}  // namespace

void Interface::Add(Canvas& canvas) { canvases_.emplace_back(canvas); }

void Interface::Add(Layout& layout) { layouts_.emplace_back(layout); }

std::vector<Canvas*> Interface::CanvasesFromTop() const {
  std::vector<Canvas*> shown;
  for (const Ref<Canvas>& canvas : canvases_) {
    if (canvas && canvas->shown()) shown.push_back(canvas.get());
  }
  std::ranges::sort(shown, [](const Canvas* a, const Canvas* b) { return b->LiesUnder(*a); });
  return shown;
}

void Interface::LayOut() {
  std::erase(canvases_, nullptr);
  std::erase(layouts_, nullptr);
  for (const Ref<Canvas>& canvas : canvases_) canvas->Fit();
  bool changed = true;
  for (int pass = 0; changed && pass < kMaxLayoutPasses; ++pass) {
    changed = false;
    for (size_t i = layouts_.size(); i-- > 0;) {  // The newest first, which is mostly the innermost.
      Layout& layout = *layouts_[i];
      ++detail::workTally.layoutsAsked;
      if (layout.enabled() && layout.node().active()) changed |= layout.Refresh();
    }
  }
}

void Interface::FollowFingers() {
  if (std::exchange(cancelTouches, false)) {
    // Whatever they tell may ask for another cancel: that one waits for the next frame.
    for (Finger& finger : std::exchange(fingers_, {})) finger.Cancel();
  }
  const std::span<const Touch> touches = input::RawTouches();
  for (const Touch& touch : touches) {
    if (touch.began() && inputBlocks == 0) fingers_.emplace_back(touch);
    const auto finger = std::ranges::find(fingers_, touch.id, &Finger::id);
    if (finger == fingers_.end()) continue;
    if (inputBlocks > 0) {
      finger->Cancel();
    } else {
      finger->Follow(touch);
      if (!touch.lifted()) continue;
    }
    fingers_.erase(finger);
  }
}

void Interface::Run(Phase phase) {
  if (phase == Phase::Interface) FollowFingers();
  if (phase == Phase::Layout) LayOut();
}

}  // namespace kk::ui
