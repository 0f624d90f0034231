#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/storage/store.h"
#include "engine/ui/ui.h"
#include "shell/scene_names.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::puzzle_pack {
namespace {

constexpr char kBar[] = "Bottom Bar/Buttons";

class PackScenePlayTest : public PlayTest {
 protected:
  /// The pack's scene opens on its level map; its back arrow leads to the groups, then to the pack's page.
  void OpenPackScene() {
    Open("MainScene");
    ASSERT_TRUE(WaitUntil([] { return IsShowing("Level Map"); }, 2s));
    Wait(0.5s);  // It pops in.
    for (int back = 0; back < 3 && IsShowing("Level Map"); ++back) {
      Tap("Level Map/Safe Area/Bar/Back");
      Wait(0.4s);
    }
    ASSERT_FALSE(IsShowing("Level Map"));
    ASSERT_TRUE(IsShowing("Pack Bar/Safe Area/Top Bar/Home"));
  }
  void OpenPage(std::string_view button, std::string_view page) {
    Tap(fmt::format("{}/{}/Button", kBar, button));
    Wait(0.6s);
    ASSERT_TRUE(IsShowing(page)) << page;
  }
  static std::string Gems() { return fmt::format("{}", store::GetInt("LocalData_Diamond")); }
};

TEST_F(PackScenePlayTest, TheSplashLeadsToThePacksSceneWhoseBarOpensEachPageAndTheBackKeyClosesIt) {
  Open("PackSplash");
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("Logo"));
  EXPECT_TRUE(IsShowing("Logo 2"));
  WaitForScene("MainScene", 5s);
  OpenPackScene();

  const std::pair<const char*, const char*> pages[] = {{"Skin", "Skins/Safe Area"},
                                                       {"Shop", "Shop/Safe Area"},
                                                       {"Achive", "Achievements/Safe Area"},
                                                       {"Activity", "Sign In/Safe Area"}};
  for (const auto& [button, page] : pages) {
    OpenPage(button, page);
    // The page covers the pack's page and its bar of Home and sound; its own Back stands in.
    EXPECT_FALSE(IsShowing("Pack Bar/Safe Area/Top Bar/Home"));
    Press(Key::Back);
    Wait(0.5s);
    EXPECT_FALSE(IsShowing(page)) << page;
    // A colour-connect level is in progress, so leaving the shop offers a video of 5 gems; the key closes it.
    if (std::string_view(button) == "Shop") {
      EXPECT_EQ(TextOf("Video Confirm Dialog/Card/Value/Amount"), "5");
      Press(Key::Back);
      Wait(0.4s);
      EXPECT_FALSE(IsShowing("Video Confirm Dialog"));
    }
    EXPECT_TRUE(IsShowing("Pack Bar/Safe Area/Top Bar/Home"));
    EXPECT_EQ(scenes::Active().name(), "MainScene");
  }
  // Its Back arrow does the same; the shop's rows slide in as it opens.
  OpenPage("Shop", "Shop/Safe Area");
  EXPECT_TRUE(IsShowing("Shop/Safe Area/Rows/Tasks"));
  Tap("Shop/Safe Area/Rows/Awards/Go");
  Wait(0.6s);
  EXPECT_TRUE(IsShowing("Achievements"));
  EXPECT_FALSE(IsShowing("Shop/Safe Area"));
  Tap("Achievements/Safe Area/Bar/Back");
  Wait(0.3s);
  EXPECT_TRUE(IsShowing("Bottom Bar"));
  // On the pack's own page the back key is the app's again.
  Press(Key::Back);
  WaitForScene(shell::kMenuScene, 5s);
}

