#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/collider.h"
#include "engine/storage/store.h"
#include "engine/ui/ui.h"
#include "shell/gates.h"
#include "shell/sound/sound_switch.h"
#include "support/ads.h"
#include "support/play_test.h"
#include "toys/pop_its/blend_popits.h"
#include "toys/pop_its/electric_popit.h"

namespace kk::pop_its {
namespace {

using testing::Contains;
using testing::Not;

class PopItsTest : public PlayTest {
 protected:
  /// The dimples of one side, or of a whole board.
  static std::vector<Ref<Node>> Dimples(std::string_view side) {
    auto dimples = FindAll("Dimple");
    std::erase_if(dimples, [&](const Ref<Node>& dimple) { return dimple->parent()->name() != side; });
    return dimples;
  }

  static float Weight(const Ref<Node>& dimple) { return dimple->Get<MeshRenderer>()->blendShapeWeight(0); }
  static bool Touchable(const Ref<Node>& dimple) { return dimple->Get<BoxCollider3D>()->enabled(); }

  static int CountPressed(const std::vector<Ref<Node>>& dimples) {
    return static_cast<int>(
        std::ranges::count_if(dimples, [](const Ref<Node>& d) { return Weight(d) > 99; }));
  }

  /// One finger over every dimple of the list, as a player runs a thumb along the rows.
  void Slide(const std::vector<Ref<Node>>& dimples) {
    Down(0, dimples.front());
    for (const Ref<Node>& dimple : dimples) {
      Move(0, dimple);
      Step(2);
    }
    Up(0);
  }

