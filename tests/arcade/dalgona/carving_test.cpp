#include <cstdlib>

#include "engine/core/log.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::dalgona {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Ge;
using testing::HasSubstr;
using testing::Le;
using testing::Not;
using testing::StartsWith;

class SugarCarvingTest : public PlayTest {
 protected:
  /// Opens the carving and waits for the needle to come to rest beside the candy.
  void OpenCarving() {
    Open("CookieCuttingScene");
    Wait(1.2s);
  }

  static Vec2 Tip() { return ScreenPointOf(Find("Needle/Tip").position()); }
  static Vec2 At(std::string_view name) { return ScreenPointOf(Find(name).position()); }

  /// Takes the needle by its shaft and leads its point through each place in turn.
  void LeadTheNeedle(const std::vector<Vec2>& places) {
    const Vec2 grip = ScreenRectOf(Find("Needle/Grip")).center();
    const Vec2 hold = grip - Tip();
    Down(0, grip);
    for (const Vec2 place : places) Slide(0, place + hold, 0.3s);
    Up(0);
  }

  /// A stroke for each side of the candy in play, as a player follows the stamped line: from the side's
  /// nearer end to its middle, which carves it, and on to its far end, round the corner when there is one.
  /// The side nearest the needle goes first, then the one nearest where the last stroke ended.
  static std::vector<std::vector<Vec2>> Strokes() {
    struct Side {
      std::vector<Vec2> checkpoints;
      Vec2 corner;
    };
    std::vector<Side> sides;
    for (int i = 0;; ++i) {
      const std::vector<Ref<Node>> found = FindAll(fmt::format("Side {}", i));
      if (found.empty()) break;
      Side side;
      for (Node& child : found.front()->children()) {
        if (child.name() == "Checkpoint") side.checkpoints.push_back(ScreenPointOf(child.position()));
        if (child.name() == "Sparkle") side.corner = ScreenPointOf(child.position());
      }
      sides.push_back(side);
    }
    std::vector<std::vector<Vec2>> strokes;
    Vec2 at = Tip();
    while (!sides.empty()) {
      const auto distance = [&at](const Side& side) {
        return std::min(glm::distance(side.checkpoints.front(), at),
                        glm::distance(side.checkpoints.back(), at));
      };
      const auto next = std::ranges::min_element(sides, {}, distance);
      std::vector<Vec2> stroke = next->checkpoints;
      if (glm::distance(stroke.front(), at) <= glm::distance(stroke.back(), at)) {
        stroke.push_back(next->corner);
      } else {
        std::ranges::reverse(stroke);
      }
      at = stroke.back();
      strokes.push_back(std::move(stroke));
      sides.erase(next);
    }
    return strokes;
  }

  void CarveSides(const std::vector<std::vector<Vec2>>& strokes) {
    std::vector<Vec2> all;
    for (const auto& stroke : strokes) all.insert(all.end(), stroke.begin(), stroke.end());
    LeadTheNeedle(all);
  }

  int ShownStars() {
    int shown = 0;
    for (int i = 0; i < 3; ++i) shown += IsShowing(fmt::format("Stars/Slot {}/Star", i)) ? 1 : 0;
    return shown;
  }

  void CarveWhole() {
    CarveSides(Strokes());
    WaitFor("Claim", 5s);
    Wait(0.5s);
  }

  int Scratches() const {
    int scratches = 0;
    for (const std::string& sound : Logged("sound"))
      scratches += sound.starts_with("dalgona/scratch_") ? 1 : 0;
    return scratches;
  }
};