TEST_F(PackScenePlayTest, ASkinIsBoughtWithGemsAndADayAndAnAwardAreCollected) {
  store::SetInt("LocalData_Diamond", 150);
  store::SetString("LocalData_SignData", "1,0,0,0,0,0,0");
  store::SetString("LocalData_Achive_2", "2,5,201,-2");
  OpenPackScene();
  EXPECT_TRUE(IsShowing(fmt::format("{}/Achive/Button/Dot", kBar)));
  EXPECT_TRUE(IsShowing(fmt::format("{}/Activity/Button/Dot", kBar)));

  const Color paper = Find("Bottom Bar").Get<ui::Image>()->color();
  OpenPage("Skin", "Skins");
  Tap("Skins/Safe Area/Items/Skin 2");
  WaitFor("Skin Buy");
  Wait(0.5s);  // It pops in.
  Tap("Skin Buy/Card/Answers/Buy");
  Wait(0.4s);
  EXPECT_FALSE(IsShowing("Skin Buy"));
  EXPECT_EQ(Gems(), "50");
  EXPECT_EQ(store::GetInt("LocalData_SkinID"), 2);
  EXPECT_EQ(store::GetString("LocalData_SkinData"), "0,0");
  EXPECT_EQ(Find("Skins/Safe Area/Items/Skin 2/img_status").Get<ui::Image>()->sprite().name(), "status_on");
  // Every backdrop of the pack wears the new skin.
  EXPECT_EQ(Find("Skins/Backdrop").Get<ui::Image>()->sprite().name(), "backdrop_night");
  Press(Key::Back);
  Wait(0.3s);
  EXPECT_EQ(Find("Pack Main/Backdrop").Get<ui::Image>()->sprite().name(), "backdrop_night");
  // And its cards take the night's blue.
  const Color night = Find("Bottom Bar").Get<ui::Image>()->color();
  EXPECT_LT(night.r, paper.r);
  EXPECT_LE(paper.b - night.b, paper.r - night.r);

  OpenPage("Activity", "Sign In");
  // The ready day alone is ringed, and wears the claim's gold where the days to come wear paper.
  const auto face = [](int day) {
    return Find(fmt::format("Sign In/Safe Area/Days/Day {}/button", day)).Get<ui::Image>()->sprite().name();
  };
  EXPECT_TRUE(IsShowing("Sign In/Safe Area/Days/Day 1/Ready"));
  EXPECT_FALSE(IsShowing("Sign In/Safe Area/Days/Day 2/Ready"));
  EXPECT_NE(face(1), face(2));
  Tap("Sign In/Safe Area/Days/Day 1/button");
  Wait(0.3s);
  EXPECT_EQ(Gems(), "55");
  EXPECT_EQ(store::GetString("LocalData_SignData"), "2,0,0,0,0,0,0");
  EXPECT_TRUE(IsShowing("Sign In/Safe Area/Days/Day 1/img_finish"));
  EXPECT_FALSE(IsShowing("Sign In/Safe Area/Days/Day 1/Ready"));
  // A collected day pays no more.
  Tap("Sign In/Safe Area/Days/Day 1/button");
  Wait(0.3s);
  EXPECT_EQ(Gems(), "55");
  Press(Key::Back);
  Wait(0.3s);

  OpenPage("Achive", "Achievements");
  Tap("Achievements/Safe Area/Rows/Award 2/Claim");
  WaitFor("Video Confirm Dialog");
  Wait(0.5s);
  EXPECT_EQ(TextOf("Video Confirm Dialog/Card/Value/Amount"), "10");
  EXPECT_EQ(Gems(), "65");
  EXPECT_EQ(store::GetString("LocalData_Achive_2"), "2,5,202,-1");
  EXPECT_EQ(TextOf("Achievements/Safe Area/Rows/Award 2/Progress"), "5/20");
  // The back key closes the dialog, then the page.
  Press(Key::Back);
  Wait(0.4s);
  EXPECT_FALSE(IsShowing("Video Confirm Dialog"));
  EXPECT_TRUE(IsShowing("Achievements"));
  Press(Key::Back);
  Wait(0.3s);
  EXPECT_FALSE(IsShowing("Achievements"));
  EXPECT_FALSE(IsShowing(fmt::format("{}/Achive/Button/Dot", kBar)));
  EXPECT_FALSE(IsShowing(fmt::format("{}/Activity/Button/Dot", kBar)));

  // Play goes on to the stored level's board, for one finger.
  Tap("Pack Main/Safe Area/Play");
  ASSERT_TRUE(WaitUntil([] { return IsShowing("Cell 12"); }, 2s));
  EXPECT_FALSE(input::MultiTouch());
}

