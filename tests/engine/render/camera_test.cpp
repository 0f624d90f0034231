/*
 * Checks what cameras show: how the view fits a screen, how points convert between screen and
 * world, which layers and targets are painted, image effects, and when things leave the view.
 * Pictures are checked by drawing and then sampling colours at world points. Visibility is checked
 * after Step alone, since the listeners are told without a picture being drawn. Litter counts
 * those calls for two of the tests.
 */
#include "engine/render/drawing_test.h"
#include "engine/render/visibility.h"

namespace kk {
namespace {

using CameraTest = DrawingTest;

TEST_F(CameraTest, ShowsTheSameWidthOnEveryScreen) {
  for (const bool perspective : {false, true}) {
    if (perspective) camera_.SetPerspective(60);
    screen::Fit({1080, 1920});
    const Rect shortest = camera_.VisibleRect();
    // Seen from 10 away, 60 degrees span 2 * 10 * tan(30) = 11.547; the flat camera shows 1920
    // pixels at 100 to the unit.
    EXPECT_NEAR(shortest.height(), perspective ? 11.547f : 19.2f, 1e-3f);
    screen::Fit({1080, 2400});
    EXPECT_FLOAT_EQ(camera_.VisibleRect().width(), shortest.width());
    EXPECT_FLOAT_EQ(camera_.VisibleRect().height(), shortest.height() * 1.25f);
  }
  // The angle given is that of the shortest screen; a taller one sees more above and below.
  EXPECT_NEAR(camera_.fieldOfView(), 2 * Degrees(std::atan(1.25f * std::tan(Radians(30.f)))), 1e-3f);
  // Fitting again must start from the angle that was set, not from the widened one of about 71.6
  // degrees.
  screen::Fit({1080, 1920});
  EXPECT_NEAR(camera_.fieldOfView(), 60, 1e-3f);
}

TEST_F(CameraTest, PointsRaysAndThePictureAgree) {
  // Moved and turned about all three axes, so that a conversion which ignores the camera's pose
  // cannot pass.
  camera_.node().At(2, 5, -9).Turned({25, -10, 5});
  const Vec2 finger(300, 1200);
  for (const bool perspective : {false, true}) {
    if (perspective) camera_.SetPerspective(50);
    const Vec3 world = camera_.ScreenToWorld(finger, 7);
    EXPECT_THAT(camera_.WorldToScreen(world), IsNear(Vec3(finger, 7), 0.01f));
    EXPECT_THAT(camera_.view().ToScreen(world), IsNear(finger, 0.01f));
    const Ray ray = camera_.ScreenToRay(finger);
    // Measured from the ray's own origin, so the check holds whether or not the rays start at the
    // camera itself.
    EXPECT_THAT(ray.PointAt(glm::distance(ray.origin, world)), IsNear(world));
    EXPECT_THAT(Vec2(camera_.WorldToScreen(camera_.ScreenToWorld(finger))), IsNear(finger, 0.01f));
  }
}

TEST_F(CameraTest, LaterCamerasPaintTheirOwnLayersOverEarlierOnes) {
  AddSquare({}, 2, kRed, 10);
  AddSquare({}, 1, kGreen).node().SetLayer(5);
  camera_.layerMask = LayerBit(0);
  Camera& second = camera_.node().Add("Second").With<Camera>();
  second.layerMask = LayerBit(5);
  // Keeps the first camera's picture, so red stays wherever the green square does not cover it.
  second.clear = Camera::Clear::Nothing;
  Draw();
  EXPECT_THAT(Seen(0, 0), Looks(kGreen));
  EXPECT_THAT(Seen(0.8f, 0), Looks(kRed));
  EXPECT_EQ(Camera::Main().get(), &camera_);

  second.target = Texture::Target(100, 100);
  second.clear = Camera::Clear::Color;
  second.backgroundColor = kBlue;
  second.SetOrthographic(2);
  // The camera's view is 2 high and the monitor 4, so the square of side 1 appears 2 high, from y
  // = 4 to 6, with blue around it. A single Draw suffices, so the target must be filled before the
  // monitor is painted.
  root_.Add("Monitor").At(0, 5).Scaled(4).With<SpriteRenderer>(Sprite(second.target));
  Draw();
  EXPECT_THAT(Seen(0, 0), Looks(kRed));
  EXPECT_THAT(Seen(0, 5.8f), Looks(kGreen));
  EXPECT_THAT(Seen(0, 6.5f), Looks(kBlue));
}

// Sends the picture through a half-sized texture and on to the destination. Together the two
// passes turn full red into half green.
struct SwapAndDim final : Component, ImageEffect {
  Material material = Material("fixtures/drawing/channels.glsl").SetFloat("_Gain", 0.5f);

  void OnRenderImage(const Texture& source, const Texture& destination) override {
    const Texture half = Texture::Target(source.width() / 2, source.height() / 2);
    render::Blit(source, half, material, 0);
    render::Blit(half, destination, material, 1);
  }
};

TEST_F(CameraTest, AnImageEffectRunsItsPassesWhileEnabled) {
  // Placed off centre, so that a pass which turns the picture upside down would be noticed.
  AddSquare({0, 3, 0}, 2, kRed);
  auto& effect = camera_.node().With<SwapAndDim>();
  Draw();
  EXPECT_THAT(Seen(0, 3), Looks(Color{0, 0.5f, 0}));
  effect.SetEnabled(false);
  Draw();
  EXPECT_THAT(Seen(0, 3), Looks(kRed));
}

// Counts only departures; something that was never in view has none to report.
struct Litter final : Component, VisibilityListener {
  int vanished = 0;
  void OnBecameInvisible() override { ++vanished; }
};

TEST_F(CameraTest, LeavingTheViewIsHeardOnceWithoutDrawing) {
  Node& node = AddSquare({0, 30, 0}, 2, kRed).node();
  const auto& litter = node.With<Litter>();
  // The view ends at y = -9.6 and the square reaches 1 above its centre, so it is gone below
  // -10.6. The start at 30 does not count, and going further away does not count again.
  for (const auto [y, vanished] : {std::pair{30.f, 0}, {0.f, 0}, {-10.5f, 0}, {-10.7f, 1}, {-20.f, 1}}) {
    node.At(0, y);
    Step();
    EXPECT_EQ(litter.vanished, vanished) << y;
  }
}

// A camera whose picture only an effect asks for: it paints nothing itself, yet what it shows is seen.
TEST_F(CameraTest, ACameraDrawnOnDemandPaintsNothingButStillSees) {
  // Takes layer 5 from the main camera, so only the other one can see the square.
  camera_.layerMask = LayerBit(0);
  Camera& aside = camera_.node().Add("Aside").With<Camera>();
  aside.layerMask = LayerBit(5);
  aside.clear = Camera::Clear::Nothing;
  aside.drawnOnDemand = true;
  Node& node = AddSquare({}, 2, kGreen).node();
  node.SetLayer(5);
  const auto& litter = node.With<Litter>();
  Draw();
  EXPECT_THAT(Seen(0, 0), testing::Not(Looks(kGreen)));
  EXPECT_EQ(Camera::Main().get(), &camera_);
  Step();
  EXPECT_EQ(litter.vanished, 0);
  node.At(0, -30);
  Step();
  // A departure is reported only for what was seen before, so this count also proves that the
  // camera saw the square.
  EXPECT_EQ(litter.vanished, 1);
}

}  // namespace
}  // namespace kk