TEST_F(SugarCarvingTest, ACarvedCandyPaysDoubleOnTheTableAndNextBringsTheNextShape) {
  store::SetInt("coins", 250);
  OpenCarving();
  EXPECT_TRUE(IsShowing("Tray/triangle"));
  EXPECT_FALSE(IsShowing("Tray/square"));
  ClearLog();

  const std::vector<std::vector<Vec2>> strokes = Strokes();
  ASSERT_EQ(strokes.size(), 3u);
  LeadTheNeedle({strokes[0][0], strokes[0][1]});
  Wait(1.1s);
  EXPECT_EQ(TextOf("Percentage"), "33.33334%");
  EXPECT_EQ(Count("sound", "dalgona/line"), 1);
  EXPECT_GT(Scratches(), 0);
  EXPECT_FALSE(Logged("haptic").empty());

  CarveSides(strokes);
  WaitFor("Claim", 5s);
  Wait(0.5s);
  EXPECT_EQ(Count("sound", "dalgona/line"), 3);
  EXPECT_EQ(Count("sound", "kit/win"), 1);
  EXPECT_FALSE(IsShowing("Needle"));
  EXPECT_EQ(ShownStars(), 3);
  const int won = std::stoi(TextOf("Current Coins"));
  EXPECT_THAT(won, AllOf(Ge(300), Le(400)));
  EXPECT_EQ(store::GetInt("CurrentDayCoins"), won);

  Tap("Claim");
  EXPECT_EQ(store::GetInt("CurrentDayCoins"), 2 * won);
  EXPECT_EQ(store::GetInt("coins"), 250 + 2 * won);
  EXPECT_EQ(TextOf("Total Coins"), std::to_string(250 + 2 * won));
  EXPECT_FALSE(IsShowing("No Thanks"));
  Wait(2.5s);
  EXPECT_EQ(SceneName(), "CookieCuttingScene");
  WaitForScene("BakingScene", 1s);
  EXPECT_TRUE(IsShowing("Tray/triangle"));
  EXPECT_EQ(TextOf("Balance"), std::to_string(250 + 2 * won));

  Tap("Next");
  WaitForScene("CookieCuttingScene");
  EXPECT_EQ(store::GetInt("CandyItem"), 1);
  CloseAd(*this);  // The countdown runs over the next candy, then the ad.
  EXPECT_FALSE(IsShowing("Ad Countdown"));
  // The carving sends no events of its own (the handle candy's are not its); the ad between candies does.
  const std::vector<std::string> events = Logged("analytics");
  EXPECT_THAT(events, Contains(StartsWith("Interstitial_Ad_Load_")));
  EXPECT_EQ(Count("analytics", "InterstitialAd_Shown"), 1);
  EXPECT_THAT(events, Not(Contains(StartsWith("Dalgona_"))));
  Wait(1.2s);
  EXPECT_TRUE(IsShowing("Tray/square"));
  EXPECT_EQ(FindAll("Checkpoint").size(), 12u);
  EXPECT_TRUE(IsShowing("Batch square/Place"));  // Lifted out of the row below the tray.
  EXPECT_FALSE(IsShowing("Batch square/Candy"));
  EXPECT_TRUE(IsShowing("Batch triangle/Candy"));

  Restart();
  OpenCarving();
  EXPECT_TRUE(IsShowing("Tray/square"));
}

TEST_F(SugarCarvingTest, ACrackEndsTheTryAndRetriesCountTowardsFewerStars) {
  store::SetInt("LevelTries", 1);  // An earlier try that broke, before the app was closed.
  OpenCarving();
  ClearLog();
  LeadTheNeedle({At("Weak Spot 0")});
  EXPECT_EQ(Count("sound", "dalgona/crack"), 1);
  EXPECT_EQ(Count("sound", "kit/lose"), 1);
  Wait(1.5s);
  EXPECT_TRUE(IsShowing("Retry"));
  EXPECT_FALSE(IsShowing("Needle"));
  EXPECT_FALSE(IsShowing("Progress"));
  EXPECT_EQ(store::GetInt("LevelTries"), 2);
  EXPECT_TRUE(IsShowing("Weak Spot 0/Crack"));  // It runs out through the sugar.

  Tap("Retry");
  Wait(1.2s);
  EXPECT_TRUE(IsShowing("Needle"));
  EXPECT_FALSE(IsShowing("Level Failed"));
  CarveWhole();
  EXPECT_EQ(ShownStars(), 1);
  EXPECT_THAT(std::stoi(TextOf("Current Coins")), AllOf(Ge(0), Le(99)));
  EXPECT_EQ(store::GetInt("LevelTries"), 0);
}

TEST_F(SugarCarvingTest, OneFailedTryLeavesTwoStarsAndNoThanksKeepsTheCoinsAsWon) {
  store::SetInt("coins", 250);
  OpenCarving();
  LeadTheNeedle({At("Weak Spot 0")});
  WaitFor("Retry");
  Tap("Retry");
  Wait(1.2s);
  CarveWhole();
  EXPECT_EQ(ShownStars(), 2);
  const int won = std::stoi(TextOf("Current Coins"));
  EXPECT_THAT(won, AllOf(Ge(120), Le(199)));
  Tap("No Thanks");
  EXPECT_EQ(store::GetInt("coins"), 250 + won);
  EXPECT_EQ(store::GetInt("CurrentDayCoins"), won);
  Wait(1.5s);
  EXPECT_EQ(SceneName(), "CookieCuttingScene");
  WaitForScene("BakingScene", 1s);
}

TEST_F(SugarCarvingTest, LeavingDuringTheWaitStaysWherePlayerWent) {
  OpenCarving();
  CarveWhole();
  Tap("Claim");
  Press(Key::Back);
  Wait(5s);
  EXPECT_NE(SceneName(), "BakingScene");
  EXPECT_EQ(Count("scene", "BakingScene"), 0);
}