TEST_F(PackScenePlayTest, AVisitLeavesThePackInTheMenuAsItWas) {
  // The menu's pack first, so that its holder outlives the visit.
  Open(shell::kMenuScene);
  WaitForScene(shell::kMenuScene, 20s);
  OpenPackScene();
  OpenPage("Skin", "Skins");
  Press(Key::Back);
  Wait(0.3s);
  Tap("Pack Bar/Safe Area/Top Bar/Home");
  WaitForScene(shell::kMenuScene, 10s);
  if (WaitUntil(AdOnScreen, 2s)) CloseAd(*this);
  ASSERT_TRUE(WaitUntil([] { return IsShowing("Menu Canvas") && !IsShowing("Loading"); }, 6s));
  EXPECT_TRUE(input::MultiTouch());

  ScrollTo("Main Panel/Content/Colour Connect");
  Tap("Main Panel/Content/Colour Connect");
  if (WaitUntil(AdOnScreen, 3s)) CloseAd(*this);
  ASSERT_TRUE(WaitUntil([] { return IsShowing("Pack Canvas") && !IsShowing("Loading"); }, 6s));
  Wait(0.5s);
  for (int back = 0; back < 3 && IsShowing("Level Map"); ++back) {
    Tap("Level Map/Safe Area/Bar/Back");
    Wait(0.4s);
  }
  // The pack's dialogs, its records and its back key answer as before.
  Tap("Pack Bar/Safe Area/Top Bar/Settings");
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("Settings Dialog"));
  EXPECT_EQ(TextOf("Pack Main/Safe Area/Tasks/Rows/Player Level/Progress"), "1/5");
  Press(Key::Back);
  Wait(0.4s);
  EXPECT_EQ(scenes::Active().name(), shell::kMenuScene);
  Tap("Pack Bar/Safe Area/Top Bar/Home");
  Wait(3.5s);
  EXPECT_TRUE(input::MultiTouch());
}

/// The pack's scene at both screen shapes.
struct PackSceneShapeTest : PlayTest, testing::WithParamInterface<IVec2> {
  PackSceneShapeTest() : PlayTest({.size = GetParam()}) {}
};

TEST_P(PackSceneShapeTest, TheLevelMapEndsAboveTheBarWhoseButtonsItLeavesInReach) {
  Open("MainScene");
  ASSERT_TRUE(WaitUntil([] { return IsShowing("Level Map/Safe Area/Levels"); }, 2s));
  Wait(0.5s);  // It pops in.
  const Rect bar = ScreenRectOf(Find("Bottom Bar"));
  const Rect screen = ScreenRectOf(Find("Level Map"));
  // Every row of the group can be brought into view, and then lies whole between the map's title and the bar.
  std::vector<Ref<Node>> cells;
  for (Node& cell : Find("Level Map/Safe Area/Levels/Content").children())
    if (cell.activeSelf()) cells.push_back(cell);
  ASSERT_GE(cells.size(), 5u);
  for (const Ref<Node>& cell : {cells.front(), cells.back()}) {
    ScrollTo(cell->Path());
    const Rect at = ScreenRectOf(*cell);
    EXPECT_GT(at.min.y, bar.max.y) << cell->name();
    EXPECT_LT(at.max.y, ScreenRectOf(Find("Group Title")).min.y) << cell->name();
    EXPECT_LT(at.max.y, screen.max.y) << cell->name();
  }
  // The bar is not under the map: its buttons answer from there.
  Tap(fmt::format("{}/Skin/Button", kBar));
  Wait(0.6s);
  EXPECT_TRUE(IsShowing("Skins/Safe Area"));
  Press(Key::Back);
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Skins/Safe Area"));
  EXPECT_TRUE(IsShowing("Bottom Bar"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, PackSceneShapeTest, testing::Values(IVec2(540, 960), IVec2(540, 1200)),
                         [](const auto& info) { return info.param.y == 960 ? "Screen9x16" : "Screen9x20"; });

}  // namespace
}  // namespace kk::puzzle_pack
