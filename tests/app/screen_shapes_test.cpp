// Every scene at the shortest and the tallest phone: its controls on the screen, and its hint line.
#include <set>

#include "engine/ui/ui.h"
#include "support/play_test.h"

namespace kk {
namespace {

/// Half of 1080 x 1920 (9:16) and of 1080 x 2400 (9:20).
constexpr std::array kShapes{IVec2{540, 960}, IVec2{540, 1200}};

/// The scenes that open on something other than play, and so have no hint until a choice is made: the menus,
/// a game's level picker or mode dialog, and the games whose own tutorial says what to do.
const std::set<std::string> kNoHintAtStart{
    "Boot",
    "NewSelectionMenu",
    "Knife Menu",
    "Water Sort Menu",
    "Fruit Merge",
    "Fruit Merge Versus",
    "Game 2",
    "Game 3",
    "HexaPuzzle",
    "Electric Pop It",
    // The older screen of games, its stop on the way back to the menu, and the scene of two activities, which
    // shows neither until the older screen has picked one.
    "FullScreenScrollSnap",
    "LoadingScene",
    "MultiActivityScene",
    // The pack's own start: its splash, gone once its logos have shown, and its scene, which opens on the
    // level map.
    "PackSplash",
    "MainScene",
};

using SceneAndShape = std::tuple<std::string, IVec2>;

std::string TestName(const testing::TestParamInfo<SceneAndShape>& info) {
  const auto& [scene, size] = info.param;
  std::string name = scene + (size.y == kShapes[0].y ? "_9x16" : "_9x20");
  std::ranges::replace_if(
      name, [](unsigned char c) { return !std::isalnum(c) && c != '_'; }, '_');
  return name;
}

struct AtEveryShape : PlayTest, testing::WithParamInterface<SceneAndShape> {
  AtEveryShape() : PlayTest({.size = std::get<1>(GetParam())}) {}

  const std::string& scene() const { return std::get<0>(GetParam()); }

  /// What a text writes, on the screen.
  static Rect WrittenRect(Node& node) {
    const Rect written = node.Get<ui::Text>()->writtenRect();
    return Rect::FromCenter(ScreenRectOf(node).center() + written.center(), written.size());
  }

  /// The controls that a finger could reach now, leaving out the contents of scroll views, which run on past
  /// an edge on purpose.
  static std::vector<Ref<Node>> ShowingControls() {
    std::vector<Ref<Node>> controls;
    scenes::Active().Visit([&](Node& node) {
      if (node.Get<ui::Control>() && !node.GetInParents<ui::ScrollView>() && IsShowing(node))
        controls.emplace_back(node);
    });
    return controls;
  }
};

TEST_P(AtEveryShape, ItsControlsLieWhollyOnTheScreen) {
  Open(scene());
  Wait(2s);
  const Rect screen = Rect{{}, screen::Size()}.Expanded(1);
  for (const Ref<Node>& control : ShowingControls()) {
    const Rect rect = ScreenRectOf(*control);
    EXPECT_TRUE(screen.Contains(rect.min) && screen.Contains(rect.max))
        << control->name() << " runs off the screen: " << rect.min.x << "," << rect.min.y << " to "
        << rect.max.x << "," << rect.max.y;
  }
}

TEST_P(AtEveryShape, NoCaptionRunsOntoAControlBesideIt) {
  Open(scene());
  Wait(2s);
  scenes::Active().Visit([&](Node& node) {
    if (!node.Get<ui::Text>() || node.GetInParents<ui::Control>() || !node.parent() || !IsShowing(node))
      return;
    const Rect written = WrittenRect(node);
    for (Node& sibling : node.parent()->children()) {
      if (!sibling.active() || !sibling.Get<ui::Control>() || !IsShowing(sibling)) continue;
      // Wholly within, it is the control's own face, or covered by it.
      const Rect control = ScreenRectOf(sibling);
      if (control.Contains(written.min) && control.Contains(written.max)) continue;
      EXPECT_TRUE(control.Intersection(written).IsEmpty()) << node.name() << " lies on " << sibling.name();
    }
  });
}

TEST_P(AtEveryShape, ItsHintSaysWhatToTouchUntilTheFirstTouch) {
  if (kNoHintAtStart.contains(scene())) GTEST_SKIP() << "it opens on a choice, not on play";
  Open(scene());
  Wait(1s);  // Some games first settle their board.
  ASSERT_TRUE(IsShowing("Touch Hint")) << "no hint line";
  Node& hint = Find("Touch Hint");
  EXPECT_FALSE(TextOf("Touch Hint").empty());

  // What it writes, on the screen: within it, and clear of everything that takes a finger.
  ASSERT_TRUE(hint.Get<ui::Text>()) << "the hint is not the kit's";
  const Rect onScreen = WrittenRect(hint);
  const Rect screen{{}, screen::Size()};
  EXPECT_TRUE(screen.Contains(onScreen.min) && screen.Contains(onScreen.max));
  for (const Ref<Node>& control : ShowingControls()) {
    EXPECT_TRUE(ScreenRectOf(*control).Intersection(onScreen).IsEmpty())
        << "the hint lies over " << control->name();
  }

  // It takes no touch itself: the finger goes through it to the game, and it goes.
  Tap(onScreen.center());
  Step();
  EXPECT_FALSE(IsShowing("Touch Hint"));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AtEveryShape,
                         testing::Combine(testing::ValuesIn(App::SceneNames()), testing::ValuesIn(kShapes)),
                         TestName);

}  // namespace
}  // namespace kk