TEST_F(SugarCarvingTest, WithNoAdToShowNextLeavesTheNextCandyPlayable) {
  SetAdsAvailable(false);
  store::SetInt("CandyItem", 2);
  Open("BakingScene");
  Wait(1.2s);
  EXPECT_TRUE(IsShowing("Tray/star"));
  Tap("Next");
  WaitForScene("CookieCuttingScene");
  Step();
  EXPECT_FALSE(IsShowing("Ad Countdown"));  // With no ad, it would otherwise stand over the candy for good.
  EXPECT_EQ(Count("analytics", "Interstitial_Ad_Fail_"), 1);
  EXPECT_EQ(Count("analytics", "InterstitialAd_Shown"), 0);
  Wait(1.2s);
  EXPECT_TRUE(IsShowing("Tray/heart"));
  CarveWhole();
  EXPECT_EQ(ShownStars(), 3);
}

TEST_F(SugarCarvingTest, EveryShapeOfTheBatchCanBeCarvedByFollowingItsLines) {
  for (const char* shape : {"triangle", "square", "star", "heart"}) {
    SCOPED_TRACE(shape);
    OpenCarving();
    ASSERT_TRUE(IsShowing(fmt::format("Tray/{}", shape)));
    CarveWhole();
    EXPECT_EQ(ShownStars(), 3);
    Tap("No Thanks");
    WaitForScene("BakingScene", 3s);
    EXPECT_TRUE(IsShowing(fmt::format("Tray/{}", shape)));
    Tap("Next");
    WaitForScene("CookieCuttingScene");
    CloseAd(*this);
  }
  EXPECT_EQ(store::GetInt("CandyItem"), 0);  // Round again from the first.
}

// A point that left the sugar by vanishing, with no trigger's exit, must not leave the next needle scratching
// and buzzing in the air while it flies in: after a crack, and after leaving in mid-stroke by either way out.
TEST_F(SugarCarvingTest, TheNextNeedleFliesInSilentlyHoweverTheLastLeftTheSugar) {
  enum class Way { Crack, Home, Back };
  for (const Way way : {Way::Crack, Way::Home, Way::Back}) {
    SCOPED_TRACE(static_cast<int>(way));
    OpenCarving();
    const Vec2 grip = ScreenRectOf(Find("Needle/Grip")).center();
    const Vec2 hold = grip - Tip();
    Down(0, grip);
    if (way == Way::Crack) {
      Slide(0, At("Weak Spot 0") + hold, 0.5s);
      Up(0);
      WaitFor("Retry");
      Tap("Retry");
    } else {
      Slide(0, At("Side 1/Checkpoint") + hold, 0.4s);
      ASSERT_GT(Scratches(), 0);
      LeaveHolding(way == Way::Home);
      Open("CookieCuttingScene");
    }
    ClearLog();
    Wait(1.2s);
    EXPECT_EQ(Scratches(), 0);
    EXPECT_TRUE(Logged("haptic").empty());
  }
}

TEST_F(SugarCarvingTest, StoredValuesOutOfRangeStartAfresh) {
  for (const auto& [candy, tries] : {std::pair{4, 0}, std::pair{-1, -3}, std::pair{99, 0}}) {
    store::SetInt("CandyItem", candy);
    store::SetInt("LevelTries", tries);
    OpenCarving();
    EXPECT_TRUE(IsShowing("Tray/triangle")) << candy;
    EXPECT_EQ(store::GetInt("CandyItem"), 0);
    EXPECT_THAT(Logged("log"), Contains(HasSubstr(std::to_string(candy))));
    EXPECT_EQ(store::GetInt("LevelTries"), 0);
    ClearLog();
  }
}

TEST_F(SugarCarvingTest, ASideCountsWhenItsCheckpointIsEnteredAgainAfterAnotherSidesArmedIt) {
  OpenCarving();
  const std::vector<Ref<Node>> checkpoints = FindAll("Checkpoint");
  ASSERT_EQ(checkpoints.size(), 9u);
  // Both beside the lower right corner: the first of the right side, the last of the bottom one.
  const Vec2 rightSide = ScreenPointOf(checkpoints[6]->position());
  const Vec2 bottomSide = ScreenPointOf(checkpoints[5]->position());
  const Vec2 out{0, -90};

  LeadTheNeedle({rightSide, rightSide + out, rightSide});
  EXPECT_EQ(TextOf("Percentage"), "0%");  // The same checkpoint twice traces nothing.

  LeadTheNeedle({rightSide, bottomSide, bottomSide + out, bottomSide});
  Wait(0.5s);
  EXPECT_EQ(TextOf("Percentage"), "33.33334%");
  EXPECT_EQ(Count("sound", "dalgona/line"), 1);
}

TEST_F(SugarCarvingTest, ANeedleOffTheCandyMakesNoScratch) {
  OpenCarving();
  ClearLog();
  const Vec2 tip = Tip();
  LeadTheNeedle({tip + Vec2(120, -60), tip + Vec2(300, -80), tip});
  EXPECT_EQ(Scratches(), 0);
  EXPECT_TRUE(Logged("haptic").empty());
  LeadTheNeedle({At("Side 1/Checkpoint"), At("Side 1/Checkpoint") + Vec2(-120, 0)});
  EXPECT_GT(Scratches(), 0);
}

}  // namespace
}  // namespace kk::dalgona
