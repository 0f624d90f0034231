#include <cmath>

#include "activities/slime_hands/hands.h"
#include "activities/slime_hands/slime_band.h"
#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/physics2d/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "shell/toy_frame.h"
#include "support/play_test.h"

namespace kk::slime_hands {
namespace {

constexpr float kLine = -1;

class SlimeHandsTest : public PlayTest {
 protected:
  /// Takes a hand at rest, pulls it out past the full stretch and lets it come back in.
  void PullOut(const char* hand, float side) {
    Down(0, WorldPoint(Find(hand).position()));
    Slide(0, WorldPoint(Vec3(side * 4.7f, kLine, 0)), 0.8s);
    Slide(0, WorldPoint(Vec3(side * 2.2f, kLine, 0)), 0.5s);
    Up(0);
  }

  static float Bar() { return Find("Innerbar").Get<ui::Image>()->fillAmount(); }
  static float Stretch(const char* half) { return Find(half).localScale().x; }
  /// The finished slime's pictures are on, and on the screen.
  static bool FinishedShows() {
    return IsShowing("MBMiX5/Slime") && Find("MBMiX5/Slime").Get<SpriteRenderer>()->enabled();
  }
  static bool HalfShows(const char* half) {
    return IsShowing(half) && Find(half).Get<SlimeHalf>()->enabled();
  }
  static int Score() { return GameManager1::Instance.countMaxPower; }
  static bool HandsTakeTouches() {
    return Find(kLeftHand).Get<Collider>()->enabled() && Find(kRightHand).Get<Collider>()->enabled();
  }

  /// Four full stretches, two with each hand, and what the player sees and hears of them.
  void PlayARound() {
    EXPECT_FALSE(FinishedShows());
    PullOut(kLeftHand, -1);
    EXPECT_FALSE(IsShowing("Touch Hint"));
    EXPECT_FALSE(IsShowing("TutorialHandLeft"));
    EXPECT_EQ(Score(), 1);
    Wait(0.6s);
    EXPECT_FLOAT_EQ(Bar(), 0.25f);
    PullOut(kRightHand, 1);
    PullOut(kLeftHand, -1);
    EXPECT_EQ(Score(), 3);
    EXPECT_FALSE(FinishedShows());
    PullOut(kRightHand, 1);
    Wait(0.6s);

    EXPECT_EQ(Score(), 4);
    EXPECT_FLOAT_EQ(Bar(), 1);
    EXPECT_TRUE(FinishedShows());
    // The finished lump takes the stretched one's place.
    EXPECT_FALSE(HalfShows("MBMiX1"));
    EXPECT_FALSE(HalfShows("MBMiX3"));
    EXPECT_EQ(Count("sound", "slime_hands/chime"), 4);
    EXPECT_EQ(Count("sound", "slime_hands/hoorayling"), 1);
    EXPECT_GT(Count("sound", "slime_hands/creak"), 0);
    EXPECT_FALSE(HandsTakeTouches());
    EXPECT_EQ(Find(kLeftHand).localPosition(), kLeftRest);
    EXPECT_EQ(Find(kRightHand).localPosition(), kRightRest);
  }

