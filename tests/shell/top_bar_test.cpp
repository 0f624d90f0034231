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

}  // namespace
}  // namespace kk::shell
