/*
 * Plays the wall switch, slime switch and pen desk scenes by touch and compares sprites, tags,
 * positions and log counts with what each press should cause. Most expectations are cumulative:
 * sounds are counted from the opening of the scene or the last ClearLog, so an added or removed
 * press shifts the later numbers. Waits are matched to the length of the animations, some ending
 * in mid movement and others just after it. The last test leaves each toy while it is held and
 * checks that the shared state is as it was.
 */
#include "toys/switches/switches.h"

#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "shell/gates.h"
#include "shell/shared_state.h"
#include "support/play_test.h"

namespace kk::switches {
namespace {

using SwitchToysTest = PlayTest;
using testing::StartsWith;

/// The picture an object shows, by its name within the toy's folder.
std::string SpriteOf(std::string_view node) { return Find(node).Get<SpriteRenderer>()->sprite().name(); }

TEST_F(SwitchToysTest, TheBottomHalfDarkensTheRoomAndTheTopHalfLightsIt) {
  Open("26 Switch");
  EXPECT_FALSE(IsShowing("Night"));
  // The room starts lit, so only the bottom half answers at first.
  Tap("Light Half");
  EXPECT_EQ(Count("sound", "switches/wall_switch"), 0);

  struct Press {
    const char* half;
    bool night;
    const char* plate;
    const char* rocker;
  };
  // The fourth press repeats the third: the room stays dark, yet the sound and haptic counts must
  // still go from 3 to 4.
  const Press presses[] = {
      {"Dark Half", true, "plate_dark", "rocker_dark"}, {"Light Half", false, "plate_lit", "rocker_lit"},
      {"Dark Half", true, "plate_dark", "rocker_dark"}, {"Dark Half", true, "plate_dark", "rocker_dark"},
      {"Light Half", false, "plate_lit", "rocker_lit"},
  };
  int clicks = 0;
  for (const Press& press : presses) {
    Tap(press.half);
    ++clicks;
    EXPECT_EQ(IsShowing("Night"), press.night) << press.half << " " << clicks;
    EXPECT_EQ(SpriteOf("Switch Plate"), press.plate) << clicks;
    EXPECT_EQ(SpriteOf("Rocker"), press.rocker) << clicks;
    EXPECT_EQ(Count("sound", "switches/wall_switch"), clicks);
    // Exactly one pulse a click; this also shows that the unanswered tap before the table gave
    // none.
    EXPECT_EQ(Logged("haptic").size(), static_cast<std::size_t>(clicks));
  }
}

TEST_F(SwitchToysTest, HoldingTheSlimeSwitchDropsTheSlimeAndLettingGoTakesItBack) {
  // A leftover score makes the zero below prove that opening the scene resets it.
  shell::GameManager::Instance.Score = 7;
  Open("Slime Switch");
  EXPECT_EQ(shell::GameManager::Instance.Score, 0);
  // The three stickers wear one design.
  EXPECT_THAT(SpriteOf("Sticker 1"), StartsWith("sticker_"));
  EXPECT_EQ(SpriteOf("Sticker 2"), SpriteOf("Sticker 1"));
  EXPECT_EQ(SpriteOf("Sticker 3"), SpriteOf("Sticker 1"));

  const Ref<Node> slime = Find("Slime");
  // The second round shows that the slime really returned to its start and can drop again.
  for (int press = 1; press <= 2; ++press) {
    Down(0, "Slime Switch");
    EXPECT_EQ(SpriteOf("Slime Switch"), "push_mint_down");
    Wait(0.5s);
    // After half a second the slime must be under way: well below its rest at -7.5 but not yet at
    // the bottom, -12.5.
    EXPECT_LT(slime->position().y, -8.5f);
    EXPECT_GT(slime->position().y, -12.4f);
    Wait(0.55s);
    EXPECT_NEAR(slime->position().y, -12.5f, 1e-3f);
    // The strand has to span from a fixed top to just above the slime: the top is -4.2 + 0.05 =
    // -4.15, the lower end -12.5 + 0.8 = -11.7, so its scale is 7.55.
    EXPECT_NEAR(Find("Strand").localScale().y, -4.2f + 0.05f - (-12.5f + 0.8f), 1e-3f);
    Up(0);
    EXPECT_EQ(SpriteOf("Slime Switch"), "push_mint_up");
    Wait(1.05s);
    EXPECT_NEAR(slime->position().y, -7.5f, 1e-3f);
    EXPECT_EQ(shell::GameManager::Instance.Score, press);
  }
  // Two rounds, each with a sound on the way down and another on the way up.
  EXPECT_EQ(Count("sound", "switches/push"), 4);
  // Once as it oozes out, and again, from the start, as it is drawn back in.
  EXPECT_EQ(Count("sound", "switches/slime"), 4);
}

// Without slime to drop it is a plain push switch: nothing decorates it, but it still counts from 0.
TEST_F(SwitchToysTest, ASwitchWithoutSlimeLeavesItsStickersAndStillCountsFromNought) {
  shell::GameManager::Instance.Score = 3;
  Open("Bare Switch", [](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    Node& sticker = scene.Add("Sticker").At(3, 3, 0);
    sticker.With<SpriteRenderer>("switches/sticker_moon");
    Node& button = scene.Add("Button");
    button.With<SpriteRenderer>("switches/push_sun_up");
    button.With<BoxCollider3D>(Vec3(3));
    auto& push = button.With<Switch1>();
    // The third picture is a star while the sticker wears a moon, so a switch that decorated its
    // sticker would be caught below.
    push.New = {"switches/push_sun_down", "switches/push_sun_up", "switches/sticker_star"};
    push.One = sticker;
  });
  EXPECT_EQ(shell::GameManager::Instance.Score, 0);
  EXPECT_EQ(SpriteOf("Sticker"), "sticker_moon");
  Down(0, "Button");
  EXPECT_EQ(SpriteOf("Button"), "push_sun_down");
  Up(0);
  EXPECT_EQ(SpriteOf("Button"), "push_sun_up");
  EXPECT_EQ(shell::GameManager::Instance.Score, 1);
}

TEST_F(SwitchToysTest, ABallDroppedOnTheSwitchPaintsItAndTheSpinner) {
  Open("Slime Switch");
  Drag("Ball pink", "Slime Switch", 0.4s);
  Wait(0.1s);
  EXPECT_EQ(SpriteOf("Slime Switch"), "push_pink_up");
  EXPECT_EQ(SpriteOf("Fidget/Body"), "fidget_body_pink");
  EXPECT_EQ(SpriteOf("Fidget/Body/Cap"), "fidget_cap_pink");

  // The ball sits over the switch, so the switch is pressed beside it.
  Drag("Ball pink", WorldPoint(-3.5f, 1.2f), 0.3s);
  Down(0, "Slime Switch");
  EXPECT_EQ(SpriteOf("Slime Switch"), "push_pink_down");
  Up(0);
  EXPECT_EQ(SpriteOf("Slime Switch"), "push_pink_up");

  // A ball that misses the switch paints nothing.
  Drag("Ball blue", WorldPoint(-4.6f, 2.3f), 0.3s);
  // The second leg picks the ball up where the first left it. Both legs end in a release away from
  // the switch, and neither may change the colour.
  Drag("Ball blue", WorldPoint(-4.6f, -5), 0.3s);
  Wait(0.1s);
  EXPECT_EQ(SpriteOf("Slime Switch"), "push_pink_up");
  EXPECT_EQ(SpriteOf("Fidget/Body"), "fidget_body_pink");

  // The spinner goes where a finger takes it, in its new colour.
  Drag("Fidget", WorldPoint(-3, -8), 0.3s);
  EXPECT_LT(glm::distance(Vec2(Find("Fidget").position()), Vec2(-3, -8)), 0.05f);
  EXPECT_EQ(SpriteOf("Fidget/Body"), "fidget_body_pink");
}

TEST_F(SwitchToysTest, TheBallPenClicksOutAndInAndKeepsClickingWhileHeld) {
  Open("32 PenPlay");
  const Ref<Node> refill = Find("Refill");
  // Kept in world space, so the later distances hold whatever the refill's parent does; only the
  // clicked out pose is compared in local space.
  const Vec3 rest = refill->position();
  Tap("Pen Button");
  Wait(0.15s);
  EXPECT_EQ(refill->localPosition(), Vec3(1.08f, 3.2f, 0));
  EXPECT_EQ(Find("Pen Button").tag(), "second");
  Tap("Pen Button");
  Wait(0.15s);
  EXPECT_LT(glm::distance(refill->position(), rest), 1e-4f);
  EXPECT_EQ(Find("Pen Button").tag(), "first");
  EXPECT_EQ(Count("sound", "switches/ball_pen"), 2);

  // Held, it clicks once a tween: out, in, out...
  ClearLog();
  Down(0, "Pen Button");
  Wait(1s);
  Up(0);
  const int clicks = Count("sound", "switches/ball_pen");
  // The range leaves room for frame rounding: 7 to 11 clicks in a second means roughly 0.09 to
  // 0.14 s for each.
  EXPECT_GE(clicks, 7);
  EXPECT_LE(clicks, 11);
  // Lets the last tween finish, since the refill's position is compared below.
  Wait(0.2s);
  // The pen starts in, so an odd number of clicks leaves it out: 7 ends on "second", 8 on "first".
  const bool out = clicks % 2 == 1;
  EXPECT_EQ(Find("Pen Button").tag(), out ? "second" : "first");
  EXPECT_EQ(glm::distance(refill->position(), rest) > 0.5f, out);
  // The desk answers every press: a knock with a pulse, and a scratch for as long as it lasts.
  EXPECT_EQ(Count("sound", "switches/desk_tap"), 1);
  EXPECT_THAT(Logged("sound"), testing::Contains(StartsWith("switches/scribble_")));
}

TEST_F(SwitchToysTest, PensTwirlWhileHeldAndTurnOrTumbleUnderADrag) {
  Open("32 PenPlay");
  const Ref<Node> twirl = Find("Twirl Pen");
  const Quat still = twirl->rotation();
  Down(0, twirl);
  Wait(0.2s);
  // Multiplying by the inverse of the old rotation leaves just the turn made since the press,
  // whatever pose the pen started in.
  EXPECT_GT(glm::degrees(glm::angle(glm::inverse(still) * twirl->rotation())), 45);
  EXPECT_EQ(Count("sound", "switches/pen_spin"), 1);
  Up(0);
  const Quat stopped = twirl->rotation();
  Wait(0.3s);
  // Exact equality is meant: after release not even a slow drift is allowed.
  EXPECT_EQ(twirl->rotation(), stopped);

  for (const char* pen : {"Turn Pen", "Tumble Pen"}) {
    const Ref<Node> node = Find(pen);
    const Quat before = node->rotation();
    const Vec2 from = ScreenPointOf(node->position());
    Drag(from, from + Vec2(300, 120), 0.4s);
    EXPECT_GT(glm::degrees(glm::angle(glm::inverse(before) * node->rotation())), 10) << pen;
  }
  // The turn pen turns about the upright alone.
  EXPECT_NEAR(Find("Turn Pen").position().y, 0.45f, 1e-4f);
  // The axis may come out pointing up or down depending on the direction of the turn, hence the
  // absolute value.
  EXPECT_NEAR(std::abs(glm::dot(glm::axis(Find("Turn Pen").rotation()), Vec3(0, 1, 0))), 1, 1e-3f);
}

TEST_F(SwitchToysTest, TheEraserStartsTheDeskAfreshAndThePenCaseOpensTheClickerPen) {
  Open("32 PenPlay");
  // Clicks the pen out first, so that finding it on "first" afterwards shows the desk was rebuilt.
  Tap("Pen Button");
  Wait(0.2s);
  Tap("Eraser");
  WaitForScene("32 PenPlay");
  // The scene has the same name before and after, so the wait for it can end at once; these frames
  // give the reload time to happen.
  Wait(0.2s);
  EXPECT_EQ(Find("Pen Button").tag(), "first");
  EXPECT_EQ(Count("sound", "switches/eraser"), 1);
  Tap("Pen Case");
  WaitForScene("Main Box 10");
  EXPECT_EQ(Count("sound", "switches/pen_case"), 1);
}

TEST_F(SwitchToysTest, LeavingInMidDragLeavesNothingBehind) {
  struct Grip {
    const char* scene;
    const char* held;
  };
  // Read before any scene opens, as the value every visit must hand back.
  const Vec3 gravity = physics3d::gravity();
  for (const Grip grip :
       {Grip{"26 Switch", "Switch"}, Grip{"Slime Switch", "Ball sun"}, Grip{"Slime Switch", "Slime Switch"},
        Grip{"32 PenPlay", "Pen Button"}, Grip{"32 PenPlay", "Turn Pen"}}) {
    for (const bool home : {true, false}) {
      Open(grip.scene);
      Down(0, grip.held);
      Move(0, {540, 700});
      LeaveHolding(home);
      // Gives late sounds and delayed effects time to show up before the checks.
      Wait(2s);
      EXPECT_TRUE(shell::GatesOpen()) << grip.scene;
      EXPECT_TRUE(input::MultiTouch()) << grip.scene;
      EXPECT_EQ(physics3d::gravity(), gravity) << grip.scene;
      EXPECT_THAT(SoundsBesideMusic(), testing::IsEmpty()) << grip.scene << " " << grip.held;
    }
  }
}

}  // namespace
}  // namespace kk::switches