  void ResetAndPlayOn() {
    Tap("Reset");
    Wait(0.6s);
    EXPECT_EQ(Score(), 0);
    EXPECT_FLOAT_EQ(Bar(), 0);
    EXPECT_FALSE(FinishedShows());
    EXPECT_TRUE(HalfShows("MBMiX1") && HalfShows("MBMiX3"));
    EXPECT_TRUE(HandsTakeTouches());
    EXPECT_NEAR(Stretch("MBMiX1"), 0.5f, 1e-4f);
    EXPECT_EQ(Count("sound", "slime_hands/reset"), 1);
    PullOut(kRightHand, 1);
    EXPECT_EQ(Score(), 1);
    EXPECT_FALSE(FinishedShows());
  }
};

TEST_F(SlimeHandsTest, PokingFourFullStretchesFinishTheSlimeAndResetClearsAllOfIt) {
  Open("Poking");
  EXPECT_TRUE(IsShowing("Touch Hint"));
  PlayARound();
  ResetAndPlayOn();
}

TEST_F(SlimeHandsTest, StretchingFinishesItsOwnSlimeAndSquelchesUnderTheFingers) {
  Open("Stretching");
  EXPECT_TRUE(IsShowing("Touch Hint"));
  Down(0, WorldPoint(Find(kLeftHand).position()));
  // Both hands' drags answer the finger: each squelches once for it.
  EXPECT_EQ(Count("sound", "slime_hands/squelch"), 2);
  Up(0);
  ClearLog();
  PlayARound();
  ResetAndPlayOn();
}

TEST_F(SlimeHandsTest, HandsKeepToTheirLineAndSides) {
  Open("Poking");
  Down(0, WorldPoint(Find(kLeftHand).position()));
  // Past the centre the hand stops short of it; up or down it stays on its line; the edge holds it.
  for (const Vec3 to : {Vec3(0.5f, kLine, 0), Vec3(-3, 2, 0), Vec3(-6, kLine, 0)}) {
    Slide(0, WorldPoint(to), 0.4s);
    const Vec3 at = Find(kLeftHand).position();
    EXPECT_EQ(at.y, kLine);
    EXPECT_GE(at.x, -5);
    EXPECT_LE(at.x, -1.2f);
  }
  Up(0);
  // Both hands at once, each by its own finger.
  Down({{0, WorldPoint(Find(kLeftHand).position())}, {1, WorldPoint(Find(kRightHand).position())}});
  for (int step = 1; step <= 10; ++step) {
    Move(0, WorldPoint(Vec3(-2.15f - 0.15f * static_cast<float>(step), kLine, 0)));
    Move(1, WorldPoint(Vec3(2.15f + 0.15f * static_cast<float>(step), kLine, 0)));
  }
  EXPECT_NEAR(Find(kRightHand).position().x, 3.65f, 0.01f);
  EXPECT_NEAR(Find(kLeftHand).position().x, -3.65f, 0.15f);
  Up(0);
  Up(1);
  // Pulled out to the edge, at the full stretch, the whole fist is still on a 9:16 screen.
  Down(0, WorldPoint(Find(kLeftHand).position()));
  Slide(0, WorldPoint(Vec3(-6, kLine, 0)), 0.8s);
  EXPECT_EQ(Find(kLeftHand).position().x, -5);
  const Bounds fist = Find(kLeftHand).Get<Collider>()->bounds();
  EXPECT_GE(Camera::Main()->WorldToScreen(fist.min).x, 0);
  const Vec3 mirrored(-fist.min.x, fist.min.y, fist.min.z);
  EXPECT_LE(Camera::Main()->WorldToScreen(mirrored).x, screen::kWidth)
      << "nor the other, where it mirrors it";
  Up(0);
}

TEST_F(SlimeHandsTest, AFingerThatSlidesOntoAHandStretchesTheSlimeByTheRightMeasure) {
  Open("Poking");
  // The finger lands on the mat below the hand, and only then comes onto it.
  Down(0, WorldPoint(Vec3(-2.15f, -3.4f, 0)));
  Slide(0, WorldPoint(Vec3(-2.15f, kLine, 0)), 0.3s);
  Slide(0, WorldPoint(Vec3(-3.6f, kLine, 0)), 0.4s);
  Up(0);
  const float stretch = Stretch("MBMiX3");
  EXPECT_TRUE(std::isfinite(stretch));
  EXPECT_NEAR(stretch, -3.6f / 4 - 0.01f, 0.05f);
}

TEST_F(SlimeHandsTest, FingersOnTheMatLeaveOnePokeMarkEachWithItsSound) {
  Open("Poking");
  Down({{0, WorldPoint(Vec3(-3, 4.5f, 0))}, {1, WorldPoint(Vec3(2, -6, 0))}});
  EXPECT_EQ(FindAll("Poke(Clone)").size(), 2u);
  EXPECT_EQ(Count("sound", "slime_hands/poke"), 2);
  // Held still or dragged, they leave no more; nor does a finger on a hand.
  Slide(0, WorldPoint(Vec3(-1, 5, 0)), 0.3s);
  Up(0);
  Up(1);
  Tap(WorldPoint(Find(kRightHand).position()));
  // Nor do the buttons above the mat.
  Tap("Reset");
  Tap("Sound");
  EXPECT_EQ(FindAll("Poke(Clone)").size(), 2u);
  EXPECT_EQ(Count("sound", "slime_hands/poke"), 2);
  const Vec3 mark = FindAll("Poke(Clone)").front()->position();
  EXPECT_NEAR(mark.x, -3, 0.05f);
  EXPECT_NEAR(mark.y, 4.5f, 0.05f);
  EXPECT_EQ(mark.z, 0);
}

// The stretch's own rules, where a finger cannot reach: its zones, and what arms a point.
TEST(DragBounds2, TheNeedleFollowsTheZonesOfTheStretch) {
  const struct {
    float stretch;
    std::optional<float> needle;
  } cases[] = {{0.5f, 90.f},  {-0.2f, 90.f},  {-0.25f, {}},   {-0.3f, 65.f},  {-0.4f, 65.f},  {-0.5f, 35.f},
               {-0.6f, 35.f}, {-0.7f, -15.f}, {-0.8f, -15.f}, {-0.9f, -50.f}, {-1.1f, -50.f}, {-1.2f, -90.f}};
  for (const auto& c : cases) EXPECT_EQ(DragBounds2::NeedleAngle(c.stretch), c.needle) << c.stretch;
}

/// The stretch with a right hand so broad that a finger can jump it from zone to zone in one move, past
/// zones that a slide would cross.
void BroadHand(Scene& scene) {
  shell::AddCamera(scene);
  scene.Add("Controller").With<SMScene10Stretch>();
  Node& hand = scene.Add(kRightHand).At(2.15f, kLine);
  hand.With<BoxCollider2D>(Vec2(6, 2));
  auto& stretch = scene.Add("Stretch").With<DragBounds2>();
  stretch.BoundonY = true;
  stretch.BoundOn = Vec3(0, kLine, 0);
  stretch.MBMiX1 = scene.Add("MBMiX1");
  stretch.HandR2 = hand;
  stretch.p1 = scene.Add("p1").At(0, kLine);
  stretch.p2 = scene.Add("p2").At(-4, kLine);
  stretch.p3 = scene.Add("p3").At(4, kLine);
}

TEST_F(SlimeHandsTest, OnlyAStretchFromTheStrongZoneScoresAndOnlyOnce) {
  Open("Broad Hand", BroadHand);
  Down(0, WorldPoint(Vec3(2.15f, kLine, 0)));
  const auto to = [&](float x) { Move(0, WorldPoint(Vec3(x, kLine, 0))); };
  to(3.0f);
  to(4.8f);  // Straight past the full stretch: nothing.
  EXPECT_EQ(Score(), 0);
  to(3.8f);  // Into the strong zone...
  to(4.8f);  // ...and out: a point.
  to(4.9f);  // Held out there: no more.
  EXPECT_EQ(Score(), 1);
  to(2.5f);
  to(4.8f);  // Back short of the strong zone and out again: none.
  EXPECT_EQ(Score(), 1);
  to(4.0f);
  to(4.8f);
  EXPECT_EQ(Score(), 2);
  Up(0);
}

TEST_F(SlimeHandsTest, TheSlimeThinsInTheMiddleAndKeepsItsEnds) {
  Open("Poking");
  const SlimeHalf& half = *Find("MBMiX1").Get<SlimeHalf>();
  const float restMiddle = half.HalfThickness(0), restEnd = half.HalfThickness(1);
  Down(0, WorldPoint(Find(kRightHand).position()));
  Slide(0, WorldPoint(Vec3(4.6f, kLine, 0)), 0.5s);
  EXPECT_NEAR(half.length(), 4.6f, 0.1f);
  EXPECT_LT(half.HalfThickness(0), restMiddle * 0.5f);
  EXPECT_GT(half.HalfThickness(1), restEnd * 0.7f);
  EXPECT_GT(half.Sag(), 0);
  Up(0);
}

}  // namespace
}  // namespace kk::slime_hands

