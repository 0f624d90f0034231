/*
 * Plays the handle candy scene through touches and judges it by the nodes shown, the sounds and
 * events logged and the values stored; two plain tests at the end check dot colours and piece
 * outlines without a scene. Paths are given for the handle's tip and turned into finger places on
 * the grip, and Lead walks them frame by frame. Event counts run on from the last clearing of the
 * log, so each exact number depends on where the test clears it.
 */
#include <numbers>

#include "arcade/dalgona/handle_candies.h"
#include "arcade/dalgona/handle_game.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/store.h"
#include "engine/ui/ui.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::dalgona {
namespace {

using testing::Contains;
using testing::HasSubstr;

constexpr Vec2 kCandyMiddle{0, 1.0f};
/// Between the largest shape and the rim, for every candy.
constexpr float kRing = 3.2f;

class HandleCandyTest : public PlayTest {
 protected:
  // The finger holds the grip while the tip does the carving, so a place wanted for the tip is
  // shifted by the offset between the two.
  static WorldPoint Finger(Vec2 tip) {
    const Vec2 at = tip + kGripOffset;
    return {at.x, at.y};
  }
  static Vec2 TipStart() { return kCandyMiddle + kHandleStart; }
  static Vec2 DiskMiddle() { return kCandyMiddle + kDiskAt; }

  void OpenGame() {
    Open("Dalgona Candy");
    Wait(2.1s);  // The handle's first pause.
  }

  /// Holds the grip and leads the tip through `path`, a step a frame.
  void Lead(const std::vector<Vec2>& path) {
    // The press is aimed at the grip's starting place. With the handle far from there it would
    // miss, so callers let a new try begin before they lead again.
    Down(1, Finger(TipStart()));
    Step();
    Vec2 from = TipStart();
    for (Vec2 to : path) {
      // Short moves keep the tip from jumping over a piece or the candy's edge between frames. A
      // leg of 1 unit gives 12 moves of about 0.083. A leg under 0.08 would give none and be
      // skipped, hence the minimum of one.
      const int steps = std::max(1, static_cast<int>(glm::distance(from, to) / 0.08f));
      for (int i = 1; i <= steps; ++i) Move(1, Finger(glm::mix(from, to, static_cast<float>(i) / steps)));
      from = to;
    }
    Up(1);
  }

  /// Round the ring a little more than once, so that one piece is met twice, then onto the disk.
  void Carve() {
    std::vector<Vec2> path;
    // This is -135 degrees, the lower left. The sweep of 2.2 pi is 396 degrees, so it ends at 261,
    // which is 36 past a full round.
    const float first = std::atan2(-1.0f, -1.0f);
    for (int i = 0; i <= 120; ++i) {
      const float angle = first + 2.2f * std::numbers::pi_v<float> * static_cast<float>(i) / 120;
      path.push_back(kCandyMiddle + kRing * Vec2(std::cos(angle), std::sin(angle)));
    }
    // The sweep stops 9 degrees short of the bottom, and this point closes the gap along the ring.
    // The disk has to come last, because touching it while pieces remain breaks the candy.
    path.push_back(kCandyMiddle + Vec2(0, -kRing));
    path.push_back(DiskMiddle());
    Lead(path);
  }

  int Events(std::string_view name) const { return Count("analytics", name); }

