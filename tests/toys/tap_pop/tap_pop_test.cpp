#include "engine/render/sprite_renderer.h"
#include "shell/ads/scene_ad_manager.h"
#include "shell/gates.h"
#include "support/ads.h"
#include "support/play_test.h"
#include "toys/tap_pop/holders.h"

namespace kk::tap_pop {
namespace {

using testing::Contains;
using testing::Each;

class TapPopTest : public PlayTest {
 protected:
  static std::vector<Ref<Node>> Cells() { return FindAll("Cell"); }

  static std::string SpriteOf(const Ref<Node>& cell) { return cell->Get<SpriteRenderer>()->sprite().name(); }

  static int CountShowing(std::string_view picture) {
    return static_cast<int>(
        std::ranges::count_if(Cells(), [&](const Ref<Node>& cell) { return SpriteOf(cell) == picture; }));
  }

  /// One finger over the first `count` cells, or all of them.
  void Slide(std::size_t count = SIZE_MAX) {
    const auto cells = Cells();
    count = std::min(count, cells.size());
    Down(0, cells.front());
    for (std::size_t i = 0; i < count; ++i) Move(0, cells[i]);
    Up(0);
  }
};

TEST_F(TapPopTest, TheScoredWrapCountsEachPopOnceAndStartsOverAtSixtyThree) {
  Open("01 Bubble Wrap");
  ASSERT_EQ(Cells().size(), 63u);
  const Ref<Node> first = Cells().front();
  Hold(first, 0.3s);
  Tap(first);
  EXPECT_EQ(TextOf("Score"), "Score: 1");
  EXPECT_EQ(SpriteOf(first), "wrap_popped_clear");
  EXPECT_EQ(Count("sound", "tap_pop/wrap_pop"), 1);
  EXPECT_EQ(Logged("haptic").size(), 1u);

  Slide();
  EXPECT_EQ(TextOf("Score"), "Score: 63");
  EXPECT_THAT(Logged("log"), Contains("Actviti ENd"));
  Wait(0.6s);
  EXPECT_EQ(TextOf("Score"), "Score: 0");
  EXPECT_EQ(CountShowing("wrap_clear"), 63);
}

TEST_F(TapPopTest, NeonTubesLightAgainAndEveryFourthBoardAsksForAnAd) {
  SetAdsAvailable(true);
  Open("36 TubeLight");
  WaitForAds(*this);
  for (int board = 1; board <= 4; ++board) {
    Slide();
    ASSERT_EQ(CountShowing("tube_broken"), 18) << board;
    Wait(1.6s);
    if (board < 4) {
      ASSERT_EQ(CountShowing("tube"), 18) << board;
      ASSERT_FALSE(AdOnScreen());
    }
  }
  EXPECT_EQ(Count("sound", "kit/chime"), 4);
  Wait(3.5s);
  EXPECT_TRUE(AdOnScreen());
  CloseAd(*this);
  EXPECT_EQ(CountShowing("tube"), 18);
}

// A fresh sheet replaces the finished one each time, and the holder counts the new copy.
TEST_F(TapPopTest, ButterPatsKeepComingAndEverySecondBoardAsksForAnAd) {
  SetAdsAvailable(true);
  Open("ButterPop");
  WaitForAds(*this);
  for (int board = 1; board <= 3; ++board) {
    Slide();
    Wait(0.3s);
    ASSERT_EQ(CountShowing("butter_pat_smeared"), 20) << board;
    Wait(2s);
    Wait(1.1s);
    ASSERT_EQ(CountShowing("butter_pat"), 20) << board;
    ASSERT_EQ(FindAll("Sheet(Clone)").size(), 1u);
    if (board == 2) {
      Wait(3.5s);
      ASSERT_TRUE(AdOnScreen());
      CloseAd(*this);
    }
  }
  EXPECT_EQ(Count("sound", "kit/chime"), 3);
}

TEST_F(TapPopTest, BrokenBulbsFallAndANewBoardPushesTheOldOneAway) {
  Open("25 Bulb");
  const Ref<Node> board = Find("Sheet(Clone)");
  const Ref<Node> bulb = Cells().front();
  const float height = bulb->position().y;
  Slide();
  Wait(1s);
  EXPECT_LT(bulb->position().y, height - 2);
  EXPECT_EQ(SpriteOf(bulb), "bulb_broken");

  // The finished board leaves to the right as the new one comes in.
  Wait(1.2s);
  const auto boards = FindAll("Sheet(Clone)");
  ASSERT_EQ(boards.size(), 2u);
  const Ref<Node> next = boards[0] == board ? boards[1] : boards[0];
  EXPECT_GT(board->position().x, 1);
  EXPECT_LT(next->position().x, -1);
  Wait(1s);
  EXPECT_FALSE(board);
  EXPECT_NEAR(next->position().x, 0, 1e-3);
  Slide();
  EXPECT_EQ(CountShowing("bulb_broken"), 20);
  Wait(3.1s);
  EXPECT_FALSE(next);
}

TEST_F(TapPopTest, FairyLightsShrinkThenBreakWithASparkle) {
  Open("BulbBreak");
  const Ref<Node> light = Cells().front();
  Tap(light);
  EXPECT_EQ(SpriteOf(light), "fairy");
  Wait(0.2s);
  EXPECT_EQ(SpriteOf(light), "fairy_broken");
  EXPECT_EQ(Count("sound", "tap_pop/fairy_tink"), 1);
  Slide();
  Wait(2.1s);
  Wait(1s);
  EXPECT_EQ(CountShowing("fairy"), 30);
}

TEST_F(TapPopTest, TheButterDishIsPressedOnceAVisit) {
  Open("60 Butter");
  Slide();
  Wait(3s);
  EXPECT_EQ(CountShowing("butter_cube_pressed"), 24);
  Tap("Replay");
  Wait(0.1s);
  EXPECT_EQ(CountShowing("butter_cube"), 24);
}

// The wraps that honour the ad countdown's gate, and the scored ones that do not.
TEST_F(TapPopTest, OnlyTheGatedSheetsRestDuringTheCountdown) {
  for (const auto& [scene, gated] : {std::pair{"BubbleWrap", true}, {"01 Bubble Wrap", false}}) {
    Open(scene);
    shell::StaticScript::canTouchItem = false;
    Tap(Cells().front());
    Wait(0.3s);
    EXPECT_EQ(CountShowing(gated ? "wrap_candy" : "wrap_clear"), gated ? 63 : 62) << scene;
    shell::StaticScript::canTouchItem = true;
  }
}

// A scene opened again has a holder of its own, and its sheet reads that one; in a run without the scene ad
// manager the boards still start over, and no ad is asked for.
TEST_F(TapPopTest, AReloadedSceneReadsItsOwnHolderAndNoAdManagerMeansNoAd) {
  SetAdsAvailable(true);
  Open("36 TubeLight");
  WaitForAds(*this);
  const auto first = GameManagerTubeLight::instance->id();
  Open("36 TubeLight");
  ASSERT_TRUE(GameManagerTubeLight::instance);
  EXPECT_NE(GameManagerTubeLight::instance->id(), first);

  shell::SceneAdManager::instance->node().Destroy();
  Step();
  ASSERT_FALSE(shell::SceneAdManager::instance);
  for (int board = 1; board <= 4; ++board) {
    Slide();
    EXPECT_EQ(TextOf("Score"), fmt::format("Score: {}", 18 * board)) << board;
    Wait(1.6s);
    ASSERT_EQ(CountShowing("tube"), 18) << board;
  }
  Wait(3.5s);
  EXPECT_FALSE(AdOnScreen());
  EXPECT_TRUE(shell::GatesOpen());
  EXPECT_EQ(Count("sound", "kit/chime"), 4);
}

// Home or the back key with a finger on the sheet and a reset on its way: nothing of the toy goes on in the
// menu.
TEST_F(TapPopTest, LeavingInMidPlayLeavesNothingBehind) {
  SetAdsAvailable(false);
  for (const char* scene :
       {"01 Bubble Wrap", "25 Bulb", "60 Butter", "36 TubeLight", "BubbleWrap", "BulbBreak", "ButterPop"}) {
    for (const bool home : {true, false}) {
      Open(scene);
      const auto cells = Cells();
      Down(0, cells.front());
      for (const Ref<Node>& cell : cells) Move(0, cell);
      LeaveHolding(home);
      Wait(5s);
      EXPECT_TRUE(shell::GatesOpen()) << scene;
      EXPECT_FALSE(GameManagerBubbleWrap::instance) << scene;
      EXPECT_FALSE(GameManagerBulb::instance) << scene;
      EXPECT_FALSE(GameManagerTubeLight::instance) << scene;
      EXPECT_THAT(SoundsBesideMusic(), testing::IsEmpty()) << scene;
      EXPECT_TRUE(Logged("scene").empty()) << scene;
    }
  }
}

}  // namespace
}  // namespace kk::tap_pop
