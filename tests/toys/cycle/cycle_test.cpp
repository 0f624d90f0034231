#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "shell/gates.h"
#include "support/play_test.h"
#include "toys/cycle/crank.h"
#include "toys/cycle/gears_controller.h"
#include "toys/cycle/track.h"

namespace kk::cycle {
namespace {

using CycleTest = PlayTest;

/// Degrees in [0, 360).
float Wrapped(float degrees) {
  const float wrapped = std::fmod(degrees, 360.f);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

/// How far apart two angles are, the short way round.
float Apart(float a, float b) {
  const float d = Wrapped(a - b);
  return std::min(d, 360 - d);
}

float TurnOf(const Node& node) { return node.eulerAngles().z; }

Vec2 OnCircle(Vec2 centre, float radius, float degrees) {
  return centre + radius * Vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
}

/// A finger goes round `node`'s centre from `from` to `to` degrees, `step` degrees a frame, and stays down.
void Circle(PlayTest& test, const Node& node, float radius, float from, float to, float step,
            bool press = true) {
  const Vec2 centre = ScreenPointOf(node.position());
  if (press) test.Down(0, OnCircle(centre, radius, from));
  const int steps = static_cast<int>(std::abs(to - from) / step);
  for (int i = 1; i <= steps; ++i) {
    test.Move(
        0, OnCircle(centre, radius, from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)));
  }
}

bool Running(const Node& chain) { return chain.Get<Animator>()->enabled(); }

Vec2 RoadOffset(const Node& road) { return road.Get<SpriteRenderer>()->material().textureOffset(); }

TEST_F(CycleTest, PedallingForwardRidesAndBackwardFreewheels) {
  Open("46 Cycle");
  Node& crank = Find("Crank");
  Node& tyre = Find("Rear Wheel");
  const Node& chain = Find("chain-1");
  const Node& road = Find("Road");
  EXPECT_TRUE(IsShowing("Arrow"));

  // A slow full turn forward, starting on the pedal: the crank follows the finger without a jump, the tyre
  // turns with it, the chain runs, the road scrolls and the pawls tick once each 20 degrees.
  const float start = TurnOf(crank);
  Circle(*this, crank, 110, 0, 4, 4);
  EXPECT_LT(Apart(TurnOf(crank), start + 4), 1);
  Circle(*this, crank, 110, 4, 364, 2, false);
  EXPECT_LT(Apart(TurnOf(crank), start + 4), 1);
  EXPECT_LT(Apart(TurnOf(tyre), TurnOf(crank)), 0.5f);
  EXPECT_TRUE(Running(chain));
  EXPECT_NE(RoadOffset(road), Vec2(0));
  EXPECT_NEAR(Count("sound", "cycle/freewheel"), 18, 1);
  // The pedals stay level however the crank turns.
  EXPECT_LT(Apart(TurnOf(Find("Pedal")), 0), 0.5f);

  // Back: the chain and the ticking stop, the road and the tyre hold still. The crank tells which way it
  // went a frame late, so the tyre follows it back for that first frame.
  Circle(*this, crank, 110, 4, 120, 3, false);
  Circle(*this, crank, 110, 120, 114, 3, false);
  const Vec2 rode = RoadOffset(road);
  const float rolled = TurnOf(tyre);
  ClearLog();
  Circle(*this, crank, 110, 114, 20, 3, false);
  Wait(0.2s);
  EXPECT_FALSE(Running(chain));
  EXPECT_EQ(RoadOffset(road), rode);
  EXPECT_FLOAT_EQ(TurnOf(tyre), rolled);

  // Forward again, then the finger lifts: the chain stops.
  Circle(*this, crank, 110, 20, 60, 3, false);
  EXPECT_TRUE(Running(chain));
  Up(0);
  Step(2);
  EXPECT_FALSE(Running(chain));
  EXPECT_THAT(Logged("log"), testing::Contains("Up"));
  EXPECT_FALSE(IsShowing("Arrow"));
}

// Pedalling on through the top of the turn: in the frame where the crank's angle comes round from 358 to
// 12, the cog keeps its last frame's turn and the chain runs on, as if the crank had not seemed to go back.
TEST_F(CycleTest, PedallingThroughTheTopOfTheTurnIsNotABackstep) {
  Open("46 Cycle");
  const Node& crank = Find("Crank");
  const Node& cog = Find("Cog");
  const float start = TurnOf(crank);
  Circle(*this, crank, 110, 0, 358 - start, 2);
  Step(1);
  ASSERT_LT(Apart(TurnOf(crank), 358), 1);
  ASSERT_TRUE(Running(Find("chain-1")));
  const float held = TurnOf(cog);
  const Vec2 centre = ScreenPointOf(crank.position());
  Move(0, OnCircle(centre, 110, 372 - start));
  EXPECT_LT(Apart(TurnOf(crank), 12), 1);
  EXPECT_FLOAT_EQ(TurnOf(cog), held);
  EXPECT_TRUE(Running(Find("chain-1")));
  // The next frame forward follows the crank again.
  Move(0, OnCircle(centre, 110, 376 - start));
  Step(1);
  EXPECT_LT(Apart(TurnOf(cog), TurnOf(crank)), 1);
  Up(0);
}

// A press beside the crank turns nothing, and the chain does not run for a finger that circles elsewhere.
TEST_F(CycleTest, CirclingAwayFromTheCrankDoesNotRide) {
  Open("46 Cycle");
  const Node& crank = Find("Crank");
  const float start = TurnOf(crank);
  const Vec2 sky = ScreenPointOf(Find("Saddle").position()) + Vec2(0, 400);
  Down(0, sky);
  for (int i = 1; i <= 30; ++i) Move(0, OnCircle(sky - Vec2(100, 0), 100, 6.f * i));
  EXPECT_FLOAT_EQ(TurnOf(crank), start);
  EXPECT_FALSE(Running(Find("chain-1")));
  EXPECT_EQ(RoadOffset(Find("Road")), Vec2(0));
}

TEST_F(CycleTest, TheHandleRidesTheTrackWhileItsAngleGrows) {
  Open("Cycle Track");
  Node& handle = Find("handle");
  const Node& chain = Find("chain-1");
  const auto& riding = *handle.Get<CycleSoundController>();
  Circle(*this, handle, 150, 90, 180, 3);
  // Each change of the shown angle that grows it is a step of the track.
  const int steps = riding.AngleValue;
  EXPECT_GT(steps, 20);
  EXPECT_EQ(std::stoi(TextOf("Angle")), riding.previousAngleValue);
  EXPECT_NEAR(riding.offset, 0.01f * static_cast<float>(steps), 1e-4f);
  EXPECT_NEAR(RoadOffset(Find("Road")).y, -riding.offset, 1e-5f);
  EXPECT_TRUE(Running(chain));
  EXPECT_TRUE(handle.Get<AudioSource>()->playing());
  EXPECT_EQ(Count("sound", "cycle/ride"), 1);
  EXPECT_LT(Apart(TurnOf(Find("Rear Wheel")), TurnOf(handle)), 0.5f);
  // The pedals go round with the handle, and stay level.
  EXPECT_LT(Apart(TurnOf(Find("Crank")), TurnOf(handle)), 0.5f);
  EXPECT_LT(Apart(TurnOf(Find("Pedal")), 0), 0.5f);
  EXPECT_FALSE(IsShowing("Arrow"));

  // Turning back stops the sound and the chain at once, and rides nothing.
  Circle(*this, handle, 150, 180, 170, 2, false);
  EXPECT_FALSE(Running(chain));
  EXPECT_FALSE(handle.Get<AudioSource>()->playing());
  EXPECT_EQ(riding.AngleValue, steps);
  EXPECT_GT(Count("log", "Stopped"), 0);

  // Forward again rides on; lifting the finger silences the ride even so.
  Circle(*this, handle, 150, 170, 210, 3, false);
  EXPECT_TRUE(handle.Get<AudioSource>()->playing());
  Up(0);
  Step(2);
  EXPECT_FALSE(handle.Get<AudioSource>()->playing());
  EXPECT_FLOAT_EQ(handle.Get<AudioSource>()->volume(), 0);

  // A handle held still stops riding within a fifth of a second.
  Circle(*this, handle, 150, 90, 130, 3);
  EXPECT_TRUE(Running(chain));
  Wait(0.25s);
  EXPECT_FALSE(Running(chain));
  EXPECT_FALSE(handle.Get<AudioSource>()->playing());
  Up(0);
}

// The grip follows the finger, turns the handle, whirrs while it moves, and goes home when let go.
TEST_F(CycleTest, TheGripTurnsTheHandleAndSpringsHome) {
  Open("Cycle Track");
  Node& handle = Find("handle");
  Node& grip = Find("bubble1");
  const Vec3 socket = grip.localPosition();
  const Vec2 centre = ScreenPointOf(handle.position());
  const float reach = glm::length(ScreenPointOf(grip.position()) - centre);
  Down(0, ScreenPointOf(grip.position()));
  for (int i = 1; i <= 20; ++i) Move(0, OnCircle(centre, reach, 3.f * i));
  EXPECT_LT(glm::length(ScreenPointOf(grip.position()) - OnCircle(centre, reach, 60)), 8);
  EXPECT_GT(handle.Get<CycleSoundController>()->AngleValue, 10);
  EXPECT_GE(Count("sound", "cycle/whirr"), 1);
  EXPECT_TRUE(handle.Get<AudioSource>()->playing());
  // Letting go of the grip lets go of the handle: the ride falls silent.
  Up(0);
  Step(1);
  EXPECT_FALSE(handle.Get<AudioSource>()->playing());
  Wait(0.5s);
  EXPECT_LT(glm::length(grip.localPosition() - socket), 1e-3f);
}

// The shown angle drives the rules: growth rides a step however large, anything else stops, a text that is
// not a number counts as 0.
TEST_F(CycleTest, TheRidingRulesFollowTheShownNumber) {
  Open("Riding", [](Scene& scene) {
    scene.Add("Main Camera").At(0, 0, -10).With<Camera>();
    auto& canvas = ui::AddCanvas(scene);
    Node& rider = scene.Add("Rider");
    rider.With<AudioSource>("cycle/ride").loop = true;
    auto& riding = rider.With<CycleSoundController>();
    riding.angleText = canvas.node().Add("Angle").With<ui::Text>("0");
    Node& chain = scene.Add("Chain");
    riding.chainAnimator = chain.With<Animator>();
    riding.track = scene.Add("Track");
    riding.track->With<SpriteRenderer>("cycle/road");
  });
  auto& riding = *Find("Rider").Get<CycleSoundController>();
  int told = 0;
  riding.OnVariableChange.Add(riding, [&told](float) { ++told; });
  const auto show = [&riding](std::string text) {
    riding.angleText->SetText(std::move(text));
    riding.OnAngleValueChange();
  };
  for (const char* text : {"10", "20", "25"}) show(text);
  EXPECT_EQ(riding.AngleValue, 3);
  EXPECT_EQ(told, 3);
  EXPECT_NEAR(riding.offset, 0.03f, 1e-6f);
  EXPECT_NEAR(RoadOffset(Find("Track")).y, -0.03f, 1e-6f);
  EXPECT_TRUE(riding.myAudioSource->playing());
  EXPECT_FLOAT_EQ(riding.myAudioSource->volume(), 1);
  EXPECT_TRUE(riding.chainAnimator->enabled());
  EXPECT_EQ(Logged("haptic").size(), 3u);

  show("25");
  EXPECT_FALSE(riding.chainAnimator->enabled());
  EXPECT_FALSE(riding.myAudioSource->playing());
  EXPECT_FLOAT_EQ(riding.myAudioSource->volume(), 0);
  EXPECT_EQ(Count("log", "Stopped"), 1);
  show("thirty");
  EXPECT_EQ(riding.previousAngleValue, 0);
  show("-1");
  EXPECT_EQ(riding.AngleValue, 3);
  show("4");
  EXPECT_EQ(riding.AngleValue, 4);

  riding.AngleValueChange(4);
  EXPECT_EQ(told, 4);
  riding.AngleValueChange(9);
  EXPECT_EQ(told, 5);
  EXPECT_EQ(riding.AngleValueChange(), 9);
}

// A drag of "Cube" carries its parent, keeping the cube under the finger; another name stays put, and both
// tell their subscribers of the press, each move and the release.
TEST_F(CycleTest, ADraggedCubeCarriesItsParentAndOthersStayPut) {
  Open("Drags", [](Scene& scene) {
    scene.Add("Main Camera").At(0, 0, -10).With<Camera>();
    Node& cart = scene.Add("Cart").At(-2, 0, 0);
    Node& cube = cart.Add("Cube").At(0, 2, 0);
    cube.With<BoxCollider2D>(Vec2(1));
    cube.With<CycleD>();
    Node& post = scene.Add("Post").At(3, -3, 0);
    post.With<BoxCollider2D>(Vec2(1));
    post.With<CycleD>();
  });
  for (const char* name : {"Cube", "Post"}) {
    Node& dragged = Find(name);
    auto& drag = *dragged.Get<CycleD>();
    int down = 0, moves = 0, up = 0;
    drag.ActionDownEvent.Add(drag, [&down] { ++down; });
    drag.ActionMoveEvent.Add(drag, [&moves] { ++moves; });
    drag.ActionUpEvent.Add(drag, [&up] { ++up; });
    const Vec3 before = dragged.position();
    const Vec2 grab = ScreenPointOf(before) + Vec2(20, -10);
    Down(0, grab);
    for (int i = 1; i <= 5; ++i) Move(0, grab + Vec2(30.f * i, 40.f * i));
    Up(0);
    const bool cube = std::string_view(name) == "Cube";
    const Camera& camera = *Camera::Main();
    const Vec3 moved =
        cube ? before + camera.ScreenToWorld(grab + Vec2(150, 200)) - camera.ScreenToWorld(grab) : before;
    EXPECT_LT(glm::length(dragged.position() - moved), 0.02f) << name;
    EXPECT_EQ(down, 1) << name;
    EXPECT_GE(moves, 5) << name;
    EXPECT_EQ(up, 1) << name;
  }
}

/// The turn of a follower as the driving gear's turn says it should be.
float Expected(const FollowP2& follower, float crank) {
  return Wrapped(Wrapped(crank) * static_cast<float>(follower.direction) * follower.offset);
}

TEST_F(CycleTest, TheGearTrainTurnsAtWholeRatiosAndSoundsEachMaterial) {
  Open("Gears");
  Node& crank = Find("Gear 1");
  for (int i = 0; i < 3; ++i) Tap("Plus");
  Step(2);
  Circle(*this, crank, 180, 10, 250, 3);
  Step(1);
  const float turned = crank.localEulerAngles().z;
  std::vector<float> ratios;
  for (int i = 2; i <= 5; ++i) {
    const auto& follower = *Find("Gear " + std::to_string(i)).Get<FollowP2>();
    ratios.push_back(static_cast<float>(follower.direction) * follower.offset);
    EXPECT_EQ(follower.offset, std::round(follower.offset)) << i;
    EXPECT_LT(Apart(Find("Gear " + std::to_string(i)).localEulerAngles().z, Expected(follower, turned)), 0.5f)
        << i;
  }
  // Gears that mesh turn opposite ways, small ones faster.
  EXPECT_EQ(ratios, (std::vector<float>{-2, 3, -2, 3}));
  // Steel and plastic each click with their own sounds.
  int metal = 0, plastic = 0;
  for (const std::string& sound : Logged("sound")) {
    metal += sound.starts_with("cycle/gear_metal");
    plastic += sound.starts_with("cycle/gear_plastic");
  }
  EXPECT_GT(metal, 5);
  EXPECT_GT(plastic, 5);
  Up(0);
  EXPECT_THAT(Logged("log"), testing::Contains(testing::StartsWith("base angle ")));
}

// A flick forward sets the train spinning anticlockwise on its own; a press stops it dead.
TEST_F(CycleTest, AFlickSpinsTheTrainAndAPressStopsIt) {
  Open("Gears");
  Node& crank = Find("Gear 1");
  Circle(*this, crank, 180, 0, 60, 12);
  Up(0);
  Wait(0.3s);
  const float spin = crank.Get<Body2D>()->angularVelocity();
  EXPECT_GT(spin, 90);
  const float before = crank.localEulerAngles().z;
  Wait(0.2s);
  EXPECT_GT(Apart(crank.localEulerAngles().z, before), 10);
  // The follower reads the driving gear's turn before physics moves it on: it may be a step behind.
  const auto& follower = *Find("Gear 2").Get<FollowP2>();
  const float lag = std::abs(spin * follower.offset) * 0.02f + 0.5f;
  EXPECT_LT(Apart(Find("Gear 2").localEulerAngles().z, Expected(follower, crank.localEulerAngles().z)), lag);

  // A still press and release stops it and leaves it still.
  Tap(crank);
  Wait(0.3s);
  const float held = crank.localEulerAngles().z;
  Wait(0.3s);
  EXPECT_LT(Apart(crank.localEulerAngles().z, held), 0.5f);
}

TEST_F(CycleTest, PlusAndMinusShowTwoToFiveGearsAndTheLeverSwitchesToNeon) {
  Open("Gears");
  EXPECT_TRUE(IsShowing("Gear 2"));
  EXPECT_FALSE(IsShowing("Gear 3"));
  EXPECT_FALSE(IsShowing("Minus"));
  for (int i = 3; i <= 5; ++i) {
    Tap("Plus");
    Step(1);
    EXPECT_TRUE(IsShowing("Gear " + std::to_string(i)));
  }
  EXPECT_FALSE(IsShowing("Plus"));
  EXPECT_TRUE(IsShowing("Minus"));
  Tap("Minus");
  Step(1);
  EXPECT_FALSE(IsShowing("Gear 5"));
  EXPECT_TRUE(IsShowing("Gear 4"));
  EXPECT_TRUE(IsShowing("Plus"));
  for (int i = 0; i < 2; ++i) Tap("Minus");
  Step(1);
  EXPECT_FALSE(IsShowing("Minus"));
  EXPECT_FALSE(IsShowing("Gear 3"));
  EXPECT_EQ(Count("sound", "cycle/gear_slot"), 6);
  EXPECT_EQ(Count("sound", "kit/click"), 0);

  const auto& gears = *scene().FindFirst<GearsController>();
  const auto wheel = [](int i) {
    return Find("Gear " + std::to_string(i) + "/Wheel").Get<MeshRenderer>()->material();
  };
  const Sprite plainBackdrop = gears.BgPanel->sprite();
  Tap("Lever");
  Step(1);
  EXPECT_EQ(wheel(1), gears.NeonSprites[0]);
  EXPECT_EQ(wheel(2), gears.NeonSprites[1]);
  EXPECT_EQ(gears.BgPanel->sprite(), gears.BG[1]);
  EXPECT_EQ(Find("Lever/Knob").Get<MeshRenderer>()->material(), gears.LiverSprites[1]);
  Tap("Lever");
  Step(1);
  EXPECT_EQ(wheel(1), gears.SimpleSprites[0]);
  EXPECT_EQ(gears.BgPanel->sprite(), plainBackdrop);
  EXPECT_EQ(Find("Lever/Knob").Get<MeshRenderer>()->material(), gears.LiverSprites[0]);
  EXPECT_EQ(Count("sound", "cycle/night_shift"), 2);
}

// Leaving by Home or by the back key with a finger on the crank leaves the gates and multi-touch as they
// were, and nothing of the scene sounds on.
TEST_F(CycleTest, LeavingInMidTurnLeavesNothingBehind) {
  for (const char* name : {"46 Cycle", "Cycle Track", "Gears"}) {
    for (const bool byHome : {true, false}) {
      Open(name);
      const bool multiTouch = input::MultiTouch();
      const char* crank = std::string_view(name) == "Gears"      ? "Gear 1"
                          : std::string_view(name) == "46 Cycle" ? "Crank"
                                                                 : "handle";
      Circle(*this, Find(crank), 150, 0, 60, 4);
      LeaveHolding(byHome);
      Wait(1s);
      EXPECT_TRUE(shell::GatesOpen()) << name << byHome;
      EXPECT_EQ(input::MultiTouch(), multiTouch) << name << byHome;
      EXPECT_THAT(SoundsBesideMusic(), testing::IsEmpty()) << name << byHome;
    }
  }
}

}  // namespace
}  // namespace kk::cycle
