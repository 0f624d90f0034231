/*
 * Checks how bodies move, sleep, wake and collide, with each test run once in 2D and once in 3D
 * through the kit in dimensions.h. A test builds crates and a floor, lets time pass with Step or
 * RunFor, and compares the outcome with simple mechanics. Physics advances in steps of 0.02 s
 * while frames last a sixtieth of a second, so a frame may hold one physics step, two or none.
 * That mismatch explains many of the tolerances and the short waits before a reading.
 */
#include "engine/physics/dimensions.h"

namespace kk {
namespace {

template <class D>
using BodyTest = PhysicsTest<D>;
TYPED_TEST_SUITE(BodyTest, Dimensions);

// Runs a function during the frame, as a game's own script would. What it reads there can differ
// from what is read after Step returns.
class EveryFrame final : public Component {
 public:
  explicit EveryFrame(std::function<void()> call) : call_(std::move(call)) {}

 private:
  void OnFrame() override { call_(); }
  std::function<void()> call_;
};

TYPED_TEST(BodyTest, ForceModesMassAndDrag) {
  // With mass 2 and a push of 10, a Force acts for one physics step: 10 / 2 * 0.02 = 0.1.
  // Acceleration leaves out the mass, Impulse leaves out the time, and VelocityChange leaves out
  // both. A drag of 1 leaves 10 / e, about 3.7, after a second.
  const struct {
    ForceMode mode;
    float drag;
    float speed;
  } cases[] = {{ForceMode::Force, 0, 0.1f},
               {ForceMode::Acceleration, 0, 0.2f},
               {ForceMode::Impulse, 0, 5},
               {ForceMode::VelocityChange, 0, 10},
               {ForceMode::VelocityChange, 1, 3.7f}};
  for (const auto& test : cases) {
    auto& body = this->Crate(0, 0, {.mass = 2, .gravityScale = 0, .drag = test.drag});
    body.AddForce(TypeParam::Of(10, 0), test.mode);
    this->RunFor(1s);
    EXPECT_NEAR(body.velocity().x, test.speed, test.speed * 0.02f);
    // The next crate is made at the same place and must not collide with this one.
    body.node().DestroyNow();
  }
}

TYPED_TEST(BodyTest, AnOffCentrePushTurnsAboutTheCentreOfMass) {
  auto& through = this->Crate(0, 0, {.gravityScale = 0});
  auto& beside = this->Crate(10, 0, {.gravityScale = 0, .angularDrag = 0});
  // Moving the collider moves the centre of mass to (1, 0), which is where the push lands, so it
  // gives no turn. The body must take up the new offset before the push is applied.
  through.node().template Get<Collider>()->offset = {1, 0, 0};
  through.AddForceAt(TypeParam::Of(0, 1), TypeParam::Of(1, 0), ForceMode::Impulse);
  // A push of 0.1 at half a unit from the centre gives 0.05 of angular momentum. Divided by 1/6
  // that is 0.3 radians per second, about 17 degrees after one second.
  beside.AddForceAt(TypeParam::Of(0, 0.1f), TypeParam::Of(10.5f, 0), ForceMode::Impulse);
  this->RunFor(1s);
  EXPECT_NEAR(DeltaAngle(0, through.node().eulerAngles().z), 0, 0.01f);
  EXPECT_NEAR(beside.node().eulerAngles().z, Degrees(0.05f * 6), 1);  // A unit box's inertia is 1/6.
}

TYPED_TEST(BodyTest, AnExplosionFadesWithDistance) {
  // The strength falls off linearly to nothing at radius 4: at distance 1 it is 8 * 3/4 = 6, at
  // distance 3 it is 8 * 1/4 = 2. The velocity is read without a step, so gravity has had no part
  // in it.
  for (const auto& [x, speed] : {std::pair(-1.f, -6.f), {3.f, 2.f}, {5.f, 0.f}}) {
    auto& body = this->Crate(x, 0);
    body.AddExplosionForce(8, TypeParam::Of(0, 0), 4, ForceMode::Impulse);
    EXPECT_THAT(body.velocity(), IsNear(TypeParam::Of(speed, 0)));
  }
}

TYPED_TEST(BodyTest, FrozenAxesHoldAgainstPhysicsButNotAgainstTheGame) {
  auto& rail = this->Crate(0, 0, {.frozen = Freeze::X | Freeze::Rotation});
  auto& axle = this->Crate(5, 0, {.frozen = Freeze::Position});
  for (auto* body : {&rail, &axle}) {
    // The push runs along x, so just its height of 0.1 below the centres acts as a lever, even for
    // the axle 5 units away. Unfrozen, it would both shift and turn either crate.
    body->AddForceAt(TypeParam::Of(1, 0), TypeParam::Of(0, -0.1f), ForceMode::Impulse);
  }
  this->RunFor(1s);
  EXPECT_THAT(rail.node().position(), IsNear(Vec3(0, -4.8f, 0), 0.15f));
  EXPECT_NEAR(rail.node().eulerAngles().z, 0, 1e-3f);
  EXPECT_THAT(axle.node().position(), IsNear(Vec3(5, 0, 0)));
  EXPECT_GT(axle.node().eulerAngles().z, 20);

  // Freezing binds the simulation alone: a move by the game takes effect, and the body then holds
  // at its new place.
  axle.node().SetPosition(Vec2(7, 1));
  this->RunFor(1s);
  EXPECT_THAT(axle.node().position(), IsNear(Vec3(7, 1, 0)));

  // Freezing a moving body stops it where it is.
  auto& slider = this->Crate(-5, 0, {.gravityScale = 0});
  slider.AddForceAt(TypeParam::Of(3, 1), TypeParam::Of(-5, -0.2f), ForceMode::Impulse);
  this->RunFor(0.5s);
  slider.frozen = Freeze::All;
  // Two frames last 33 ms, so at least one physics step sees the freeze before the resting place
  // is noted.
  this->Step(2);
  const Vec3 stopped = slider.node().position();
  const float turned = slider.node().eulerAngles().z;
  this->RunFor(1s);
  EXPECT_THAT(slider.node().position(), IsNear(stopped, 1e-3f));
  EXPECT_NEAR(DeltaAngle(turned, slider.node().eulerAngles().z), 0, 0.1f);
}

TYPED_TEST(BodyTest, IsDrawnMovingEvenlyWhileTheGameSeesWholeSteps) {
  auto& body = this->Crate(0, 0, {.gravityScale = 0});
  body.SetVelocity(TypeParam::Of(5, 0));
  // At 5 units per second a physics step covers 0.1, so inside a frame callback x must be a
  // multiple of 0.1. The remainder is signed, which lets a value just below a multiple pass too.
  body.node().template With<EveryFrame>(
      [&] { EXPECT_NEAR(std::remainder(body.node().position().x, 5 * 0.02f), 0, 1e-4f); });
  this->Step(3);
  for (int frame = 0; frame < 20; ++frame) {
    const float before = body.node().position().x;
    this->Step();
    // Read between frames, the position is the smoothed one and moves by the same 0.083 each time,
    // whether or not a physics step fell into that frame.
    EXPECT_NEAR(body.node().position().x - before, 5.f / 60, 1e-4f);
  }
}

TYPED_TEST(BodyTest, WritingOneAxisEveryFrameDoesNotSlowTheFall) {
  Node& free = this->Crate(0, 0).node();
  Node& steered = this->Crate(5, 0).node();
  steered.With<EveryFrame>([&] {
    // The move changes x alone. If it also wrote back an out-of-date height, this crate would drop
    // behind the free one.
    steered.Translate({0.01f, 0, 0});
    EXPECT_NEAR(steered.position().y, free.position().y, 1e-4f);
  });
  this->Step(60);
  EXPECT_NEAR(steered.position().x, 5.6f, 1e-3f);
}

TYPED_TEST(BodyTest, ASleeperWakesWhenItsWorldChanges) {
  // Each change must move the crate by more than 0.7. The slide is the tightest: the floor's top
  // goes from 0 to -0.8, so the crate drops 0.8.
  const std::pair<const char*, std::function<void(Node&)>> changes[] = {
      {"gravity", [](Node&) { TypeParam::SetGravity(TypeParam::Of(0, 9)); }},
      {"floor off", [](Node& floor) { floor.SetActive(false); }},
      {"floor jumps", [](Node& floor) { floor.At(0, -30); }},
      {"floor slides", [](Node& floor) { floor.At(0, -1.3f); }},
      {"floor shrinks", [](Node& floor) { floor.Scaled(0); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    this->Restart();
    Node& floor = this->Floor();
    Body& body = this->Crate(3, 0.5f);
    // Setting gravity to the value it already has must not keep the crate awake, or the check for
    // sleep below would fail.
    body.node().With<EveryFrame>([] { TypeParam::SetGravity(TypeParam::gravity()); });
    this->RunFor(4s);
    ASSERT_TRUE(body.asleep());
    change(floor);
    this->RunFor(1s);
    EXPECT_GT(std::abs(body.node().position().y - 0.5f), 0.7f);
  }
}

TYPED_TEST(BodyTest, ADraggedKinematicBodyPushesAndFallsFromRestWhenLetGo) {
  auto& pusher = this->Crate(0, 0, {.kinematic = true});
  auto& pushed = this->Crate(1.5f, 0, {.gravityScale = 0});
  for (int frame = 0; frame < 30; ++frame) {
    // A tenth of a unit per frame is 6 units per second, and the pushed crate must pick up most of
    // that.
    pusher.node().Translate({0.1f, 0, 0});
    this->Step();
  }
  EXPECT_GT(pushed.velocity().x, 4);

  // The drag speed must not live on once the body is free. It should drop straight down from x =
  // 3, not fly on to 9.
  pusher.kinematic = false;
  this->RunFor(1s);
  EXPECT_THAT(pusher.node().position(), IsNear(Vec3(3, -4.8f, 0), 0.25f));
}

TYPED_TEST(BodyTest, ChildCollidersCarryTheirBodyAndFollowScale) {
  this->Floor();
  Node& table = this->Add("Table", 0, 3);
  table.With<typename TypeParam::BodyType>();
  // The table has no collider of its own. The legs reach 1.5 below it, so it rests at 1.5, and at
  // twice the size it rests at 3.
  for (const float x : {-2.f, 2.f}) TypeParam::Box(table.Add("Leg").At(x, -1));
  this->RunFor(2s);
  EXPECT_NEAR(table.position().y, 1.5f, 0.03f);

  for (int frame = 1; frame <= 60; ++frame) {
    const float scale = 1 + frame / 60.f;
    // Growing over sixty frames lets the floor lift the table bit by bit. The negative x also
    // mirrors the legs.
    table.Scaled(-scale, scale, scale);
    this->Step();
  }
  this->RunFor(2s);
  EXPECT_NEAR(table.position().y, 3, 0.03f);
}

TYPED_TEST(BodyTest, BouncesLikeTheLivelierSurface) {
  this->Floor();
  Node& ball = this->Add("Ball", 0, 4.5f);
  TypeParam::Ball(ball).bounce = 0.8f;
  ball.With<typename TypeParam::BodyType>();
  // The fall of 4 units takes 0.90 s and the rise after it 0.72 s, so the ball is read at its
  // highest. It leaves with 0.8 of its speed, which gives 0.64 of the height.
  this->RunFor(1.63s);
  EXPECT_NEAR(ball.position().y, 0.5f + 4 * 0.64f, 0.3f);
}

TYPED_TEST(BodyTest, SurvivesZeroScalesAndBadNumbers) {
  this->Floor();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Vec3& scale : {Vec3(0), Vec3(1, 1, 0), Vec3(0, 1, 1), Vec3(1e-3f), Vec3(nan)}) {
    this->Crate(0, 1).node().Scaled(scale);
  }
  this->Crate(3, 1, {.mass = 0}).AddForce(TypeParam::Of(nan, 0));
  this->Crate(nan, 1);
  // Stands apart from the broken crates. If one bad number spread through the simulation, this
  // crate would not come to rest on the floor.
  Node& witness = this->Crate(9, 2).node();
  this->RunFor(2s);
  EXPECT_NEAR(witness.position().y, 0.5f, 0.03f);
}

TYPED_TEST(BodyTest, QueriesSeeTheSameFramesChanges) {
  Node& parent = this->Add("Sheet");
  Collider& cell = TypeParam::Box(parent.Add("Cell").At(1, 0));
  cell.trigger = true;
  EXPECT_EQ(TypeParam::CountAt({1.4f, 0}), 1u);
  // No Step lies between change and query. The cell's centre goes to x = -2 and its width doubles,
  // so it covers -3 to -1, and the mirrored, flattened sheet must still be found.
  parent.At(0, 5).Scaled(-2, 1, 0);
  EXPECT_EQ(TypeParam::CountAt({1.4f, 0}), 0u);
  EXPECT_EQ(TypeParam::CountAt({-2.9f, 5.4f}), 1u);
  EXPECT_THAT(cell.ClosestPoint({-2, 9, 0}), IsNear(Vec3(-2, 5.5f, 0)));
  parent.Scaled(0);
  EXPECT_EQ(TypeParam::CountAt({0.1f, 5}), 0u);
  // Scaled to zero, the cell shrinks to a point at its parent, but it can still be found there.
  EXPECT_EQ(TypeParam::CountAt({0, 5}), 1u);
  cell.SetEnabled(false);
  EXPECT_EQ(TypeParam::CountAt({0, 5}), 0u);
}

TYPED_TEST(BodyTest, SceneGravityEndsWithItsScene) {
  scenes::Register("Heavy",
                   [](Scene& s) { s.Add("G").With<typename TypeParam::Gravity>(TypeParam::Of(0, -40)); });
  scenes::Register("Plain", [](Scene&) {});
  for (const auto& [name, pull] : {std::pair("Heavy", -40.f), {"Heavy", -40.f}, {"Plain", -9.81f}}) {
    // While Heavy is loaded the game turns gravity over, to +40. Loading Heavy again must bring
    // back -40, and loading Plain must bring back the ordinary pull, so neither the rule nor the
    // game's own change outlives the scene.
    TypeParam::SetGravity(TypeParam::gravity() * (this->scene().name() == "Heavy" ? -1.f : 1.f));
    scenes::Load(name);
    this->Step();
    EXPECT_EQ(TypeParam::gravity(), TypeParam::Of(0, pull));
  }
}

}  // namespace
}  // namespace kk
