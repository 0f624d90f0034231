#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "shell/gates.h"
#include "shell/scene_names.h"
#include "shell/shared_state.h"
#include "support/play_test.h"
#include "toys/pop_its/touch_popit.h"

namespace kk::pop_its {
namespace {

class PopIt3DTest : public PlayTest {
 protected:
  void SetUp() override {
    Open("Pop It 3D");
    Wait(0.5s);
    ClearLog();
  }

  static Node& Bubble(int face, int number) {
    return Find(fmt::format("Pop It 3D/Face {}/Bubble {}", face, number));
  }
  static float Weight(int face, int number) {
    return Bubble(face, number).Get<MeshRenderer>()->blendShapeWeight(0);
  }
  static bool Pressable(int face, int number) { return Bubble(face, number).Get<BoxCollider3D>()->enabled(); }
  static int Bubbles(int face) { return Find(fmt::format("Pop It 3D/Face {}", face)).childCount(); }

  void TurnOver() {
    Tap("Turn Over");
    Wait(0.5s);
  }

  /// The pop sounds heard since the log was cleared, in order.
  std::vector<std::string> Pops() const {
    std::vector<std::string> pops;
    for (const std::string& sound : Logged("sound")) {
      if (sound.starts_with("pop_its/bublepop_")) pops.push_back(sound);
    }
    return pops;
  }
};

TEST_F(PopIt3DTest, ItStartsWithEveryBubbleOutOnTheFaceThatIsUpAndInOnTheOther) {
  ASSERT_GE(Bubbles(0), 30);
  ASSERT_EQ(Bubbles(0), Bubbles(1));
  for (int number = 1; number <= Bubbles(0); ++number) {
    EXPECT_EQ(Weight(0, number), 0) << number;
    EXPECT_TRUE(Pressable(0, number)) << number;
    EXPECT_EQ(Weight(1, number), kBubblePressed) << number;
    EXPECT_FALSE(Pressable(1, number)) << number;
  }
  EXPECT_FALSE(shell::GameManager::Instance.check);
}

// Two fingers push two bubbles in, in the same frame, with two sounds; after a turn those two stand out on
// the face that came up, and only they can be pressed there.
TEST_F(PopIt3DTest, ABubblePushedInStandsOutOnTheOtherFaceAndIsPressedThereAfterATurn) {
  Down({{0, Bubble(0, 4)}, {1, Bubble(0, 11)}});
  Wait(0.3s);  // Held still, they press nothing more.
  Up(0);
  Up(1);
  EXPECT_EQ(Weight(0, 4), kBubblePressed);
  EXPECT_EQ(Weight(0, 11), kBubblePressed);
  EXPECT_FALSE(Pressable(0, 4));
  EXPECT_EQ(Weight(1, 4), 0);
  EXPECT_EQ(Weight(1, 11), 0);
  EXPECT_EQ(Weight(1, 5), kBubblePressed);
  EXPECT_THAT(Pops(), testing::ElementsAre("pop_its/bublepop_0", "pop_its/bublepop_1"));
  EXPECT_EQ(Count("haptic", "medium"), 2);
  EXPECT_EQ(shell::GameManager::Instance.BlendString, "Bubble 11");

  TurnOver();
  EXPECT_NEAR(Find("Turner").localEulerAngles().y, 180, 0.5f);
  EXPECT_TRUE(shell::GameManager::Instance.check);
  for (int number = 1; number <= Bubbles(1); ++number) {
    EXPECT_FALSE(Pressable(0, number)) << number;
    EXPECT_EQ(Pressable(1, number), number == 4 || number == 11) << number;
  }
  // A bubble that is in on the face that is up does not press; one that stands out does.
  Tap(Bubble(1, 5));
  EXPECT_EQ(Pops().size(), 2u);
  Tap(Bubble(1, 4));
  EXPECT_EQ(Weight(1, 4), kBubblePressed);
  EXPECT_EQ(Weight(0, 4), 0) << "it stands out again on face 0";
  EXPECT_FALSE(Pressable(0, 4)) << "but only the next turn lets it be pressed";
  EXPECT_EQ(Pops().back(), "pop_its/bublepop_2");

  // Back again: bubble 4 presses once more, and bubble 11, still in on face 0, does not.
  TurnOver();
  EXPECT_NEAR(Find("Turner").localEulerAngles().y, 0, 0.5f);
  EXPECT_TRUE(Pressable(0, 4));
  EXPECT_FALSE(Pressable(0, 11));
  EXPECT_FALSE(Pressable(1, 11));
  Tap(Bubble(0, 11));
  EXPECT_EQ(Pops().size(), 3u);
  Tap(Bubble(0, 4));
  EXPECT_EQ(Weight(0, 4), kBubblePressed);
  EXPECT_EQ(Pops().size(), 4u);
}

// A finger slid along a row presses each bubble it crosses, and the seven sounds come round in turn.
// The face that is down is not drawn; both are while it turns, and a turn back in mid-turn keeps the face
// that comes up.
TEST_F(PopIt3DTest, OnlyTheFaceThatIsUpIsDrawnOnceATurnEnds) {
  const auto drawn = [](int face) { return Bubble(face, 1).Get<MeshRenderer>()->enabled(); };
  EXPECT_TRUE(drawn(0));
  EXPECT_FALSE(drawn(1));
  Tap("Turn Over");
  EXPECT_TRUE(drawn(0) && drawn(1));
  Wait(0.5s);
  EXPECT_FALSE(drawn(0));
  EXPECT_TRUE(drawn(1));

  Tap("Turn Over");
  Wait(0.1s);
  Tap("Turn Over");
  Wait(0.6s);
  EXPECT_FALSE(drawn(0));
  EXPECT_TRUE(drawn(1));
}

TEST_F(PopIt3DTest, ASlidingFingerPressesEachBubbleItCrossesWithTheSoundsInTurn) {
  Down(0, Bubble(0, 1));
  for (int number = 1; number <= 9; ++number) {
    Move(0, Bubble(0, number));
    Step(2);
  }
  Up(0);
  std::vector<std::string> expected;
  for (int pop = 0; pop < 9; ++pop) expected.push_back(fmt::format("pop_its/bublepop_{}", pop % kBubblePops));
  EXPECT_EQ(Pops(), expected);
  for (int number = 1; number <= 9; ++number) EXPECT_EQ(Weight(1, number), 0) << number;
}

TEST_F(PopIt3DTest, TheMarkerTurnsToTheFaceThatIsUpWhenPressed) {
  Tap("Face Marker");
  EXPECT_NEAR(Find("Face Marker").localEulerAngles().z, 180, 0.5f);
  EXPECT_EQ(Count("sound", "pop_its/press"), 1);
  TurnOver();
  Tap("Face Marker");
  EXPECT_NEAR(Find("Face Marker").localEulerAngles().z, 0, 0.5f);
  EXPECT_TRUE(Pops().empty()) << "the marker is no bubble";
}

// Replay starts afresh with face 0 up; Home goes to the older selection screen. Leaving with a finger on a
// bubble, by Home or by the back key, leaves the gates, multi-touch and gravity as they were.
TEST_F(PopIt3DTest, ReplayStartsAfreshAndLeavingInMidPressLeavesNothingBehind) {
  Tap(Bubble(0, 2));
  TurnOver();
  Tap("Replay");
  WaitForScene("Pop It 3D");
  Wait(0.5s);
  EXPECT_FALSE(shell::GameManager::Instance.check);
  EXPECT_EQ(Weight(0, 2), 0);
  EXPECT_TRUE(Pressable(0, 2));

  Down(0, Bubble(0, 3));
  Down(1, "Home");
  Up(1);
  WaitForScene(shell::kOlderMenuScene);
  Up(0);
  EXPECT_TRUE(shell::GatesOpen());
  EXPECT_TRUE(input::MultiTouch());
  EXPECT_EQ(physics3d::gravity(), Vec3(0, -9.81f, 0));

  Open("Pop It 3D");
  Wait(0.5s);
  Down(0, Bubble(0, 3));
  LeaveHolding(/*byHome=*/false);
  Wait(2s);
  EXPECT_TRUE(shell::GatesOpen());
  EXPECT_TRUE(input::MultiTouch());
  EXPECT_EQ(physics3d::gravity(), Vec3(0, -9.81f, 0));
  EXPECT_THAT(SoundsBesideMusic(), testing::IsEmpty());
}

}  // namespace
}  // namespace kk::pop_its
