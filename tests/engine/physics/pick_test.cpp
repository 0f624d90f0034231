/*
 * Checks which node a finger reaches when colliders in 2D, colliders in 3D and pictures share one
 * scene. The finger helpers take points in the world, and Feeler writes down what its node is
 * told, as words in order. Pick is also asked directly, since what it finds first is not always
 * what receives the press.
 */
#include "engine/physics/detail/pointer_router.h"
#include "engine/physics/dimensions.h"
#include "engine/physics2d/simulation.h"
#include "engine/physics3d/simulation.h"
#include "engine/render/sprite_renderer.h"
#include "support/finger_test.h"

namespace kk {
namespace {

class Feeler final : public Component, public PointerListener {
 public:
  // Empties the record as it returns it, so each check sees what came since the last one.
  std::string Take() { return std::exchange(felt_, ""); }

 private:
  void OnPress() override { felt_ += "press "; }
  void OnDrag() override { felt_ += "drag "; }
  void OnRelease() override { felt_ += "release "; }
  void OnHoverEnter() override { felt_ += "enter "; }
  void OnHover() override { felt_ += "over "; }
  void OnHoverExit() override { felt_ += "exit "; }

  std::string felt_;
};

using PickTest = FingerTest;

TEST_F(PickTest, DragAndReleaseGoToWhatGotThePress) {
  Node& flat = scene().Add("Flat");
  Flat::Box(flat).trigger = true;
  Node& deep = scene().Add("Deep").At(3, 0);
  deep.With<Body3D>().kinematic = true;
  // The collider is on a child, while the listener is on the body's node above it.
  Deep::Ball(deep.Add("Part"));
  auto& pressed = flat.With<Feeler>();
  auto& crossed = deep.With<Feeler>();

  Down({0, 0, 0});
  EXPECT_EQ(pressed.Take(), "press drag enter over ");
  Move({3, 0, 0});
  Step();
  Up();
  Step();
  // The finger is over the other node by now, yet drag and release still come here. The node it
  // passes over is told of hovering alone.
  EXPECT_EQ(pressed.Take(), "drag exit drag release ");
  EXPECT_EQ(crossed.Take(), "enter over over exit ");

  Down({0, 0, 0});
  // The pressed node vanishes while the finger is down, and lifting the finger must cope with
  // that.
  flat.DestroyNow();
  Up();
}

TEST_F(PickTest, SolidsHideWhatIsBehindThemButDeafTriggersDoNot) {
  Node& button = scene().Add("Button");
  Deep::Box(button);
  auto& feeler = button.With<Feeler>();
  // A 2D cover in front of a 3D button: depth is compared across both worlds. As a solid it takes
  // the press although nobody listens on it.
  Collider& cover = Flat::Box(scene().Add("Cover").At(0, 0, -2));
  Down({0, 0, 0});
  Up();
  EXPECT_EQ(feeler.Take(), "");

  cover.trigger = true;
  Down({0, 0, 0});
  EXPECT_THAT(feeler.Take(), testing::StartsWith("press"));
  // Pick still names the nearest collider. Passing over triggers without a listener is done for
  // the press alone.
  EXPECT_EQ(Pick(OnScreen({0, 0, 0})).node->name(), "Cover");
}

TEST_F(PickTest, AtOneDepthThePicturePaintedOnTopWins) {
  // The topmost card is made second of three, so neither the first nor the last made can win by
  // accident.
  for (const int order : {1, 5, 2}) {
    Node& card = scene().Add("Card").Tagged(std::to_string(order)).OnLayer(order);
    card.With<SpriteRenderer>(Sprite::Square(), order);
    card.With<BoxCollider2D>();
  }
  Camera::Main()->SetPerspective(60);
  // Worked out after the camera was changed, because the same place in the world now falls on
  // another pixel.
  const Vec2 point = OnScreen({0.4f, 0.4f, 0});
  EXPECT_TRUE(Pick(point).Tagged("5"));
  EXPECT_THAT(Pick(point).point, IsNear(Vec3(0.4f, 0.4f, 0)));
  EXPECT_TRUE(Pick(point, kAnyDistance, ~LayerBit(5)).Tagged("2"));
  // Here 5 is a distance, not a layer: the cards are farther than that from the camera.
  EXPECT_FALSE(Pick(point, 5));
  EXPECT_EQ(physics2d::OverlapPoint({0, 0})->node().tag(), "5");
}

TEST_F(PickTest, APictureWithoutCollidersBringsNoPhysicsAlong) {
  scene().Add("Card").With<SpriteRenderer>(Sprite::Square()).node().With<Feeler>();
  Down({0, 0, 0});
  Move({1, 0, 0});
  Up();
  RunFor(1s);
  // IfUsed asks without creating. A scene with no colliders must not start either simulation or
  // the router, however much the finger moves.
  EXPECT_EQ(IfUsed<physics2d::Simulation>(), nullptr);
  EXPECT_EQ(IfUsed<physics3d::Simulation>(), nullptr);
  EXPECT_EQ(IfUsed<physics::PointerRouter>(), nullptr);
}

}  // namespace
}  // namespace kk
