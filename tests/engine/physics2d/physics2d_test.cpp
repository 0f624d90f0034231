/*
 * Covers what exists in 2D alone or needs exact 2D shapes: edges, polygons and capsules, fitting
 * to sprites, hinges and effectors. Some tests query the shapes without a single Step, and others
 * let bodies fall and read where they come to rest. Expected places follow from the shapes' sizes,
 * such as a floor's height plus a ball's radius.
 */
#include "engine/physics/dimensions.h"
#include "engine/render/sprite_renderer.h"

namespace kk {
namespace {

using Physics2dTest = PhysicsTest<Flat>;

// An upright cup, 4 wide and 3 high, with walls and base 1 thick. Its hollow runs from x = -1 to 1
// above y = 1, and a shape that filled in the hollow would fail the tests that use it.
const std::vector<Vec2> kCup = {{-2, 3}, {-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}};

TEST_F(Physics2dTest, SixtyCirclesInABoxSettle) {
  Add("Box").With<EdgeCollider2D>(std::vector<Vec2>{{-3, 30}, {-3, 0}, {3, 0}, {3, 30}});
  std::vector<Ref<Body2D>> fruit;
  for (int i = 0; i < 60; ++i) {
    // Starting heights differ by 0.45 and end at 27.55, below the open top at 30, so the fruit
    // can't miss the box.
    Node& node = Add("Fruit", rng::Range(-2.f, 2.f), 1 + 0.45f * i);
    node.With<CircleCollider2D>(rng::Range(0.25f, 0.6f));
    fruit.emplace_back(node.With<Body2D>());
  }
  RunFor(12s);
  for (const auto& body : fruit) {
    EXPECT_LT(glm::length(body->velocity()), 0.001f);
    EXPECT_GT(body->node().position().y, 0);
  }
}

TEST_F(Physics2dTest, ShapesCoverWhatTheyShould) {
  Add("Cup").With<PolygonCollider2D>(kCup);
  Add("Pill", 10, 0).Turned(90).With<CapsuleCollider2D>(Vec2(4, 2));
  Add("Disc", 20, 0).Scaled(1, -3).With<CircleCollider2D>(1.f);
  // Turned by 90 degrees, the pill is 2 wide and 4 high with round ends, so (10.9, 1.9) lies just
  // outside. The disc takes the larger factor of its scale without the sign, which makes its
  // radius 3.
  const std::pair<Vec2, const char*> cases[] = {
      {{-1.5f, 2.5f}, "Cup"}, {{0, 0.5f}, "Cup"},  {{0, 2}, ""},         {{10, 1.9f}, "Pill"},
      {{10.9f, 0}, "Pill"},   {{10.9f, 1.9f}, ""}, {{22.9f, 0}, "Disc"}, {{22.5f, 2.5f}, ""},
  };
  for (const auto& [point, name] : cases) {
    const Ref<Collider2D> found = physics2d::OverlapPoint(point);
    EXPECT_EQ(found ? found->node().name() : "", name) << fmt::format("{}", point);
  }
  // The box touches both walls, but the cup counts once. Turned upright, the same box fits into
  // the hollow without touching.
  EXPECT_EQ(physics2d::OverlapBox({0, 2.5f}, {3, 0.1f}, 0).size(), 1u);
  EXPECT_EQ(physics2d::OverlapBox({0, 2.6f}, {3, 0.1f}, 90).size(), 0u);
}

// Only thrown things ask for continuous collision, yet what falls far must not pass through thin scenery.
TEST_F(Physics2dTest, DropsPouredFromHighStayInAThinGlass) {
  Add("Glass").With<EdgeCollider2D>(std::vector<Vec2>{{-2, 3}, {-2, 0}, {2, 0}, {2, 3}}, 0.09f);
  std::vector<Ref<Node>> drops;
  for (int i = 0; i < 40; ++i) {
    // After a fall of 10 units a drop does about 14 units per second, or 0.28 in a step, which is
    // more than its own width of 0.22.
    Node& drop = Add("Drop", 0.01f * i, 10);
    drop.With<CircleCollider2D>(0.11f);
    drop.With<Body2D>(BodySettings{.mass = 0.05f});
    drops.emplace_back(drop);
    Step();
  }
  RunFor(3s);
  for (const Ref<Node>& drop : drops) EXPECT_GT(drop->position().y, 0);
}

TEST_F(Physics2dTest, ABallComesToRestInsideAConcavePolygon) {
  Add("Cup").With<PolygonCollider2D>(kCup);
  Node& ball = Add("Ball", 0, 5).At(0, 5, -2).Turned({0, 180, 0});
  ball.With<CircleCollider2D>(0.5f);
  ball.With<Body2D>();
  RunFor(2s);
  // The cup's base is 1 high and the radius is 0.5. Depth and the turn about y are not the
  // business of 2D physics and must survive it.
  EXPECT_THAT(ball.position(), IsNear(Vec3(0, 1.5f, -2), 0.03f));
  EXPECT_THAT(ball.forward(), IsNear(-kForward));
}

TEST_F(Physics2dTest, ARayFindsTheFirstColliderItDoesNotStartIn) {
  Flat::Box(Add("Own"));
  Flat::Box(Add("Far", 9, 0).OnLayer(3));
  // Made after the farther one, so the order of creation can't decide. It is 0.4 thick, and its
  // face is therefore at 4.8.
  Add("Near", 5, 0).With<EdgeCollider2D>(std::vector<Vec2>{{0, -1}, {0, 1}}, 0.4f);
  // The direction is 2 long, but the distance must still come back in world units.
  const Hit hit = physics2d::Raycast({0, 0}, {2, 0});
  EXPECT_EQ(hit.node->name(), "Near");
  EXPECT_NEAR(hit.distance, 4.8f, 1e-3f);
  EXPECT_THAT(hit.normal, IsNear(-kRight));
  EXPECT_EQ(physics2d::Raycast({0, 0}, {1, 0}, kAnyDistance, LayerBit(3)).node->name(), "Far");
  EXPECT_FALSE(physics2d::Raycast({0, 0}, {1, 0}, 4));
}

TEST_F(Physics2dTest, NewPointsReshapeAPolygonAndAnEdgeAtOnce) {
  auto& cup = Add("Cup").With<PolygonCollider2D>(kCup);
  auto& wall = Add("Wall", 5, 0).With<EdgeCollider2D>(std::vector<Vec2>{{0, -1}, {0, 1}});
  // These points run clockwise while those of the cup run the other way. Either order must give a
  // solid shape.
  cup.SetPoints({{-1, 0}, {1, 0}, {0, -2}});
  wall.SetPoints({{-2, -1}, {-2, 1}});
  EXPECT_FALSE(physics2d::OverlapPoint({-1.5f, 2.5f}));
  EXPECT_EQ(physics2d::OverlapPoint({0, -1})->node().name(), "Cup");
  // Passes above the new cup and meets the wall, now at 5 - 2 = 3.
  EXPECT_NEAR(physics2d::Raycast({0, 0.5f}, {1, 0}).distance, 3, 1e-3f);

  // A ball dropped on the new cup rests on its top.
  Node& ball = Add("Ball", 0, 3);
  ball.With<CircleCollider2D>(0.5f);
  ball.With<Body2D>();
  RunFor(2s);
  EXPECT_THAT(ball.position(), IsNear(Vec3(0, 0.5f, 0), 0.03f));
}

TEST_F(Physics2dTest, CollidersWithoutASizeFitTheSprite) {
  Node& node = Add("Fruit").Scaled(2);
  auto& renderer = node.With<SpriteRenderer>(Sprite::Square().WithPivot({0, 0})).SetSize({3, 1});
  // A 3 by 1 picture with its pivot in the corner, on a node scaled by 2, reaches from 0 to (6,
  // 2).
  EXPECT_THAT(node.With<BoxCollider2D>().bounds().max, IsNear(Vec3(6, 2, 0)));
  EXPECT_THAT(node.With<BoxCollider3D>().bounds().min, IsNear(Vec3(0, 0, -0.2f)));
  auto& circle = node.With<CircleCollider2D>();
  // Half the longer side, in the node's own units and so before scaling.
  EXPECT_EQ(circle.radius(), 1.5f);

  renderer.SetSprite(Sprite::Disc()).SetSize({1, 1});
  // The circle was sized for the old picture and has to be fitted anew.
  circle.Fit();
  EXPECT_THAT(circle.bounds().max, IsNear(Vec3(1, 1, 0)));
  // Along the diagonal a square outline would reach 1.41. A reach of about 1 shows that the
  // polygon follows the round picture.
  const float reach = glm::length(node.With<PolygonCollider2D>().ClosestPoint({5, 5, 0}));
  EXPECT_NEAR(reach, 1, 0.06f);
}

TEST_F(Physics2dTest, AThrownKnifeSticksInATurningTargetAndTheNextOneHitsIt) {
  class Knife final : public Component, public ContactListener {
   public:
    std::string struck;

    void OnCollisionEnter(const Contact& other) override {
      // A later knife hits this one and calls it again. Without the check, the stuck knife would
      // let go of the wood and attach itself to the newcomer.
      if (!struck.empty()) return;
      struck = other.node->name();
      // From here on neither gravity nor the bounce moves the knife; it goes round with its new
      // parent.
      node().Get<Body2D>()->kinematic = true;
      node().SetParent(other.node);
    }
  };
  Node& wood = Add("Wood", 0, 4);
  Flat::Ball(wood, 2);
  const auto throwKnife = [&]() -> Knife& {
    Node& knife = Add("Knife", 0, -6);
    Flat::Box(knife, {0.3f, 2});
    knife.With<Body2D>(BodySettings{.frozen = Freeze::Rotation, .continuous = true}).SetVelocity({0, 60});
    return knife.With<Knife>();
  };
  const auto turn = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      wood.Rotate({0, 0, 3});
      Step();
    }
  };

