#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "shell/shell_test.h"

namespace kk::shell {
namespace {

using TopBarTest = ShellTest;

// However long, a title keeps to one line between the buttons: it shrinks rather than breaks.
TEST_F(TopBarTest, ATitleKeepsToOneLineBetweenTheButtons) {
  constexpr float kOneLine = 1.5f * 58;  // The title's full size, and a line's spacing to spare.
  for (const std::string title :
       {"Snow Jar", "Two-Faced Pop It", "Squishy Friends", "A Title Far Too Long For Its Bar"}) {
    Open("Toy", [title](Scene& toy) { AddToyFrame(toy, {.replay = true, .title = title}); });
    Node& node = Find("Top Bar/Title");
    EXPECT_EQ(TextOf("Top Bar/Title"), title);
    const Rect written = node.Get<ui::Text>()->writtenRect();
    EXPECT_LT(written.height(), kOneLine) << title << " is broken into lines";
    const Rect onScreen = Rect::FromCenter(ScreenRectOf(node).center() + written.center(), written.size());
    for (const char* button : {"Top Bar/Replay", "Top Bar/Sound"})
      EXPECT_TRUE(ScreenRectOf(Find(button)).Intersection(onScreen).IsEmpty())
          << title << " runs onto " << button;
  }
}

// A toy that stands on the foot of the screen keeps it there on a tall phone, however wide its view: the
// camera rises by half of what the taller screen shows more, in the toy's own units.
TEST(ToyFrameTest, AWideViewFromTheBottomKeepsItsFootOnEveryShape) {
  constexpr float kViewWidth = 2 * screen::kWidth / screen::kPixelsPerUnit;
  constexpr float kFoot = -screen::kMinHeight / 2 / screen::kPixelsPerUnit * 2;
  for (const IVec2 size : {IVec2(540, 960), IVec2(540, 1200)}) {
    playtest::Driver phone({.size = size});
    phone.Open("Toy", [](Scene& toy) { AddToyFrame(toy, {.fromTheBottom = true, .viewWidth = kViewWidth}); });
    phone.Step(2);
    EXPECT_NEAR(Camera::Main()->WorldToScreen(Vec3(0, kFoot, 0)).y, 0, 1) << size.y;
  }
}

}  // namespace
}  // namespace kk::shell
