/*
 * Tells listeners when the renderers on their node come into view or leave it. In the output phase
 * each registered listener's present state is compared with its stored one, and it is called only
 * on a change. Constructing a listener brings the system into use.
 */
#include "engine/render/visibility.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace kk {
namespace {

bool AnyVisible(const Node& node) {
  return std::ranges::any_of(node.components(), [](const auto& component) {
    const auto* renderer = dynamic_cast<const Renderer*>(component.get());
    return renderer && renderer->visible();
  });
}

}  // namespace

class VisibilityWatch final : public System {
 public:
  void Run(Phase phase) override {
    if (phase == Phase::Output) Use<render::Registry<VisibilityListener>>().ForEach(Check);
  }

 private:
  static void Check(VisibilityListener& listener) {
    const auto* component = dynamic_cast<const Component*>(&listener);
    // The stored state stays as it was, so a lasting change is reported once the component runs
    // again.
    if (!component || !component->running()) return;
    const bool visible = AnyVisible(component->node());
    // Stored before the callback, after which the listener is not touched again.
    if (std::exchange(listener.wasVisible_, visible) == visible) return;
    if (visible) {
      Guard("OnBecameVisible", component, [&] { listener.OnBecameVisible(); });
    } else {
      Guard("OnBecameInvisible", component, [&] { listener.OnBecameInvisible(); });
    }
  }
};

VisibilityListener::VisibilityListener() { Use<VisibilityWatch>(); }

}  // namespace kk
