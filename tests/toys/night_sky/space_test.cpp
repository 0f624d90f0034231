#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "support/play_test.h"
#include "toys/night_sky/space.h"

namespace kk::night_sky {
namespace {

using SpaceTest = PlayTest;

float ViewportY(const Node& thing) { return Camera::Main()->WorldToViewport(thing.position()).y; }

// With no hand on it, the flight goes on: the camera climbs, everything drifts down through the view at its
// own pace, and what falls behind comes round again above, so the view never empties.
TEST_F(SpaceTest, TheFlightGoesOnAndWhatFallsBehindComesRound) {
  Open("SpaceScene");
  Wait(1s);
  const float startY = Camera::Main()->node().position().y;
  const auto planets = FindAll("Planet");
  const auto dust = FindAll("Dust");
  ASSERT_FALSE(planets.empty());
  std::vector<float> before;
  for (const Ref<Node>& planet : planets) before.push_back(ViewportY(*planet));
  Wait(2s);
  for (std::size_t i = 0; i < planets.size(); ++i) EXPECT_LT(ViewportY(*planets[i]), before[i]);

  Wait(60s);
  EXPECT_GT(Camera::Main()->node().position().y - startY, 100) << "a minute of flight at 2.5 units a second";
  const auto inView = [](const std::vector<Ref<Node>>& things) {
    return std::count_if(things.begin(), things.end(), [](const Ref<Node>& thing) {
      const Vec3 v = Camera::Main()->WorldToViewport(thing->position());
      return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
    });
  };
  EXPECT_EQ(FindAll("Dust").size(), dust.size()) << "nothing is lost on the way";
  EXPECT_GT(inView(dust), 15);
  for (const Ref<Node>& thing : dust) EXPECT_GE(ViewportY(*thing), -1.01f);
}

// One that goes when it falls behind, with its shares given the wrong way round: the mistake is told, it
// still drifts, and it is gone once a view behind.
void BuildOneGoer(Scene& scene) {
  scene.Add("Main Camera").At(0, 0, -10).With<Camera>();
  scene.Add("Manager").With<SpaceManager>().scrollDirection = ScrollDirection::LeftToRight;
  Camera::Main()->node().With<CameraMovement>();
  auto& drift = scene.Add("Goer").With<SpriteRenderer>("night_sky/star").node().With<ParallaxMovement>();
  drift.minSpeed = 0.6f;
  drift.maxSpeed = 0.2f;
  drift.behaviourOnExit = BehaviourOnExit::Destroy;
}

TEST_F(SpaceTest, SharesTheWrongWayRoundAreToldAndAGoerGoesOnceBehind) {
  Open("One Goer", BuildOneGoer);
  EXPECT_EQ(Count("error", "The variable minSpeed cannot be greater than maxSpeed"), 1);
  Node& goer = Find("Goer");
  Wait(1s);
  const float x = goer.position().x;
  EXPECT_GT(x, 0) << "it goes the camera's way";
  EXPECT_LT(x, Camera::Main()->node().position().x) << "but slower";
  Wait(20s);
  EXPECT_TRUE(FindAll("Goer").empty());
}

}  // namespace
}  // namespace kk::night_sky
