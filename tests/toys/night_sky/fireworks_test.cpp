#include "toys/night_sky/fireworks.h"
#include "engine/physics2d/collider.h"
#include "engine/render/camera.h"
#include "support/play_test.h"

namespace kk::night_sky {
namespace {

class FireworksTest : public PlayTest {
 protected:
  int Bangs() const {
    int bangs = 0;
    for (const char* kind : {"peony", "willow", "ring", "crackle"}) {
      bangs += Count("sound", fmt::format("night_sky/bang_{}", kind));
    }
    return bangs;
  }
};

// The trail follows the finger with its fizz; the lift sets off one firework where the finger was, and the
// trail goes out of view until the next touch.
TEST_F(FireworksTest, TheTrailFollowsAndTheLiftBurstsOneFireworkThere) {
  Open("Fireworks");
  Wait(0.5s);
  Node& trail = Find("Trail");
  const Vec2 last(800, 1300);
  Down(0, Vec2(300, 700));
  Slide(0, last, 0.6s);
  Wait(0.3s);
  const Vec3 finger = Camera::Main()->ScreenToWorld(last);
  EXPECT_LT(glm::distance(Vec2(trail.position()), Vec2(finger)), 0.6f) << "it trails close behind";
  EXPECT_TRUE(playtest::IsOnScreen(ScreenPointOf(trail.position())));
  EXPECT_EQ(Count("sound", "night_sky/fizz"), 1);
  EXPECT_FALSE(Logged("haptic").empty());
  EXPECT_EQ(Bangs(), 0);

  Up(0);
  Wait(0.1s);
  EXPECT_EQ(Bangs(), 1);
  EXPECT_EQ(Count("log", "isFireworkdsScene"), 1);
  EXPECT_FALSE(playtest::IsOnScreen(ScreenPointOf(trail.position())));
  std::vector<Ref<Node>> bursts;
  for (const char* kind : {"Peony", "Willow", "Ring", "Crackle"}) {
    for (const Ref<Node>& burst : FindAll(fmt::format("{}(Clone)", kind))) bursts.push_back(burst);
  }
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_NEAR(bursts[0]->position().x, finger.x, 0.01f);
  EXPECT_NEAR(bursts[0]->position().y, finger.y, 0.01f);
  Wait(2.1s);
  EXPECT_FALSE(bursts[0]) << "gone two seconds after";

  // Only the next touch brings the trail back.
  Tap(Vec2(540, 900));
  Wait(0.1s);
  EXPECT_EQ(Bangs(), 2);
}

// Pressing the top bar's buttons, or the settings panel they open, draws nothing and sets nothing off.
TEST_F(FireworksTest, TheTopBarsButtonsSetOffNoFirework) {
  Open("Fireworks");
  Wait(0.5s);
  Tap("Top Bar/Sound");
  Tap("Top Bar/Sound");
  Tap("Top Bar/Settings");
  Wait(0.3s);
  Tap("Top Bar/Settings");
  Wait(0.3s);
  EXPECT_EQ(Bangs(), 0);
  EXPECT_EQ(Count("log", "isFireworkdsScene"), 0);
  EXPECT_EQ(Count("sound", "night_sky/fizz"), 0);

  Tap(Vec2(540, 900));
  Wait(0.1s);
  EXPECT_EQ(Bangs(), 1);
}

void BuildTrailBesideABox(Scene& scene) {
  scene.Add("Main Camera").At(0, 0, -10).With<Camera>();
  scene.Add("Box").At(-3, 0).With<BoxCollider2D>(Vec2(2, 2));
  auto& trail = scene.Add("Trail").With<FollowMouse>();
  trail.moveSpeed = 1;
  trail.Part = {{"Burst", [](Node&) {}}};
}

// A touch that begins on a collider is left to it: it moves no trail and sets off nothing, and nor do the
// fingers after it in that frame.
TEST_F(FireworksTest, ATouchThatBeginsOnAColliderIsLeftToIt) {
  Open("Trail Beside A Box", BuildTrailBesideABox);
  Node& trail = Find("Trail");
  const Vec2 box = ScreenPointOf(Vec3(-3, 0, 0));
  Down({{0, box}, {1, Vec2(900, 1500)}});
  Move(1, Vec2(800, 1400));
  Up(0);
  Wait(0.1s);
  EXPECT_EQ(trail.position(), Vec3(0));
  EXPECT_TRUE(FindAll("Burst(Clone)").empty());
  Up(1);

  Tap(Vec2(900, 1500));
  Wait(0.1s);
  EXPECT_FALSE(FindAll("Burst(Clone)").empty());
  EXPECT_NEAR(trail.position().x, Camera::Main()->ScreenToWorld(Vec2(900, 1500)).x, 0.01f);
}

}  // namespace
}  // namespace kk::night_sky