  /// Lets the last pops and resets finish easing.
  void Settle() { Wait(0.35s); }
};

// The flipping pop-it: each side pops once under a sliding finger, turns over, and the far side comes up
// fresh.
TEST_F(PopItsTest, APopItTurnsOverWhenASideIsDoneAndAsksForAnAdEveryWholeTurn) {
  SetAdsAvailable(true);
  Open("Pop It");
  WaitForAds(*this);
  const auto front = Dimples("Front"), back = Dimples("Back");
  ASSERT_GE(front.size(), 30u);
  ASSERT_EQ(front.size(), back.size());

  Slide(front);
  Settle();
  EXPECT_EQ(CountPressed(front), std::ssize(front));
  EXPECT_EQ(Count("log", "Rotate Now"), 1);
  EXPECT_EQ(Count("sound", "pop_its/pop"), std::ssize(front));
  EXPECT_EQ(Count("haptic", "medium"), std::ssize(front));
  EXPECT_EQ(Count("sound", "pop_its/flip"), 1);
  Wait(0.2s);
  EXPECT_NEAR(Find("Rainbow Pop It").localEulerAngles().y, 180, 0.5f);
  EXPECT_TRUE(std::ranges::all_of(back, &PopItsTest::Touchable));
  EXPECT_FALSE(AdOnScreen());

  Slide(back);
  EXPECT_EQ(Count("log", "Rotate Now"), 2);
  // The front eases back out rather than jumping.
  EXPECT_GT(Weight(front.front()), 1);
  EXPECT_LT(Weight(front.front()), 99);
  Wait(0.5s);
  EXPECT_NEAR(Find("Rainbow Pop It").localEulerAngles().y, 0, 0.5f);
  EXPECT_EQ(CountPressed(front), 0);
  EXPECT_TRUE(std::ranges::all_of(front, &PopItsTest::Touchable));
  EXPECT_FALSE(Touchable(back.front()));

  Wait(3.2s);
  EXPECT_TRUE(AdOnScreen());
  CloseAd(*this);
  Tap(front.front());
  Settle();
  EXPECT_EQ(CountPressed(front), 1);
}

TEST_F(PopItsTest, EachShapePopsOnBothSidesAndComesBackFresh) {
  Open("Pop It Shapes");
  Wait(0.6s);
  for (const char* shape : {"Heart", "Star", "Round", "Flower"}) {
    Tap(shape);
    Wait(0.6s);
    ASSERT_TRUE(IsShowing(std::string(shape) + " Pop It/Side A")) << shape;
    const auto sideA = Dimples("Side A");
    ASSERT_GE(sideA.size(), 14u) << shape;
    ClearLog();
    Slide(sideA);
    Settle();
    EXPECT_EQ(Count("log", "Rotate Now"), 1) << shape;
    EXPECT_EQ(Count("sound", "pop_its/done"), 1) << shape;

    Tap("Turn Over");
    Wait(0.6s);
    EXPECT_FALSE(IsShowing(std::string(shape) + " Pop It/Side A")) << shape;
    const auto sideB = Dimples("Side B");
    EXPECT_EQ(CountPressed(sideB), 0) << shape;
    Slide(sideB);
    Settle();
    EXPECT_EQ(Count("log", "Rotate Now"), 2) << shape;

    // Turning back brings side A up again, reset, and poppable from the start.
    Tap("Turn Over");
    Wait(0.6s);
    EXPECT_EQ(CountPressed(sideA), 0) << shape;
    Tap(sideA.front());
    Settle();
    EXPECT_EQ(CountPressed(sideA), 1) << shape;
  }
  Tap("Heart");
  Wait(0.6s);
  EXPECT_EQ(CountPressed(Dimples("Side A")), 0);
  EXPECT_FALSE(IsShowing("Star Pop It"));
}

// A second press while the pop-it is turning is let go: it would start the turn back from its far end.
TEST_F(PopItsTest, TurnOverWaitsForTheTurnToEnd) {
  Open("Pop It Shapes");
  Wait(0.6s);
  Tap("Turn Over");
  Wait(0.2s);
  Tap("Turn Over");
  Wait(0.6s);
  EXPECT_EQ(Count("sound", "pop_its/flip"), 1);
  EXPECT_TRUE(IsShowing("Heart Pop It/Side B"));
  EXPECT_NEAR(Find("Heart Pop It").localEulerAngles().y, 180, 0.5f);
  Tap("Turn Over");
  Wait(0.6s);
  EXPECT_TRUE(IsShowing("Heart Pop It/Side A"));
}

// A pop-it shown for the first time keeps the pose it was built with, whatever the others recorded.
TEST_F(PopItsTest, AShapeShownForTheFirstTimeStaysWhereItWasBuilt) {
  Open("Pop It Shapes");
  const Vec3 built = Find("Heart Pop It").localPosition();
  ASSERT_NE(built, Vec3(0));
  Tap("Turn Over");
  Wait(0.2s);
  Tap("Star");
  Wait(0.6s);
  EXPECT_EQ(Find("Star Pop It").localPosition(), built);
  Tap("Heart");
  Wait(0.6s);
  EXPECT_EQ(Find("Heart Pop It").localPosition(), built);
}

// A button puts the chosen pop-it in place of the one shown; only one is ever there.
TEST_F(PopItsTest, AChosenPopItTakesThePlaceOfTheOneShown) {
  Open("Pop It Picker", [](Scene& scene) {
    auto& picker = scene.Add("Picker").With<PopitController>();
    for (const char* shape : {"Round Pop It", "Square Pop It"}) {
      picker.Popits.push_back({shape, [](Node& popit) { popit.Add("Dimple"); }});
    }
    auto& canvas = ui::AddCanvas(scene);
    ui::AddButton(canvas, "Round", "kit/tile").Size(300, 160).At(-200, 0).OnClick(picker, [&picker] {
      picker.SpawnPopit(0);
    });
    ui::AddButton(canvas, "Square", "kit/tile").Size(300, 160).At(200, 0).OnClick(picker, [&picker] {
      picker.SpawnPopit(1);
    });
  });
  Tap("Round");
  Tap("Square");
  Step();
  EXPECT_FALSE(scene().Find("Round Pop It(Clone)"));
  EXPECT_TRUE(scene().Find("Square Pop It(Clone)"));
  Tap("Square");
  Step();
  EXPECT_EQ(FindAll("Square Pop It(Clone)").size(), 1u);
}

class ElectricTest : public PopItsTest {
 protected:
  static ElectricPopItController& Game() { return *ElectricPopItController::Instance; }
  static ElectricPopit& Board() { return *Game().currentPopIt->Get<ElectricPopit>(); }

