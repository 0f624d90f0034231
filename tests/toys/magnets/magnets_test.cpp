/*
 * Puts magnets, volumes, thrusters and a launcher into small scenes built in code, lets the
 * physics run for a set time, then checks positions, speeds and component values. The last test
 * instead drags the magnet through the full Magnet Scene. Gravity is shared by the whole 3D
 * physics and not owned by a scene, so a test that turns it off sets it back at its end. Many
 * limits are chosen from how far a free fall would have gone in the same time.
 */
#include "engine/physics/body_settings.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "support/play_test.h"
#include "toys/magnets/fields.h"

namespace kk::magnets {
namespace {

using MagnetsTest = PlayTest;

// Without the item mark the ball still has a body and a collider, so it differs from a marked one
// only in what the magnet's filter looks at. Every ball starts out named "Ball"; rename it when a
// test must find one among several.
Node& AddBall(Scene& scene, Vec3 at, bool item = true) {
  Node& ball = scene.Add("Ball").At(at);
  ball.With<SphereCollider3D>(0.3f);
  ball.With<Body3D>();
  if (item) ball.With<InteractableItem>();
  return ball;
}

TEST_F(MagnetsTest, TheMagnetsPullFollowsItsRules) {
  Open("Field", [](Scene& scene) { scene.Add("Magnet").With<Magnet>(); });
  Magnet& magnet = *Find("Magnet").Get<Magnet>();
  struct Case {
    float distance;
    bool realism;
    bool attract;
    float pull;  // Along the way to the magnet.
  };
  // At exactly 2 there is no pull, and just beyond it the full 15, which without realism is still
  // 15 at distance 4. With realism the pull depends on distance: 21 just beyond 2, down to 12 at
  // 5. Switching attract off only turns the sign.
  for (const Case& c : {Case{2, false, true, 0},
                        {2.001f, false, true, 15},
                        {4, false, false, -15},
                        {2.001f, true, true, 15 * 1.4f},
                        {5, true, true, 15 * 0.8f},
                        {5, true, false, -15 * 0.8f}}) {
    magnet.realismMode = c.realism;
    magnet.attract = c.attract;
    const Vec3 force = magnet.ForceAt({c.distance, 0, 0});
    // The magnet sits at the origin and the point on the positive x side, so a pull towards the
    // magnet has a negative x; the minus makes attraction positive.
    EXPECT_NEAR(-force.x, c.pull, 1e-2f) << c.distance << " realism " << c.realism;
  }
}

TEST_F(MagnetsTest, OnlyBodiesThatQualifyAreMoved) {
  Open("Field", [](Scene& scene) {
    physics3d::SetGravity({0, 0, 0});
    auto& magnet = scene.Add("Magnet").With<Magnet>();
    magnet.onlyAffectInteractableItems = true;
    AddBall(scene, {3, 0, 0}).SetName("Item");
    AddBall(scene, {-3, 0, 0}, false).SetName("Plain");
    // This one has a collider but no body, so the magnet meets something in its field that it
    // cannot push.
    scene.Add("Fixed").At(0, 3, 0).With<SphereCollider3D>(0.3f);
  });
  Wait(0.3s);
  EXPECT_LT(Find("Item").position().x, 2.9f);
  EXPECT_FLOAT_EQ(Find("Plain").position().x, -3);
  // The checks above are EXPECTs, so a failed one still lets the test get here and restore gravity
  // for the next.
  physics3d::SetGravity({0, -9.81f, 0});
}

TEST_F(MagnetsTest, VolumesBounceFloatLiftAndFreeFromGravity) {
  Open("Field", [](Scene& scene) {
    auto& plate = scene.Add("Plate").At(-6, 0, 0);
    plate.With<BoxCollider3D>(Vec3(2, 0.5f, 2));
    plate.With<BouncePlate>();
    AddBall(scene, {-6, 0.5f, 0}).SetName("Bounced");

    auto& water = scene.Add("Water").At(0, 0, 0).Scaled(4);
    // The sphere goes on before Water, so that Water finds a collider of the wrong shape to
    // replace.
    water.With<SphereCollider3D>(1);
    water.With<Water>();
    AddBall(scene, {0, 0, 0}).SetName("Floating");

    auto& space = scene.Add("Space").At(6, 0, 0);
    space.With<BoxCollider3D>(Vec3(3, 6, 3));
    space.With<ZeroGravity>();
    AddBall(scene, {6, 0, 0}).SetName("Weightless");
  });
  // A sphere collider on the water is replaced by a trigger box.
  EXPECT_FALSE(Find("Water").Get<SphereCollider3D>());
  EXPECT_TRUE(Find("Water").Get<BoxCollider3D>()->trigger);
  // The size is in the node's own units: it reads 1 by 0.7 by 1 although the node is scaled by 4.
  EXPECT_EQ(Find("Water").Get<BoxCollider3D>()->size(), Vec3(1, 0.7f, 1));
  Wait(0.3s);
  EXPECT_GT(Find("Bounced").position().y, 0.5f);
  EXPECT_FLOAT_EQ(Find("Floating").Get<Body3D>()->drag, 1);
  EXPECT_FLOAT_EQ(Find("Weightless").Get<Body3D>()->gravityScale, 0);
  const float height = Find("Weightless").position().y;  // It fell for a step before the volume caught it.
  Wait(0.5s);
  EXPECT_NEAR(Find("Weightless").position().y, height, 0.15f);  // Falling, it would have dropped a metre.
}

TEST_F(MagnetsTest, AThrusterWithNoBodyStaysStillAndOneWithABodyRises) {
  Open("Field", [](Scene& scene) {
    scene.Add("Idle").With<ThrustEngine>();
    Node& rocket = AddBall(scene, {0, 0, 0});
    rocket.SetName("Rocket");
    rocket.With<ThrustEngine>().currentPowerPercentage = 0.1f;
  });
  // The test never sets this flag; the engine raises it itself when it finds no body.
  EXPECT_TRUE(Find("Idle").Get<ThrustEngine>()->forceDisableThruster);
  Wait(0.5s);
  // From rest, reaching 1 within half a second takes a net upward acceleration of about 2 * 1 /
  // 0.5², or 8, on top of what cancels gravity.
  EXPECT_GT(Find("Rocket").position().y, 1);
}

// Falling free until the ground is near, it then brakes to a slow sink, each fast step setting the lift
// from its speed.
TEST_F(MagnetsTest, AHoveringThrusterBrakesOnlyNearTheGround) {
  Open("Field", [](Scene& scene) {
    scene.Add("Floor").At(0, -0.5f, 0).With<BoxCollider3D>(Vec3(10, 1, 10));
    Node& drone = scene.Add("Drone").At(0, 4, 0);
    drone.With<SphereCollider3D>(0.3f);
    drone.With<Body3D>(BodySettings{.mass = 2});
    drone.With<ThrustEngine>().hoverMode = true;
  });
  const Ref<Body3D> body = Find("Drone").Get<Body3D>();
  const auto& engine = *Find("Drone").Get<ThrustEngine>();
  EXPECT_FLOAT_EQ(body->drag, 0.2f);
  EXPECT_FLOAT_EQ(body->angularDrag, 0.2f);
  Wait(0.4s);  // Still out of reach of the ground.
  // Free fall covers about 0.8 in 0.4 s, which leaves the drone near 3.2.
  EXPECT_GT(Find("Drone").position().y, 2.5f);
  EXPECT_EQ(engine.lastHoverPerc, 0);
  // Unbraked, it would fall about 5.9 in these 1.1 s, more than the 4 it started from.
  Wait(0.7s);
  const float speed = glm::length(body->velocity());
  EXPECT_GT(Find("Drone").position().y, 0.5f);
  EXPECT_GT(speed, 0.5f);
  EXPECT_LT(speed, 1.2f);  // Lift of ten times its speed against gravity: about one unit a second.
  // At a speed of 1 the share is 0.02; the margin of 0.002 stands for 0.1 of speed.
  EXPECT_NEAR(engine.lastHoverPerc, speed / 50, 0.002f);
}

// Two templates: only the first is thrown; ten at most live at once.
TEST_F(MagnetsTest, TheLauncherThrowsOnlyItsFirstTemplateAndKeepsTen) {
  Open("Field", [](Scene& scene) {
    physics3d::SetGravity({0, 0, 0});
    auto& launcher = scene.Add("Launcher").With<ProjectileSpawn>();
    // This is the time between throws, not a number per second: 1.2 s gives about 24 throws, well
    // past the ten that may stay.
    launcher.emitRate = 0.05f;
    launcher.limitObjectsInScene = true;
    launcher.objects = {{"First", [](Node& n) { n.With<SphereCollider3D>(0.1f); }},
                        {"Second", [](Node& n) { n.With<SphereCollider3D>(0.1f); }}};
  });
  Wait(1.2s);
  EXPECT_EQ(FindAll("First(Clone)").size(), 10u);
  EXPECT_TRUE(FindAll("Second(Clone)").empty());
  physics3d::SetGravity({0, -9.81f, 0});
}

TEST_F(MagnetsTest, TheMagnetGathersTheSteelAndLeavesTheWood) {
  Open("Magnet Scene");
  // The table lies still and quiet until the player moves the magnet.
  Wait(2s);
  EXPECT_EQ(Count("sound", "magnets/clink") + Count("sound", "magnets/knock"), 0);
  const Ref<Node> magnet = Find("Magnet");
  Down(0, magnet);
  const Vec2 from = ScreenPointOf(magnet->position());
  const Vec2 to = ScreenPointOf(Vec3(0, 1.3f, -2));
  // The drag is spread over 20 moves and about a second, so the physics runs between them and the
  // balls can follow. Dividing by 20.f keeps the fraction from being cut to zero.
  for (int step = 1; step <= 20; ++step) {
    Move(0, from + (to - from) * (step / 20.f));
    Wait(0.05s);
  }
  Wait(2s);
  int near = 0;
  for (const Ref<Node>& ball : FindAll("Ball"))
    near += glm::distance(Vec2(ball->position().x, ball->position().z),
                          Vec2(magnet->position().x, magnet->position().z)) < 3;
  // Each comparison adds 0 or 1, and distance is taken across the table, leaving height out; at
  // least five balls must be within 3.
  EXPECT_GT(near, 4);
  EXPECT_NEAR(magnet->position().z, -2, 0.3f);
  // The log was not cleared, but the count was zero before the drag, so these clinks come from
  // moving the magnet.
  EXPECT_GT(Count("sound", "magnets/clink"), 0);
  Up(0);

  Tap("Pull");
  EXPECT_FALSE(magnet->Get<Magnet>()->attract);
  // The button's node keeps the name "Pull" while its label changes, so it is still looked up by
  // the old word.
  EXPECT_EQ(TextOf("Pull"), "Push");
}

}  // namespace
}  // namespace kk::magnets
