/*
 * Plays the pond by touch and checks the rings, the floating things, their shadows and the sounds
 * and log lines that go with them. Tests of the whole toy open the "waterripple" scene; those that
 * need an exact size, scale or colour build a bare surface through OpenSurface. Results are read
 * from the node tree by name, so lists of rings and floaters are fetched again after a step that
 * may add or remove some. A Ref kept across a wait turns false once its node is gone, which is how
 * the tests see a ring or floater leave.
 */
#include <algorithm>

#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "shell/toy_frame.h"
#include "support/play_test.h"
#include "toys/aquarium/ripple_pond.h"

namespace kk::aquarium {
namespace {

class RipplePondTest : public PlayTest {
 protected:
  static std::vector<Ref<Node>> Rings() { return FindAll("Ripple"); }

  /// The floating things whose middle is well inside the screen, lowest first.
  static std::vector<Ref<Node>> Afloat() {
    std::vector<Ref<Node>> shown;
    for (const Ref<Node>& one : FindAll("Floater(Clone)")) {
      const Vec2 at = ScreenRectOf(*one).center();
      if (at.x > 250 && at.x < 830 && at.y > 400 && at.y < 1500) shown.push_back(one);
    }
    return shown;
  }

  /// A pond of its own: a surface of `size` pixels on a canvas, and nothing floating.
  RippleSurface& OpenSurface(Vec2 size, float scale = 1) {
    // The scene builder fills this by reference, so Open must have run the builder before the
    // return below dereferences it.
    Ref<RippleSurface> made;
    Open("Test Pond", [&made, size, scale](Scene& scene) {
      const auto frame = shell::AddToyFrame(scene);
      auto& pond = ui::AddCameraCanvas(scene, *frame.camera, "Pond");
      auto& water = ui::AddBox(pond, "Water").Size(size).Scale(scale);
      made = water.node().With<RippleSurface>();
      made->ShapeSprite = "aquarium/ring";
      made->audioSource = water.node();
      made->Water = "aquarium/drop";
    });
    return *made;
  }
};

TEST_F(RipplePondTest, ATouchDropsARingThatSpreadsFadesAndGoes) {
  Open("waterripple");
  EXPECT_TRUE(IsShowing("Touch Hint"));
  Wait(0.2s);
  // Taken just before the tap, so rings already on the pond do not upset the check for exactly one
  // more.
  const size_t before = Rings().size();
  Tap({540, 700});
  EXPECT_EQ(Count("log", "Touched"), 1);
  EXPECT_EQ(Count("sound", "aquarium/drop"), 1);
  EXPECT_FALSE(Logged("haptic").empty());
  ASSERT_EQ(Rings().size(), before + 1);
  const Ref<Node> ring = Rings().front();  // New rings go under the older ones.
  EXPECT_LT(glm::distance(ScreenRectOf(*ring).center(), Vec2(540, 700)), 2.f);

  Wait(1s);
  const float grown = ring->localScale().x;
  EXPECT_GT(grown, 3.f);
  EXPECT_LT(ring->Get<ui::Image>()->color().a, 0.5f);
  Wait(5s);
  EXPECT_FALSE(ring) << "gone once it has all but reached its full size";

  // Two fingers at once make a ring each.
  const size_t now = Rings().size();
  // Both fingers land in one call and the count is read at once, before older rings have time to
  // go and hide a new one.
  Down({{0, Vec2(300, 600)}, {1, Vec2(800, 1300)}});
  EXPECT_EQ(Rings().size(), now + 2);
  Up(0);
  Up(1);
}

TEST_F(RipplePondTest, ASwipeFlingsTheThingUnderTheFingerAndOneThatDriftsOutIsReplaced) {
  Open("waterripple");
  Wait(1s);
  ASSERT_EQ(FindAll("Floater(Clone)").size(), 5u);
  const auto afloat = Afloat();
  ASSERT_FALSE(afloat.empty());
  const Ref<Node> flung = afloat.front();
  const Vec2 from = ScreenRectOf(*flung).center();
  const float startX = flung->position().x;
  // 450 pixels in 0.12 s is 3750 pixels a second to the left, quick enough to count as a fling.
  Drag(from, from + Vec2(-450, 0), 0.12s);
  // Once for each of the five selectable things.
  EXPECT_EQ(std::ranges::count_if(Logged("log"),
                                  [](const std::string& line) { return line.starts_with("Force Amount: "); }),
            5);
  Wait(1s);
  ASSERT_TRUE(flung);
  EXPECT_LT(flung->position().x, startX - 2);

  // A fling to the bank: it shrinks away there, and exactly one new thing comes.
  for (int i = 0; i < 4 && flung; ++i) {
    // The floater has moved since the last fling, so its place is read afresh. One fling may not
    // carry it to the bank, hence up to four, and the loop stops as soon as it is gone.
    Drag(ScreenRectOf(*flung).center(), ScreenRectOf(*flung).center() + Vec2(-450, 0), 0.12s);
    Wait(1s);
  }
  Wait(1s);
  EXPECT_FALSE(flung);
  EXPECT_GE(Count("log", "CheckInternetConnectivity"), 1);
  EXPECT_EQ(FindAll("Floater(Clone)").size(), 5u);
}

TEST_F(RipplePondTest, AShadowFallsTheSameWayHoweverTheThingHasTurned) {
  Open("waterripple");
  Wait(1s);
  const auto floaters = FindAll("Floater(Clone)");
  ASSERT_FALSE(floaters.empty());
  for (const Ref<Node>& floater : floaters) {
    // Turns the floater, gives the shadow a moment to be placed again, and returns how far the
    // shadow lies from the look in screen pixels. Comparing these offsets shows a shadow that
    // turns with its floater: one 5 pixels to the right would be 5 to the left at 180 degrees, 10
    // away from upright.
    const auto offAtTurn = [this, &floater](float degrees) {
      floater->SetLocalEulerAngles({0, 0, degrees});
      Wait(0.05s);
      return ScreenRectOf(*floater->Find("Shadow")).center() - ScreenRectOf(*floater->Find("Look")).center();
    };
    const Vec2 upright = offAtTurn(0);
    // Without a real offset here, a shadow right under its floater would pass the comparisons at
    // every turn.
    EXPECT_GT(upright.x, 3.f) << "away from a light on the left";
    for (const float degrees : {90.f, 180.f, 250.f}) {
      EXPECT_LT(glm::distance(offAtTurn(degrees), upright), 1.f) << "turned by " << degrees;
    }
  }
}

TEST_F(RipplePondTest, RingsGrowAsFarAsTheSurfaceIsLong) {
  struct Case {
    Vec2 size;
    float scale;
    float maxSize;
  };
  // With a size, the expected values fit four times the long side over the short: 800 by 400 gives
  // 8, 300 by 900 gives 12 and a square 4. With no size they follow the scale: 2 gives 8, while
  // 0.05 would come to 0.2 but is expected to stop at 0.5.
  for (const Case& c : {Case{{800, 400}, 1, 8}, Case{{300, 900}, 1, 12}, Case{{500, 500}, 1, 4},
                        Case{{0, 0}, 2, 8}, Case{{0, 0}, 0.05f, 0.5f}}) {
    EXPECT_FLOAT_EQ(OpenSurface(c.size, c.scale).MaxSize, c.maxSize) << c.size.x << " x " << c.size.y;
  }
}

TEST_F(RipplePondTest, ATouchOffTheSurfaceMakesNoRingButStillSoundsAndPulses) {
  OpenSurface({400, 400});
  Tap({540, 1600});
  EXPECT_TRUE(Rings().empty());
  EXPECT_EQ(Count("sound", "aquarium/drop"), 1);
  EXPECT_FALSE(Logged("haptic").empty());
  // A surface 400 wide around 540, 960 reaches 200 pixels to each side, so 195 is just inside. The
  // count is one because the tap at 1600 left no ring.
  Tap({540 + 195, 960});
  EXPECT_EQ(Rings().size(), 1u) << "the edge is on the surface";
}

TEST_F(RipplePondTest, TimedRingsCycleThroughTheColoursAfterTheSurfacesOwn) {
  auto& surface = OpenSurface({1080, 1920});
  surface.StartColor = Color::Hex(0x808080);
  auto& timer = surface.node().With<RippleTimer>();
  timer.Rate = 1;
  timer.T = static_cast<float>(timing::Now());
  const Color red = Color::Hex(0xff0000), green = Color::Hex(0x00ff00), blue = Color::Hex(0x0000ff);
  timer.Colors = {red, green, blue};
  std::vector<Color> seen;
  for (int i = 0; i < 5; ++i) {
    // Slightly over the one second between rings, so each pass finds a new one. The extra adds up
    // to 0.1 s over five passes, too little for a ring to be skipped.
    Wait(1.02s);
    ASSERT_FALSE(Rings().empty());
    seen.push_back(Rings().front()->Get<Ripple>()->StartColor);
  }
  // The surface's own grey comes once, at the start; after blue the cycle goes back to red, not to
  // grey.
  EXPECT_EQ(seen, (std::vector<Color>{Color::Hex(0x808080), red, green, blue, red}));
}

}  // namespace
}  // namespace kk::aquarium
