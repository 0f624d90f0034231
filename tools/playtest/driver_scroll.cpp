#include "engine/ui/scroll_view.h"
#include "playtest/driver.h"

namespace kk::playtest {
namespace {

constexpr int kScrollFinger = -2;
// Shorter movements do not start a scroll, and would be a tap on whatever lies under the finger.
constexpr float kShortestDrag = 60;
constexpr int kMostDrags = 100;

}  // namespace

void Driver::ScrollTo(std::string_view nameOrPath) {
  const Ref<Node> item = Find(nameOrPath);
  const Ref<ui::ScrollView> list = item->GetInParents<ui::ScrollView>();
  if (!list) throw Error(fmt::format("\"{}\" is not in a scroll view", nameOrPath));

  for (int drags = 0; drags < kMostDrags; ++drags) {
    const Rect view = ScreenRectOf(list->node());
    const Rect content = ScreenRectOf(list->content().node());
    const Vec2 toMiddle = view.center() - ScreenRectOf(*item).center();
    const Vec2 toEnds =
        glm::clamp(toMiddle, glm::min(view.max - content.max, 0.f), glm::max(view.min - content.min, 0.f));
    const Vec2 drag = glm::clamp(toEnds, -0.7f * view.size(), 0.7f * view.size());
    if (glm::length(drag) < kShortestDrag) return;

    Down(kScrollFinger, view.center() - drag / 2.f);
    Slide(kScrollFinger, view.center() + drag / 2.f, 0.2s);
    Wait(0.4s);  // At rest before it lifts, so that the list does not glide on.
    Up(kScrollFinger);
  }
  throw Error(fmt::format("dragging does not bring \"{}\" into view", nameOrPath));
}

}  // namespace kk::playtest