  void Begin(const char* mode = "Easy") {
    Open("Electric Pop It");
    Wait(0.5s);
    Tap(mode);
    Wait(1s);
  }

  /// The board's lit dimples: tagged, and showing the lit look.
  static std::vector<Ref<Node>> Lit() {
    std::vector<Ref<Node>> lit;
    for (const Ref<Node>& dimple : Board().popObjects) {
      if (dimple->Get<MeshRenderer>()->material() == Board().selectedMaterial) lit.push_back(dimple);
    }
    return lit;
  }

  /// A dark dimple not pressed yet.
  static Ref<Node> Unlit() {
    for (const Ref<Node>& dimple : Board().popObjects) {
      if (dimple->tag() != ElectricPopit::CorrectPopTag && Touchable(dimple)) return dimple;
    }
    return {};
  }

  /// Presses the board's targets, and lets it flip to the next one.
  void ClearBoard() {
    for (const Ref<Node>& target : Board().targets()) Tap(target);
    Wait(1.6s);
  }
};

TEST_F(ElectricTest, TheHintWaitsForTheModeAndGoesAtTheFirstPress) {
  Open("Electric Pop It");
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Touch Hint")) << "it would stand over the mode dialog";
  Tap("Easy");
  Wait(1s);
  ASSERT_TRUE(IsShowing("Touch Hint"));
  EXPECT_EQ(TextOf("Touch Hint"), "Press the dimples that light up");
  Tap(Board().targets().front());
  EXPECT_FALSE(IsShowing("Touch Hint"));
}

TEST_F(ElectricTest, ThreeBoardsMakeALevelAndTheRecordRisesWithContinue) {
  SetAdsAvailable(true);
  Begin();
  EXPECT_FALSE(AdOnScreen());
  for (int board = 1; board <= 3; ++board) {
    // Only this board's targets are lit, each once.
    const auto targets = Board().targets();
    ASSERT_GE(targets.size(), 2u);
    ASSERT_LE(targets.size(), 5u);
    ASSERT_THAT(Lit(), testing::UnorderedElementsAreArray(targets)) << board;
    ClearBoard();
    if (board < 3) {
      EXPECT_FLOAT_EQ(Find("Fill").Get<ui::Image>()->fillAmount(), 0.35f * board);
    }
  }
  EXPECT_TRUE(IsShowing("Level Complete"));
  EXPECT_EQ(Count("sound", "kit/win"), 1);
  EXPECT_EQ(Count("sound", "pop_its/charge"), 2);

  Tap("Continue");
  EXPECT_EQ(TextOf("Level"), "Level 2");
  EXPECT_EQ(TextOf("Record"), "Record: Level 1");
  EXPECT_EQ(store::GetInt(ElectricPopItController::RecordLevelPrefName), 1);
  Wait(0.5s);
  EXPECT_TRUE(AdOnScreen());  // Every level start after the first one of a visit.
  CloseAd(*this);

  Restart();
  Open("Electric Pop It");
  EXPECT_EQ(TextOf("Level"), "Level 1");
  EXPECT_EQ(TextOf("Record"), "Record: Level 1");
}

TEST_F(ElectricTest, InHardModeTheTargetsBlinkTwiceThenPlayStartsInTheDark) {
  Begin("Hard");
  const auto targets = Board().targets();
  Tap(targets.front());
  EXPECT_EQ(Weight(targets.front()), 0) << "pressed through the blink";
  Wait(2.5s);
  EXPECT_TRUE(Lit().empty());
  for (const Ref<Node>& target : targets) Tap(target);
  // The next board lights its own targets, and no old ones.
  Wait(1.1s);
  EXPECT_THAT(Lit(), testing::UnorderedElementsAreArray(Board().targets()));
  EXPECT_EQ(Board().targets().size(), std::ranges::count_if(Board().popObjects, [](const Ref<Node>& d) {
              return d->tag() == ElectricPopit::CorrectPopTag;
            }));
}

TEST_F(ElectricTest, AWrongPressCostsASecondAndTheTimeRunningOutShowsOnlyTheFailPanel) {
  Begin();
  Tap(Unlit());
  EXPECT_THAT(Logged("log"), Contains("Wrong pop click"));
  EXPECT_EQ(TextOf("Timer"), "59");
  EXPECT_EQ(Count("sound", "pop_its/buzz"), 1);
  ClearBoard();
  ClearBoard();

  // The last target goes in just before the last second runs out: the completion that follows is let go.
  const auto targets = Board().targets();
  for (std::size_t i = 0; i + 1 < targets.size(); ++i) Tap(targets[i]);
  while (TextOf("Timer") != "1") Step();
  Wait(1s);
  Tap(targets.back());
  Wait(2s);
  EXPECT_THAT(Logged("log"), Contains("Level Failed"));
  EXPECT_TRUE(IsShowing("Level Failed"));
  EXPECT_FALSE(IsShowing("Level Complete"));
  EXPECT_EQ(Count("sound", "kit/lose"), 1);
  EXPECT_EQ(Count("sound", "kit/win"), 0);

  Tap("Retry");
  Wait(1s);
  EXPECT_EQ(TextOf("Timer"), "60");
  EXPECT_EQ(TextOf("Level"), "Level 1");
}

// A wrong press that takes the last second leaves the level to the clock's next tick, within 1.3 s; the
// clock never reads below 0.
TEST_F(ElectricTest, AWrongPressThatEmptiesTheClockEndsTheLevelAtTheNextTick) {
  Begin();
  while (TextOf("Timer") != "1") Step();
  Tap(Unlit());
  EXPECT_EQ(TextOf("Timer"), "0");
  Tap(Unlit());
  EXPECT_EQ(TextOf("Timer"), "0");
  EXPECT_EQ(Count("log", "Wrong pop click"), 2);
  EXPECT_THAT(Logged("log"), Not(Contains("Level Failed")));
  EXPECT_FALSE(IsShowing("Level Failed"));
  Wait(1.3s);
  EXPECT_EQ(Count("log", "Level Failed"), 1);
  EXPECT_TRUE(IsShowing("Level Failed"));
  Tap(Unlit());  // Under the fail panel, on the blocked board.
  Wait(2s);
  EXPECT_EQ(TextOf("Timer"), "0");
  EXPECT_EQ(Count("log", "Level Failed"), 1);
  EXPECT_EQ(Count("log", "Wrong pop click"), 2);
  EXPECT_EQ(Count("sound", "kit/lose"), 1);
}

// The record rises by one only when Continue leads past it: a stored 5 stays through levels 2 to 5 and
// becomes 6 with level 6. Continue is the complete panel's button, reached here without playing the levels.
TEST_F(ElectricTest, TheRecordRisesOnlyPastItself) {
  store::SetInt(ElectricPopItController::RecordLevelPrefName, 5);
  Begin();
  EXPECT_EQ(TextOf("Record"), "Record: Level 5");
  for (int level = 2; level <= 6; ++level) {
    Game().OnContinueButtonPressed();
    EXPECT_EQ(TextOf("Level"), fmt::format("Level {}", level));
    const int record = std::max(level, 5);
    EXPECT_EQ(TextOf("Record"), fmt::format("Record: Level {}", record));
    EXPECT_EQ(store::GetInt(ElectricPopItController::RecordLevelPrefName), record);
  }
}

// The panels leave the top bar free: the sound switch and Home answer over the first one.
TEST_F(ElectricTest, TheTopBarAnswersWhileAPanelIsUp) {
  Open("Electric Pop It");
  Wait(0.5s);
  ASSERT_TRUE(IsShowing("Mode Selection"));
  Tap("Sound");
  EXPECT_FALSE(shell::SoundOn());
  Tap("Sound");
  Tap("Home");
  WaitForScene("NewSelectionMenu");
}

// Changing the mode after the time ran out starts with a full clock, not a lost board.
TEST_F(ElectricTest, ANewModeAfterTheTimeRanOutHasTimeToPlay) {
  SetAdsAvailable(true);
  Begin();
  Wait(80s);
  ASSERT_TRUE(IsShowing("Level Failed"));
  Tap(Find("Level Failed").FindDeep("Modes"));
  Wait(0.6s);
  Tap("Hard");
  CloseAd(*this);
  Wait(6s);
  EXPECT_FALSE(IsShowing("Level Failed"));
  EXPECT_GE(std::stoi(TextOf("Timer")), 50);
}

// Two starts in a row leave one clock: a second taken every 1.3 s, not two.
TEST_F(ElectricTest, OneClockRunsWhateverStartsIt) {
  Begin();
  Game().StartGame();
  Wait(13.05s);
  EXPECT_EQ(Game().secondsLeft(), 50);
}

TEST_F(ElectricTest, WithSoundOffNothingIsHeardNotEvenFromANewBoard) {
  Begin();
  Tap("Sound");
  ClearLog();
  Tap(Unlit());
  ClearBoard();
  EXPECT_EQ(Count("log", "Wrong pop click"), 1);
  EXPECT_THAT(Logged("sound"), testing::IsEmpty());

  Open("Pop It");
  Tap("Sound");
  ClearLog();
  Tap(Dimples("Front").front());
  EXPECT_THAT(Logged("sound"), testing::IsEmpty());
  EXPECT_EQ(Count("haptic", "medium"), 1);
}

TEST_F(ElectricTest, AnUnreadableRecordStartsFromNothing) {
  for (const auto& bad : {std::string("lots"), std::string("-4")}) {
    if (bad == "-4") {
      store::SetInt(ElectricPopItController::RecordLevelPrefName, -4);
    } else {
      store::SetString(ElectricPopItController::RecordLevelPrefName, bad);
    }
    ClearLog();
    Open("Electric Pop It");
    EXPECT_EQ(TextOf("Record"), "Record: Level 0") << bad;
    EXPECT_EQ(Count("log", "The stored record level is unreadable; starting from 0"), 1) << bad;
  }
}

// Home or the back key in mid-play: the menu comes, and nothing of the toy goes on behind it.
TEST_F(PopItsTest, LeavingInMidPlayLeavesNothingBehind) {
  SetAdsAvailable(false);
  for (const char* scene : {"Pop It", "Pop It Shapes", "Electric Pop It"}) {
    for (const bool home : {true, false}) {
      Open(scene);
      Wait(0.6s);
      if (std::string_view(scene) == "Electric Pop It") Tap("Easy");
      Wait(1s);
      const auto dimples = FindAll("Dimple");
      Down(0, dimples.front());
      Move(0, dimples.back());
      LeaveHolding(home);
      Wait(80s);
      EXPECT_THAT(Logged("log"), Not(Contains("Level Failed"))) << scene;
      EXPECT_TRUE(shell::StaticScript::canTouchItem) << scene;
      EXPECT_FALSE(ElectricPopItController::Instance) << scene;
      EXPECT_FALSE(RotatePopit::Instance) << scene;
      EXPECT_FALSE(RotationManager::Instance) << scene;
      EXPECT_THAT(SoundsBesideMusic(), testing::IsEmpty()) << scene;
    }
  }
}

}  // namespace
}  // namespace kk::pop_its