  static std::string Pictured() { return DalgonaCandyController::Instance->biscuit->sprite().name(); }
  // Gives an empty name when there is no controller or no candy in play, so that a comparison
  // fails with a message instead of dereferencing nothing.
  static std::string CandyInPlay() {
    const auto game = DalgonaCandyController::Instance;
    return game && game->spawnDalgonaData ? game->spawnDalgonaData->node().name() : "";
  }
};

TEST_F(HandleCandyTest, EachCandyIsCarvedPieceByPieceAndEndsOnTheDisk) {
  OpenGame();
  EXPECT_EQ(Events("Dalgona_LS"), 1);
  EXPECT_EQ(Find("Candy Canvas").Get<ui::Canvas>()->camera(), Camera::Main().get())
      << "the scroller's canvas lies in the main camera's picture";
  for (int candy = 0; candy < 4; ++candy) {
    const std::string name = CandyPlans()[candy].name;
    SCOPED_TRACE(name);
    // Button names count from 1, the event and the stored choice from 0: "Candy 3" gives
    // Dalgona_Select_2 and a stored 2.
    Tap(fmt::format("Candy {}", candy + 1));
    Step();
    EXPECT_EQ(Events(fmt::format("Dalgona_Select_{}", candy)), 1);
    EXPECT_EQ(store::GetInt("DalgonaCandy"), candy);
    // The counts below cover one candy from here, so the Dalgona_LS expected at the end is that of
    // the new try after "Next", not the one from the selection.
    ClearLog();
    EXPECT_TRUE(IsShowing("Guide")) << "a candy not carved yet shows the way round";

    Carve();
    EXPECT_EQ(Count("sound", "dalgona/handle_strike"), 2) << "the strike, and the panel's own";
    const auto cracks = std::ranges::count_if(
        Logged("sound"), [](const std::string& s) { return s.starts_with("dalgona/handle_crack_"); });
    // The path meets one piece twice, so an exact count also shows that a struck piece does not
    // crack again.
    EXPECT_EQ(cracks, kPieceCount);
    // Any of the three scratch sounds may play, so only their sum is checked.
    EXPECT_GT(Count("sound", "dalgona/scratch_a") + Count("sound", "dalgona/scratch_b") +
                  Count("sound", "dalgona/scratch_c"),
              0);
    EXPECT_EQ(Events("Dalgona_LC"), 1);
    EXPECT_EQ(Events("Dalgona_LF"), 0);
    WaitFor("Candy Carved");
    EXPECT_FALSE(IsShowing("Touch Hint")) << "nothing is left to touch on the candy";
    EXPECT_FALSE(IsShowing("Candy Scroller"));
    EXPECT_EQ(Pictured(), fmt::format("handle_win_{}", name));
    Wait(1s);
    for (int piece = 0; piece < kPieceCount; ++piece) EXPECT_FALSE(IsShowing(std::to_string(piece)));
    EXPECT_EQ(Events("InterstitialAd_Shown"), 1);
    CloseAd(*this);

    Tap("Next");
    Wait(0.5s);
    EXPECT_FALSE(IsShowing("Candy Carved"));
    EXPECT_TRUE(IsShowing("Candy Scroller"));
    EXPECT_EQ(CandyInPlay(), name + "(Clone)") << "the same candy again";
    EXPECT_EQ(Events("Dalgona_LS"), 1);
    EXPECT_FALSE(IsShowing("Guide")) << "a carved candy's template has put out its first child";
  }
  Open("Dalgona Candy");
  EXPECT_TRUE(IsShowing("Guide")) << "the templates are the scene's";
}

TEST_F(HandleCandyTest, TouchingTheCandyOrTheDiskTooSoonBreaksIt) {
  std::vector<Vec2> ringThenCandy;
  for (int i = 0; i <= 100; ++i) {
    // From -135 degrees through 378, which is 18 past a full round, so the whole ring is cleared
    // before the path turns in to the middle.
    const float angle = -2.356f + 2.1f * std::numbers::pi_v<float> * static_cast<float>(i) / 100;
    ringThenCandy.push_back(kCandyMiddle + kRing * Vec2(std::cos(angle), std::sin(angle)));
  }
  ringThenCandy.push_back(kCandyMiddle);
  const std::vector<std::pair<const char*, std::vector<Vec2>>> strikes = {
      {"the candy", {kCandyMiddle + Vec2(-1.9f, -1.9f), kCandyMiddle}},
      {"the disk before the pieces", {DiskMiddle()}},
      {"the candy once the ring is clear", ringThenCandy},
  };
  SetAdsAvailable(false);  // So that the third break is no different.
  OpenGame();
  for (const auto& [what, path] : strikes) {
    SCOPED_TRACE(what);
    ClearLog();
    Lead(path);
    // The two waits bracket the restart: 1.4 seconds after the finger lifts no new try has begun,
    // and by 2.5 seconds one has.
    Wait(1.4s);
    EXPECT_EQ(Events("Dalgona_LF"), 1);
    EXPECT_EQ(Count("log", "Candy breaking: piece 0 cracks"), 1);
    EXPECT_EQ(Events("Dalgona_LC"), 0);
    EXPECT_EQ(Events("Dalgona_LS"), 0) << "the new try waits a second";
    Wait(1.1s);
    EXPECT_EQ(Events("Dalgona_LS"), 1);
    EXPECT_TRUE(IsShowing("0")) << "a whole candy again";
    EXPECT_FALSE(IsShowing("Candy Carved"));
    if (path == ringThenCandy) {
      ASSERT_TRUE(IsShowing("Touch Hint")) << "not touched since the ring was cleared";
      EXPECT_EQ(TextOf("Touch Hint"), kDragHint) << "the hint fits the new candy, not the broken one";
    }
  }
}

TEST_F(HandleCandyTest, APieceThatDriftsOverTheFrozenPickIsNotStruck) {
  OpenGame();
  // Through one piece to the top edge of the round candy, beside the piece above it, which drops a little
  // as the candy breaks and passes over the pick's point.
  const auto at = [](float degrees, float radius) { return kCandyMiddle + radius * Direction(degrees); };
  Down(1, Finger(TipStart()));
  Step();
  Slide(1, Finger(at(125, kRing)), 0.5s);
  // Read after the ring piece is struck and before the candy is touched. The counter must still
  // hold this value once the broken pieces have drifted.
  const int struck = Find("Tip").Get<DalgonaCandyTrigger>()->counter;
  Slide(1, Finger(at(113, 1.7f)), 0.3s);
  Up(1);
  Wait(1.4s);
  EXPECT_EQ(Events("Dalgona_LF"), 1);
  EXPECT_EQ(Find("Tip").Get<DalgonaCandyTrigger>()->counter, struck) << "the candy broke at the next touch";
}

TEST_F(HandleCandyTest, EveryThirdFailureBringsTheCountdownWhenAnAdIsReady) {
  for (const bool ready : {true, false}) {
    SCOPED_TRACE(ready ? "with an ad" : "without one");
    SetAdsAvailable(ready);
    OpenGame();
    // Drops the Dalgona_LS of the opening, so that only the tries begun after a failure are
    // counted.
    ClearLog();
    for (int failure = 1; failure <= 3; ++failure) {
      Lead({kCandyMiddle});
      Wait(1.6s);
      // The first two failures get 2.6 seconds, enough for the next try to begin. The checks after
      // the third come at 1.6, when a delayed try has not begun: Dalgona_LS is then 3 with an ad,
      // but 2 without one until another second has passed.
      if (failure < 3) Wait(1s);
    }
    EXPECT_EQ(Events("Dalgona_LF"), 3);
    if (ready) {
      EXPECT_EQ(Events("Dalgona_LS"), 3) << "the third try begins at once, behind the countdown";
      // By now either the countdown or the ad itself may be up, so both are accepted.
      EXPECT_TRUE(IsShowing(*DalgonaCandyController::Instance->panel) || AdOnScreen());
      EXPECT_EQ(Events("InterstitialAd_Failed"), 0);
    } else {
      // One for three failures, since the first two ask for no ad.
      EXPECT_EQ(Events("InterstitialAd_Failed"), 1);
      EXPECT_EQ(Events("Dalgona_LS"), 2);
      Wait(1s);
      EXPECT_EQ(Events("Dalgona_LS"), 3);
    }
  }
}

TEST_F(HandleCandyTest, ACompletionBetweenFailuresStartsTheirCountAgain) {
  SetAdsAvailable(false);
  OpenGame();
  for (int failure = 0; failure < 2; ++failure) {
    Lead({kCandyMiddle});
    Wait(2.6s);
  }
  Carve();
  WaitFor("Candy Carved");
  Wait(1s);
  EXPECT_EQ(Events("InterstitialAd_Failed"), 1) << "the completion's own ad";
  Tap("Next");
  Wait(0.5s);
  Lead({kCandyMiddle});
  Wait(2.6s);
  // The log is not cleared in this test, so this is the third failure in all. Had the completion
  // not set the count back, it would have asked for an ad and the failed ads would number 2.
  EXPECT_EQ(Events("Dalgona_LF"), 3);
  EXPECT_EQ(Events("InterstitialAd_Failed"), 1) << "one failure since the completion";
  EXPECT_EQ(DalgonaCandyController::Instance->adCount(), 1);
}

TEST_F(HandleCandyTest, TheCompletionShowsTheCandyThatWasStoredBeforeTheSceneLoaded) {
  // No candy is tapped here, so both the clone in play and the picture on the panel have to follow
  // from the stored index.
  store::SetInt("DalgonaCandy", 2);
  OpenGame();
  EXPECT_EQ(CandyInPlay(), "star(Clone)");
  Carve();
  WaitFor("Candy Carved");
  EXPECT_EQ(Pictured(), "handle_win_star");
}

TEST_F(HandleCandyTest, ABadStoredCandyGivesTheFirstAndALogLine) {
  store::SetInt("DalgonaCandy", 9);
  OpenGame();
  EXPECT_EQ(CandyInPlay(), "circle(Clone)");
  // The default of -1 tells a stored 0 from a missing key: the bad value has been overwritten, not
  // just ignored.
  EXPECT_EQ(store::GetInt("DalgonaCandy", -1), 0);
  EXPECT_THAT(Logged("warning"), Contains(HasSubstr("DalgonaCandy 9 is no candy")));
}

TEST_F(HandleCandyTest, TheChoiceLastsUntilHomeOrTheAppQuits) {
  OpenGame();
  Tap("Candy 4");
  Step();
  EXPECT_EQ(store::GetInt("DalgonaCandy"), 3);
  Open("Dalgona Candy");
  EXPECT_EQ(CandyInPlay(), "heart(Clone)") << "kept while the app runs";

  Restart();
  EXPECT_EQ(store::GetInt("DalgonaCandy", -1), 0);
  OpenGame();
  Tap("Candy 3");
  Step();
  Tap("Home");
  WaitForScene("NewSelectionMenu");
  EXPECT_EQ(store::GetInt("DalgonaCandy", -1), 0);
}

TEST_F(HandleCandyTest, OnlyAFingerOnTheGripMovesTheHandleAndItStaysInView) {
  OpenGame();
  Node& handle = Find("Handle");
  const Vec3 start = handle.position();
  // Lands beside the grip and slides over it.
  Down(1, WorldPoint(TipStart().x + 2.5f, TipStart().y));
  Step();
  Slide(1, Finger(TipStart()), 0.3s);
  Slide(1, Finger(TipStart() + Vec2(0.5f, 0)), 0.3s);
  Up(1);
  EXPECT_EQ(handle.position(), start);

  // A finger taken away mid-drag, by the app going to the background, lets go: the next finger to land,
  // which gets its number, does not bring the handle with it from wherever it lands.
  Down(1, Finger(TipStart()));
  Step();
  Slide(1, Finger(TipStart() + Vec2(0.4f, 0)), 0.2s);
  Pause();
  Resume();
  Up(1);
  const Vec3 left = handle.position();
  Down(1, WorldPoint(TipStart().x + 3.0f, TipStart().y + 2.0f));
  Step();
  Slide(1, WorldPoint(TipStart().x + 2.0f, TipStart().y + 3.0f), 0.3s);
  Up(1);
  EXPECT_EQ(handle.position(), left);

  // Led far off to the left, it stops half a unit from the edge.
  const Ref<Camera> camera = Camera::Main();
  Lead({TipStart() + Vec2(-9, 0)});
  // The stop is measured from the camera's left edge, so it holds for any screen shape: a view 10
  // units wide around x = 0 would give -4.5.
  EXPECT_NEAR(handle.position().x, camera->node().position().x - camera->ViewSize().x / 2 + 0.5f, 1e-3f);

  // Dots keep their distance, one a frame at most.
  auto dots = FindAll("Dot(Clone)");
  // With fewer than two dots the loop below would compare nothing and pass.
  ASSERT_GE(dots.size(), 2u);
  for (size_t i = 1; i < dots.size(); ++i) {
    EXPECT_GE(glm::distance(dots[i]->position(), dots[i - 1]->position()), 0.3f - 1e-4f);
  }
}

TEST_F(HandleCandyTest, DotsLeftNearTheCandyLightUp) {
  OpenGame();
  // Round part of the ring close by the round candy's edge, and away again.
  std::vector<Vec2> path;
  for (int i = 0; i <= 40; ++i) {
    // Runs 1.6 radians, about 92 degrees, from the lower left to the lower right.
    const float angle = -2.356f + 1.6f * static_cast<float>(i) / 40;
    path.push_back(kCandyMiddle + 2.05f * Vec2(std::cos(angle), std::sin(angle)));
  }
  Lead(path);
  Step(3);
  int lit = 0, plain = 0;
  for (const Ref<Node>& dot : FindAll("Dot(Clone)")) {
    // Yellow has a blue of 4/255, about 0.016, and green and orange have none, so a blue under
    // 0.05 marks a lit dot whatever its shade.
    const Color colour = dot->Get<SpriteRenderer>()->color();
    (colour == Color{0, 1, 0, 1} || colour.b < 0.05f ? lit : plain) += 1;
  }
  EXPECT_GT(lit, 5);
  EXPECT_GT(plain, 2) << "those on the way in, far from the candy";
  EXPECT_EQ(Events("Dalgona_LF"), 0);
}

TEST(HandleCandyRules, DotsTakeTheirColourFromHowNearTheyCame) {
  // Colours are compared exactly, so these have to equal the rule's own values. The cases sit on
  // and beside the limits: 0.1001 is green and 0.08 yellow, while 0.1 and 0.06 themselves give no
  // colour.
  const Color green{0, 1, 0, 1}, yellow{1, 235.0f / 255, 4.0f / 255, 1}, orange{1, 0.6207678f, 0, 1};
  const std::vector<std::pair<float, std::optional<Color>>> cases = {
      {0.5f, green},         {0.1001f, green}, {0.1f, std::nullopt}, {0.08f, yellow},
      {0.06f, std::nullopt}, {0.03f, orange},  {0, orange},
  };
  for (const auto& [distance, colour] : cases) EXPECT_EQ(DotColor(distance), colour) << distance;
}

TEST(HandleCandyRules, PiecesRingTheShapeWithoutOverlappingIt) {
  for (const CandyPlan& plan : CandyPlans()) {
    SCOPED_TRACE(plan.name);
    float area = 0;
    for (int i = 0; i < kPieceCount; ++i) {
      const Outline piece = PieceOutline(plan.shape, i);
      area += std::abs(outline::SignedArea(piece));
      // A point just outside the shape's edge on the piece's middle ray is in the piece.
      const float middle = 90 + 360.0f * (i + 1) / kPieceCount;
      // Piece 0 lies one piece's width past 90 degrees, and the last one, where i + 1 equals
      // kPieceCount, at 450, which is 90 again.
      EXPECT_TRUE(outline::Contains(piece, Direction(middle) * (kDiscRadius - 0.1f)));
      EXPECT_FALSE(outline::Contains(piece, Vec2(0)));
    }
    const float disc = std::numbers::pi_v<float> * kDiscRadius * kDiscRadius;
    // The pieces and the shape together should fill the disc: an overlap would make the sum too
    // large, a gap too small. The 2 percent leaves room for round edges drawn as straight sides,
    // and the absolute values make the direction of an outline irrelevant.
    EXPECT_NEAR(area + std::abs(outline::SignedArea(plan.shape)), disc, 0.02f * disc);
  }
}

}  // namespace
}  // namespace kk::dalgona