  Knife& first = throwKnife();
  // In 120 frames of 3 degrees the wood makes one full turn, which brings the first knife back
  // round to the bottom, in the way of the second.
  turn(120);
  EXPECT_EQ(first.struck, "Wood");
  // The wood's radius of 2 plus half the knife's length of 2.
  EXPECT_NEAR(glm::length(first.node().localPosition()), 3, 0.1f);
  Knife& second = throwKnife();
  turn(30);
  EXPECT_EQ(second.struck, "Knife");
}

TEST_F(Physics2dTest, AngularVelocityIsInDegrees) {
  Body2D& spinner = Crate(0, 0, {.gravityScale = 0, .angularDrag = 0});
  spinner.SetAngularVelocity(90);
  RunFor(1s);
  EXPECT_NEAR(spinner.angularVelocity(), 90, 0.01f);
  // Off by up to 2 degrees, since one physics step alone turns the crate by 1.8.
  EXPECT_NEAR(spinner.node().eulerAngles().z, 90, 2);
  spinner.Sleep();
  RunFor(1s);
  EXPECT_NEAR(spinner.node().eulerAngles().z, 90, 2);
}

TEST_F(Physics2dTest, AHingedChimeSwingsWithinItsLimitsAndFallsWithItsBar) {
  Body2D& bar = Crate(0, 5, {.kinematic = true});
  Node& tube = Add("Tube", 0, 3);
  Flat::Box(tube, {0.4f, 4});
  auto& body = tube.With<Body2D>(BodySettings{.drag = 1});
  // The anchor is in the tube's own space: 2 above its centre at y = 3 is the centre of the bar at
  // y = 5.
  tube.With<Hinge2D>(Vec2(0, 2), bar).limits = {-30, 30};
  body.AddForce({20, 0}, ForceMode::Impulse);
  float widest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    // The angle may be given as 0 to 360, so it is first made a signed difference from upright.
    widest = std::max(widest, DeltaAngle(0, tube.eulerAngles().z));
  }
  EXPECT_NEAR(widest, 30, 3);

  bar.node().At(4, 5);
  // The drag of 1 needs this long to calm the swing, after which the tube hangs straight below the
  // moved bar.
  RunFor(12s);
  EXPECT_THAT(tube.position(), IsNear(Vec3(4, 3, 0), 0.05f));
  // With the bar gone the hinge must let go. In one second the tube falls about 4.9 from a height
  // of 3.
  bar.node().DestroyNow();
  RunFor(1s);
  EXPECT_LT(tube.position().y, 0);
}

TEST_F(Physics2dTest, EffectorsPushTheBodiesInsideThem) {
  Node& wind = Add("Wind");
  Flat::Ball(wind, 10).trigger = true;
  wind.With<AreaEffector2D>().forceAngle = 90;
  Node& drain = Add("Drain", 50, 0);
  Flat::Ball(drain, 10).trigger = true;
  // A negative strength pulls towards the centre. The pull is the same at any distance here, so
  // one second at 2 gives a speed of 2.
  drain.With<PointEffector2D>().forceMagnitude = -2;
  auto& blown = Crate(0, 0, {.gravityScale = 0});
  auto& pulled = Crate(55, 0, {.gravityScale = 0});
  // Lies 25 units from both centres, well outside either radius of 10, and so must not move at
  // all.
  auto& outside = Crate(25, 0, {.gravityScale = 0});
  RunFor(1s);
  EXPECT_THAT(blown.velocity(), IsNear(Vec2(0, 10), 0.5f));
  EXPECT_THAT(pulled.velocity(), IsNear(Vec2(-2, 0), 0.1f));
  EXPECT_EQ(outside.velocity(), Vec2(0));
}

}  // namespace
}  // namespace kk
