/*
 * Hands out reusable texts for labels that last one frame: each DebugLabel call takes the next
 * child of one shared canvas, and the input phase switches them all off and starts counting again.
 */
#include "engine/ui/debug_label.h"

#include <limits>

#include "engine/core/scene.h"
#include "engine/core/system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace kk::ui {
namespace {

/// Keeps a text for each label of a frame, and hides them all as the next begins.
class DebugLabels final : public System {
 public:
  Text& Next() {
    // Also runs again if the reference has become null; the count restarts because it indexes the
    // children of the new canvas.
    if (!canvas_) {
      canvas_ = AddCanvas(scenes::Active(), "Debug Labels", std::numeric_limits<int>::max());
      used_ = 0;
    }
    Node& root = canvas_->node();
    // Equal means that all are taken: with two children, the third label of a frame adds another,
    // which later frames reuse.
    if (used_ == root.childCount()) AddText(root, "Label", "").Overflow();
    return root.child(used_++).Get<Text>()->Hidden(false);
  }

  void Run(Phase phase) override {
    if (phase != Phase::Input || !canvas_) return;
    for (Node& label : canvas_->node().children()) label.SetActive(false);
    used_ = 0;
  }

 private:
  Ref<Canvas> canvas_;
  int used_ = 0;
};

}  // namespace

void DebugLabel(const Rect& rect, std::string text, float fontSize, Color color, Vec2 align) {
  Text& label = Use<DebugLabels>().Next().Size(rect.size()).Anchor(BottomLeft, rect.min);
  label.FontSize(fontSize).Tint(color).Align(align).SetText(std::move(text));
}

}  // namespace kk::ui
