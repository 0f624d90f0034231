/*
 * Spins a fidget spinner by swipes, brakes it by a tap, and swaps between a neon and a plain one.
 * Swipes are made low on the screen, clear of spinner and buttons, and the result is read from the
 * angular velocity of the spinner's body. What a press sounds like depends on how fast the spinner
 * is already turning, so the order of the swipes within a test matters.
 */
#include <set>
#include <tuple>

#include "engine/mesh/mesh_renderer.h"
#include "engine/physics2d/body.h"
#include "engine/render/sprite_renderer.h"
#include "kit/backdrop.h"
#include "support/play_test.h"

namespace kk::spinners {
namespace {

class FidgetTest : public PlayTest {
 protected:
  void SetUp() override {
    Open("18 Fidget");
    Wait(0.5s);
  }

  // Positive is anticlockwise, negative clockwise.
  static float Spin(std::string_view spinner) { return Find(spinner).Get<Body2D>()->angularVelocity(); }
  // Well away from the spinner and the buttons.
  void Swipe(float from, float to) { Drag(WorldPoint(from, -6), WorldPoint(to, -6), 0.15s); }
};

TEST_F(FidgetTest, ASwipeSpinsItTheWayTheFingerWentAndATapBrakesIt) {
  constexpr char kNeon[] = "Neon Spinner";
  ASSERT_TRUE(IsShowing(kNeon));
  ClearLog();
  Swipe(-3, 3);
  Step(2);
  EXPECT_GT(Spin(kNeon), 300) << "a rightward swipe turns it anticlockwise";
  // It was still when the finger came down: the whirr plays, but silent, and nothing buzzes.
  EXPECT_EQ(Count("sound", "spinners/bearing_whirr"), 0);
  EXPECT_EQ(Count("haptic", "medium"), 0);

  const float angle = Find(kNeon).eulerAngles().z;
  Wait(0.5s);
  EXPECT_NE(Find(kNeon).eulerAngles().z, angle);
  Wait(5s);
  // The bound is well under the 300 asked for just after the swipe, as the spin dies down over
  // these seconds.
  EXPECT_GT(Spin(kNeon), 100) << "it keeps spinning a while";

  // A press on the fast spinner whirrs out loud and buzzes.
  Swipe(3, -3);
  Swipe(3, -3);
  Step(2);
  // The log still goes back to before the first swipe. That one counted no whirr, so the two are
  // these two presses.
  EXPECT_EQ(Count("sound", "spinners/bearing_whirr"), 2);
  EXPECT_GT(Count("haptic", "medium"), 0);
  EXPECT_LT(Spin(kNeon), -300) << "two leftward swipes turn it clockwise";

  Tap(WorldPoint(2, -6));
  Step(1);
  // A tap does not stop the spinner dead but leaves it creeping round at about 5.
  EXPECT_NEAR(Spin(kNeon), 5, 0.5f);
}

TEST_F(FidgetTest, APressOnTheBearingNeitherMeasuresNorSounds) {
  Swipe(-3, 3);
  Wait(0.3s);
  const float before = Spin("Neon Spinner");
  ClearLog();
  // This point is on the bearing at the spinner's middle, unlike the low one that brakes it in the
  // test above.
  Tap(WorldPoint(0, 0.6f));
  Step(1);
  EXPECT_EQ(Count("sound", "spinners/bearing_whirr"), 0);
  EXPECT_EQ(Count("haptic", "medium"), 0);
  // Half leaves room for the natural slowing during the tap, while a brake would have brought it
  // down to about 5.
  EXPECT_GT(Spin("Neon Spinner"), before / 2)
      << "not braked: the release differs from the last counted press";
}

TEST_F(FidgetTest, TheSwitchTradesTheNeonSpinnerForAPlainOneInManyColours) {
  auto& backdrop = *Find("Backdrop").Get<SpriteRenderer>();
  EXPECT_EQ(backdrop.sprite(), kit::BackdropSprite(kit::Backdrop::Night));
  EXPECT_FALSE(IsShowing("Skin"));

  Tap("Neon");
  EXPECT_FALSE(IsShowing("Neon Spinner"));
  ASSERT_TRUE(IsShowing("Plain Spinner"));
  EXPECT_TRUE(IsShowing("Skin"));
  EXPECT_EQ(backdrop.sprite(), kit::BackdropSprite(kit::Backdrop::Peach));

  // The plain one spins by a swipe too.
  Swipe(3, -3);
  Step(2);
  EXPECT_LT(Spin("Plain Spinner"), -300);

  auto& body = *Find("Plain Spinner").Get<MeshRenderer>();
  std::set<std::tuple<float, float, float>> colours;
  // Taps may bring up a colour again, and the set counts it once, so twelve taps need show only
  // three different ones.
  for (int i = 0; i < 12; ++i) {
    Tap("Skin");
    colours.insert({body.color().r, body.color().g, body.color().b});
  }
  EXPECT_GE(colours.size(), 3u);

  Tap("Neon");
  EXPECT_TRUE(IsShowing("Neon Spinner"));
  EXPECT_FALSE(IsShowing("Plain Spinner"));
  EXPECT_FALSE(IsShowing("Skin"));
  EXPECT_EQ(backdrop.sprite(), kit::BackdropSprite(kit::Backdrop::Night));
}

}  // namespace
}  // namespace kk::spinners
