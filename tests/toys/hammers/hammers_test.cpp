#include <set>

#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/store.h"
#include "shell/gates.h"
#include "shell/sound/sound_switch.h"
#include "support/ads.h"
#include "support/play_test.h"
#include "toys/hammers/hammers.h"

namespace kk::hammers {
namespace {

using testing::Contains;

class HammersTest : public PlayTest {
 protected:
  static std::vector<Ref<Node>> StandingNails() { return FindAll("Nail(Clone)"); }

  /// Taps standing nails until the board is done; one tap may catch two that stand close.
  void TapNails() {
    const std::size_t loads = Logged("scene").size();
    for (int taps = 0; taps < 12 && !StandingNails().empty() && Logged("scene").size() == loads; ++taps) {
      Tap(StandingNails().front()->Find("Head"));
      Step(2);
    }
  }

  /// Moves the hammer over a nail and lets it swing.
  void Swing(const Ref<Node>& nail) {
    Tap(nail->Find("Head"));
    Wait(0.4s);
  }
};

TEST_F(HammersTest, EachTapDrivesANailFlushAndAFullBoardStartsOver) {
  store::SetInt("NailHit", 4);
  Open("hammer");
  const std::size_t nails = StandingNails().size();
  ASSERT_GE(nails, 6u);
  ASSERT_LE(nails, 9u);
  EXPECT_EQ(TextOf("Nails Hit"), "4");

  Tap(StandingNails().front()->Find("Head"));
  EXPECT_EQ(StandingNails().size(), nails - 1);
  EXPECT_EQ(FindAll("Fixed Nail(Clone)").size(), 1u);
  EXPECT_EQ(TextOf("Nails Hit"), "5");
  EXPECT_EQ(Count("sound", "hammers/wood"), 1);
  EXPECT_EQ(Logged("haptic").size(), 1u);

  ClearLog();
  TapNails();
  Step(2);
  EXPECT_EQ(Logged("scene").size(), 1u);  // At once, the first time.
  EXPECT_EQ(store::GetInt("NailHit"), 4 + static_cast<int>(nails));
}

// From six nails to nine, each count as likely, and every one on the board's width from -9 to 8.
TEST_F(HammersTest, ABoardHoldsSixToNineNails) {
  std::set<std::size_t> counts;
  std::set<int> columns;
  for (int board = 0; board < 40; ++board) {
    Open("hammer");
    counts.insert(StandingNails().size());
    for (const Ref<Node>& nail : StandingNails())
      columns.insert(static_cast<int>(std::lround(nail->position().x)));
  }
  EXPECT_EQ(counts, (std::set<std::size_t>{6, 7, 8, 9}));
  EXPECT_EQ(*columns.begin(), -9);
  EXPECT_EQ(*columns.rbegin(), 8);
}

// Home clicks and leaves once, puts the timed game back to its first settings, and on the nail board clears
// the count.
// Nothing in the game calls it: each run places at least five more, and no more than nine.
TEST_F(HammersTest, TheSparePlacingLaysFiveToNineNails) {
  Open("hammer");
  HammerActivity& buttons = *scene().FindFirst<HammerActivity>();
  std::set<std::size_t> added;
  for (int run = 0; run < 30; ++run) {
    const std::size_t before = StandingNails().size();
    buttons.CreateNails();
    added.insert(StandingNails().size() - before);
  }
  EXPECT_GE(*added.begin(), 5u);
  EXPECT_LE(*added.rbegin(), 9u);
  EXPECT_GT(added.size(), 2u);
}

TEST_F(HammersTest, HomeLeavesOnceAndPutsTheCountsBack) {
  for (const auto& [scene, event, nailHit] : {std::tuple{"hammer", "hammer_Home_Button_Clicked", 0},
                                              {"Hammer Timed", "Hammer_Timed_Home_Clicked", 3}}) {
    store::SetInt("NailHit", 3);
    store::SetInt("nails", 9);
    store::SetFloat("time", 70);
    Open(scene);
    ClearLog();
    Tap("Home");
    WaitForScene("NewSelectionMenu");
    EXPECT_EQ(Count("analytics", event), 1) << scene;
    EXPECT_EQ(Count("sound", "kit/click"), 1) << scene;
    EXPECT_EQ(store::GetInt("NailHit"), nailHit) << scene;
    EXPECT_EQ(store::GetInt("nails"), 5) << scene;
    EXPECT_FLOAT_EQ(store::GetFloat("time"), 30) << scene;
  }
}

TEST_F(HammersTest, TheSecondBoardOfARunGoesThroughTheAdCountdown) {
  SetAdsAvailable(true);
  Open("hammer");
  WaitForAds(*this);
  TapNails();
  Step(2);
  ClearLog();
  TapNails();
  Step(3);
  EXPECT_TRUE(Logged("scene").empty());
  EXPECT_FALSE(shell::StaticScript::canTouchItem);  // The countdown holds the toy.
  Wait(3.5s);
  ASSERT_TRUE(AdOnScreen());
  CloseAd(*this);
  Wait(1s);
  EXPECT_EQ(Logged("scene").size(), 1u);
}

TEST_F(HammersTest, ATimedNailTakesThreeStrokesAndFixingThemAllWins) {
  store::SetInt("nails", 5);
  store::SetFloat("time", 60);
  Open("Hammer Timed");
  ASSERT_EQ(StandingNails().size(), 5u);
  const Ref<Node> nail = StandingNails().front();
  Swing(nail);
  EXPECT_NEAR(nail->position().y, 4.21f - 1.5f, 1e-3);
  Swing(nail);
  EXPECT_TRUE(nail->active());
  Swing(nail);
  EXPECT_FALSE(nail->active());
  EXPECT_EQ(HammerActivity_OLD::Instance->Completion, 1);

  for (const Ref<Node>& other : StandingNails()) {
    for (int stroke = 0; stroke < 3; ++stroke) Swing(other);
  }
  EXPECT_EQ(Count("sound", "kit/chime"), 1);
  ClearLog();
  Wait(1.2s);
  EXPECT_EQ(Logged("scene").size(), 1u);
  EXPECT_EQ(store::GetInt("nails"), 7);
  EXPECT_FLOAT_EQ(store::GetFloat("time"), 70);
}

TEST_F(HammersTest, StoredCountsPastWhatTheGameHoldsStopAtItsLimits) {
  store::SetInt("NailHit", INT_MAX);
  Open("hammer");
  Tap(StandingNails().front()->Find("Head"));
  EXPECT_EQ(TextOf("Nails Hit"), "2147483647");
  EXPECT_EQ(store::GetInt("NailHit"), INT_MAX);

  // Each won round adds two nails and ten seconds, up to what the board holds.
  for (const int stored : {9000, INT_MAX}) {
    store::SetInt("nails", stored);
    store::SetFloat("time", 1e30f);
    Open("Hammer Timed");
    EXPECT_EQ(StandingNails().size(), 61u);
    EXPECT_LE(HammerActivity_OLD::Instance->S, 30);
  }
  EXPECT_THAT(Logged("warning"), Contains(testing::HasSubstr("\"nails\" holds 9000")));
  EXPECT_THAT(Logged("warning"), Contains(testing::HasSubstr("\"time\" holds 1e+30")));
}

// The timed nails reach a hair from the board's long edges, where the near end is widest on the screen.
TEST_F(HammersTest, EveryTimedNailIsWhollyOnTheScreen) {
  store::SetInt("nails", 60);  // Enough to reach every corner of their range.
  Open("Hammer Timed");
  ASSERT_EQ(StandingNails().size(), 60u);
  std::set<int> columns, rows;
  for (const Ref<Node>& nail : StandingNails()) {
    const Rect head = ScreenRectOf(*nail->Find("Head"));
    EXPECT_TRUE(playtest::IsOnScreen(head.min) && playtest::IsOnScreen(head.max))
        << head.min.x << " " << head.max.x;
    columns.insert(static_cast<int>(std::lround(nail->position().x)));
    rows.insert(static_cast<int>(std::lround(nail->position().z)));
  }
  // Whole places from -10 to 9 across and from -6 to 6 along.
  EXPECT_EQ(*columns.begin(), -10);
  EXPECT_EQ(*columns.rbegin(), 9);
  EXPECT_EQ(*rows.begin(), -6);
  EXPECT_EQ(*rows.rbegin(), 6);
}

// A timed nail is small on the screen; a tap a fingertip away from its head, on any side, swings at it.
TEST_F(HammersTest, ATapBesideATimedNailStrikesIt) {
  int tried = 0;
  // Each side in turn, on a fresh board each time, skipping boards where another nail is as near the tap.
  for (int board = 0; board < 32 && tried < 8; ++board) {
    const int turn = tried;
    store::SetInt("nails", 5);
    Open("Hammer Timed");
    const std::vector<Ref<Node>> nails = StandingNails();
    const Ref<Node> nail = nails.front();
    const float angle = glm::radians(45.f * turn);
    const Vec2 at =
        ScreenPointOf(nail->Find("Head")->position()) + 90.f * Vec2(std::cos(angle), std::sin(angle));
    const auto nearer = [&](const Ref<Node>& other) {
      return other != nail && glm::distance(ScreenPointOf(other->Find("Head")->position()), at) < 150;
    };
    if (std::ranges::any_of(nails, nearer)) continue;
    ++tried;
    const float height = nail->position().y;
    Tap(at);
    Wait(0.4s);
    EXPECT_NEAR(nail->position().y, height - 1.5f, 1e-3) << 45 * turn << " degrees";
  }
  EXPECT_EQ(tried, 8);
}

// The head is long enough to meet a second nail on its way down and come back to the first after driving
// it: each still goes down one step a stroke.
TEST_F(HammersTest, AStrokeDrivesEachNailItMeetsOnce) {
  store::SetInt("nails", 5);
  Open("Hammer Timed");
  std::vector<Ref<Node>> nails = StandingNails();
  nails[0]->SetPosition({1, 4.21f, 4});
  nails[1]->SetPosition({3, 4.21f, 5});
  for (std::size_t i = 2; i < nails.size(); ++i) nails[i]->SetPosition({-8.f + 2 * i, 4.21f, -5});
  Step();
  Swing(nails[0]);
  EXPECT_NEAR(nails[0]->position().y, 2.71f, 1e-3);
  EXPECT_NEAR(nails[1]->position().y, 2.71f, 1e-3);
  for (std::size_t i = 2; i < nails.size(); ++i) EXPECT_NEAR(nails[i]->position().y, 4.21f, 1e-3) << i;
}

// The raised hammer hangs over the board; a tap on it means the spot behind it.
TEST_F(HammersTest, ATapOnTheRaisedHammerStrikesTheBoardBehindIt) {
  store::SetInt("nails", 5);
  Open("Hammer Timed");
  // Over the board's middle, so that the raised head hangs over the board and not past its end.
  std::vector<Ref<Node>> nails = StandingNails();
  const auto fromMiddle = [](const Ref<Node>& nail) {
    return glm::length(Vec2(nail->position().x, nail->position().z));
  };
  Swing(*std::ranges::min_element(nails, {}, fromMiddle));
  const Vec2 at = ScreenPointOf(Find("Arm/Head").position());
  Tap(at);
  const Ray ray = Camera::Main()->ScreenToRay(at);
  const Vec3 board = ray.PointAt((1.45f - ray.origin.y) / ray.direction.y);
  const Vec3 hammer = Find("Hammer").position();
  EXPECT_NEAR(hammer.x, board.x, 0.5f);
  EXPECT_NEAR(hammer.z, board.z, 0.5f);
}

TEST_F(HammersTest, TimeRunsOutIntoTheTryAgainDialogAndAFreshStart) {
  store::SetInt("nails", 2);  // Too few: repaired.
  Open("Hammer Timed");
  EXPECT_EQ(StandingNails().size(), 5u);
  Wait(31s);
  EXPECT_EQ(Count("sound", "hammers/wood"), 0);  // Nothing was struck, not even as the scene opened.
  EXPECT_TRUE(IsShowing("Time Up"));
  EXPECT_EQ(Count("sound", "kit/lose"), 1);
  EXPECT_EQ(Count("sound", "kit/chime"), 0);
  EXPECT_EQ(TextOf("Seconds"), "0");
  EXPECT_EQ(store::GetInt("nails"), 5);
  Tap("Try Again");
  Wait(0.5s);
  EXPECT_EQ(StandingNails().size(), 5u);
  EXPECT_FALSE(IsShowing("Time Up"));

  // The dialog covers the top bar, so it has a way home of its own, through the same route.
  Wait(31s);
  ASSERT_TRUE(IsShowing("Time Up"));
  store::SetInt("nails", 9);
  ClearLog();
  Tap("Leave");
  WaitForScene("NewSelectionMenu");
  EXPECT_EQ(Count("analytics", "Hammer_Timed_Home_Clicked"), 1);
  EXPECT_EQ(Count("sound", "kit/click"), 1);
  EXPECT_EQ(store::GetInt("nails"), 5);
}

TEST_F(HammersTest, ATappedCubeCracksANewOneDropsInAndTheButtonSwingsTheMallet) {
  Open("ICECUBES");
  Wait(2s);
  const std::size_t cubes = FindAll("Ice Cube(Clone)").size();
  const Ref<Node> cube = FindAll("Ice Cube(Clone)").front();
  Tap(cube);
  EXPECT_EQ(cube->Get<SpriteRenderer>()->sprite().name(), "ice_broken");
  EXPECT_EQ(Count("sound", "hammers/ice_crack"), 1);
  EXPECT_EQ(FindAll("Ice Cube(Clone)").size(), cubes + 1);
  Wait(1.6s);
  EXPECT_FALSE(cube);
  EXPECT_EQ(FindAll("Ice Cube(Clone)").size(), cubes);

  // Put away between strikes, the mallet comes out for the button's swing too.
  EXPECT_FALSE(IsShowing("Swing"));
  Tap("Smash");
  EXPECT_TRUE(IsShowing("Swing"));
  EXPECT_EQ(Count("sound", "hammers/tap"), 1);
  EXPECT_EQ(Count("sound", "kit/click"), 0);
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Swing"));
}

// A cube made during play must keep quiet while the sound is off, and still be felt as it lands.
TEST_F(HammersTest, NewCubesAreQuietWithTheSoundOff) {
  Open("ICECUBES");
  Wait(2s);
  shell::SoundControllerNew::instance->DisableSound();
  ClearLog();
  // The muted mixer hides what plays, so the new cubes' own sources must not start at all.
  const auto first = FindAll("Ice Cube(Clone)");
  int playing = 0;
  for (const Ref<Node>& cube : first) {
    Tap(cube);
    for (int frame = 0; frame < 40; ++frame) {
      Step();
      for (const Ref<Node>& other : FindAll("Ice Cube(Clone)")) {
        if (std::ranges::find(first, other) != first.end()) continue;
        for (const char* name : {"Clink", "Clatter"})
          playing += other->Find(name)->Get<AudioSource>()->playing();
      }
    }
  }
  EXPECT_EQ(playing, 0);
  EXPECT_EQ(Count("sound", "hammers/ice_clink"), 0);
  EXPECT_EQ(Count("sound", "hammers/ice_clatter"), 0);
  // Still felt: a pulse for each strike, and more as the new cubes land on the tray and the glass.
  EXPECT_GT(Logged("haptic").size(), first.size());
}

TEST_F(HammersTest, LeavingTheIceLeavesGravityAsItWas) {
  physics2d::SetGravity({0, -4});  // As another game may have left it.
  Open("ICECUBES");
  EXPECT_FLOAT_EQ(physics2d::gravity().y, -9.81f);
  Tap("Home");
  WaitForScene("NewSelectionMenu");
  EXPECT_FLOAT_EQ(physics2d::gravity().y, -4);
}

// Home or the back key in mid-game: the menu is quiet, and 2D gravity and the gates are as they were.
TEST_F(HammersTest, LeavingInMidPlayLeavesNothingBehind) {
  SetAdsAvailable(false);
  for (const char* scene : {"hammer", "Hammer Timed", "ICECUBES"}) {
    for (const bool home : {true, false}) {
      physics2d::SetGravity({0, -9.81f});
      Open(scene);
      Wait(1.5s);
      const auto targets =
          std::string_view(scene) == "ICECUBES" ? FindAll("Ice Cube(Clone)") : StandingNails();
      Tap(targets.front());
      Down(0, targets.back());
      LeaveHolding(home);
      Wait(40s);
      EXPECT_TRUE(shell::GatesOpen()) << scene;
      EXPECT_FLOAT_EQ(physics2d::gravity().y, -9.81f) << scene;
      EXPECT_THAT(SoundsBesideMusic(), testing::IsEmpty()) << scene;
      EXPECT_TRUE(Logged("haptic").empty()) << scene;
      EXPECT_TRUE(Logged("scene").empty()) << scene;
    }
  }
}

}  // namespace
}  // namespace kk::hammers