namespace kk::slime_hands {
namespace {

/// Two hands and a drag that sits beside them, set as the case says.
scenes::Builder HandsWith(bool alongX, bool alongY, Vec3 bound) {
  return [=](Scene& scene) {
    shell::AddCamera(scene);
    scene.Add(kLeftHand).At(-2, -1).With<BoxCollider2D>(Vec2(1.5f));
    scene.Add(kRightHand).At(2, -1).With<BoxCollider2D>(Vec2(1.5f));
    auto& drag = scene.Add("Drag").With<DragBounds1>();
    drag.BoundonX = alongX;
    drag.BoundonY = alongY;
    drag.BoundOn = bound;
    drag.isOnDownSoundPlay = true;
    drag.mouseDownItemSound = "slime_hands/squelch";
  };
}

using DragBounds1Test = PlayTest;

TEST_F(DragBounds1Test, EachWayOfHoldingTheHandsKeepsThemWhereItSays) {
  const struct {
    const char* name;
    bool alongX, alongY;
    Vec3 bound;
    Vec3 to;    // Where the finger drags the left hand.
    Vec3 left;  // Where the hand ends.
  } cases[] = {
      {"held still", true, true, Vec3(0), Vec3(-4, 1, 0), Vec3(-2, -1, 0)},
      // At the centre's edge it stops at -0.4, is put 0.05 further out, and stops again.
      {"along the line", false, true, Vec3(0, -1, 0), Vec3(3, -1, 0), Vec3(-0.425f, -1, 0)},
      {"out to the edge", false, true, Vec3(0, -1, 0), Vec3(-7, -1, 0), Vec3(-5, -1, 0)},
      // Put on its post at once, it leaves the finger behind.
      {"on a post", true, false, Vec3(1, 0, 0), Vec3(1, -3, 0), Vec3(1, -1.03f, 0)},
  };
  for (const auto& c : cases) {
    Open(c.name, HandsWith(c.alongX, c.alongY, c.bound));
    ClearLog();
    Down(0, WorldPoint(Vec3(-2, -1, 0)));
    Slide(0, WorldPoint(c.to), 0.6s);
    Up(0);
    const Vec3 at = Find(kLeftHand).position();
    EXPECT_NEAR(at.x, c.left.x, 0.03f) << c.name;
    EXPECT_NEAR(at.y, c.left.y, 0.03f) << c.name;
    // The press sounds, however the hand may move.
    EXPECT_EQ(Count("sound", "slime_hands/squelch"), 1) << c.name;
  }
}

}  // namespace
}  // namespace kk::slime_hands
