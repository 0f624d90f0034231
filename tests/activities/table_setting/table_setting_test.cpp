#include <algorithm>
#include <string_view>

#include "activities/table_setting/table_setting.h"
#include "engine/gesture/selectable.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/preset.h"
#include "support/play_test.h"

namespace kk::table_setting {
namespace {

constexpr const char* kItems[] = {"Teapot", "Cup", "Vase", "Plate", "Fork", "Candle"};

class TableSettingTest : public PlayTest {
 protected:
  /// Carries an item up onto the table's top.
  void Place(std::string_view item) {
    Drag(Find(item), WorldPoint(Find(item).position() + Vec3(0, 1, 0) * (3.f - Find(item).position().y)),
         0.4s);
    Wait(0.3s);  // Its flight to the drop point.
  }

  static bool InTray(std::string_view item) { return Find(item).parent()->name() == "Why"; }
  static float HandAlpha() { return Find("hand").Get<SpriteRenderer>()->color().a; }
  static float CalloutX() { return Find("Callout").position().x; }

  /// Each placed thing stands on the table itself, beside the others: none stands on another, nor is drawn
  /// into it.
  static void ExpectInARow() {
    for (const char* item : kItems) {
      const Bounds bounds = Find(item).Get<Renderer>()->bounds();
      EXPECT_GT(bounds.min.y, 1.5f) << item << " stays on the table";
      EXPECT_LT(bounds.min.y, 2.3f) << item << " stands on the table's top";
      EXPECT_LT(bounds.max.x, 5) << item;
    }
    for (const char* a : kItems) {
      for (const char* b : kItems) {
        if (std::string_view(a) >= b) continue;
        const Bounds one = Find(a).Get<Renderer>()->bounds();
        const Bounds two = Find(b).Get<Renderer>()->bounds();
        const float across = std::min(one.max.x, two.max.x) - std::max(one.min.x, two.min.x);
        EXPECT_LT(across, 0.1f) << a << " and " << b << " stand one over the other";
      }
    }
  }
};

TEST_F(TableSettingTest, AnItemOverTheTableDropsOntoItAndSettles) {
  Open("Table Setting");
  EXPECT_TRUE(IsShowing("Touch Hint"));
  EXPECT_EQ(physics2d::gravity(), Vec2(0, -10));
  const Vec3 start = Find("Cup").position();
  Down(0, "Cup");
  Step(2);
  EXPECT_EQ(HandAlpha(), 1) << "the hint hand shows while an item is held";
  EXPECT_TRUE(Find("Cup").Get<Selectable>()->selected());
  // Carried up onto the top, it is taken at once, though the finger is still down.
  for (float y = start.y; y < 3; y += 0.5f) Move(0, WorldPoint(start.x, y));
  Move(0, WorldPoint(start.x, 3));
  Step(2);
  EXPECT_EQ(HandAlpha(), 0);
  EXPECT_FALSE(Find("Cup").Get<BoxDrag>() && Find("Cup").Get<BoxDrag>()->enabled());
  EXPECT_FALSE(Find("Cup").Get<TweenPreset>());
  Wait(0.3s);
  Up(0);
  Step(2);
  EXPECT_FALSE(InTray("Cup"));
  EXPECT_EQ(Find("Cup").parent()->name(), "Table");
  EXPECT_TRUE(Find("Cup").Get<Body2D>());
  Wait(6s);
  const Vec3 settled = Find("Cup").position();
  EXPECT_LT(settled.x, kDropPoint.x - 1) << "it glides off the drop point, clearing it for the next";
  EXPECT_GT(settled.y, 1.6f) << "on the table, not through it";
  EXPECT_LT(settled.y, 3.0f);
  EXPECT_GT(Count("sound", "table_setting/clink"), 0) << "china knocks on the wood";

  // A placed item stays where it fell.
  Drag(Find("Cup"), WorldPoint(0, -5), 0.3s);
  Wait(0.5s);
  EXPECT_NEAR(Find("Cup").position().y, settled.y, 0.1f);
}

TEST_F(TableSettingTest, AnItemLetGoOffTheTableGoesBackToTheTray) {
  Open("Table Setting");
  const Vec3 start = Find("Vase").position();
  Drag(Find("Vase"), WorldPoint(-3, -1), 0.3s);
  Step(2);
  EXPECT_EQ(HandAlpha(), 0);
  Wait(0.35s);
  EXPECT_NEAR(glm::distance(Find("Vase").position(), start), 0, 0.01f);
  EXPECT_TRUE(InTray("Vase"));
}

// Caught again on its way back to the tray, a thing still goes back to its own place in the tray, not to
// where it was caught; flicked onto the table, it stays there: the way back does not carry it off.
TEST_F(TableSettingTest, AnItemCaughtOnItsWayBackCanStillBePlaced) {
  Open("Table Setting");
  const Vec3 start = Find("Vase").position();
  Drag(Find("Vase"), WorldPoint(start + Vec3(0, 1.5f, 0)), 0.2s);
  Step(3);
  Drag(Find("Vase"), WorldPoint(start + Vec3(0.5f, 1.5f, 0)), 0.1s);
  Wait(0.4s);
  EXPECT_NEAR(glm::distance(Find("Vase").position(), start), 0, 0.01f) << "back in its place";

  Drag(Find("Vase"), WorldPoint(start + Vec3(0, 1.5f, 0)), 0.2s);
  ASSERT_TRUE(InTray("Vase"));
  Down(0, WorldPoint(Find("Vase").position()));
  Move(0, WorldPoint(Vec3(start.x, 0, start.z)));
  Move(0, WorldPoint(Vec3(start.x, 2, start.z)));
  Wait(0.5s);
  Up(0);
  Wait(3s);
  EXPECT_EQ(Find("Vase").parent()->name(), "Table");
  const Bounds bounds = Find("Vase").Get<Renderer>()->bounds();
  EXPECT_GT(bounds.min.y, 1.5f) << "it stands on the table";
  EXPECT_LT(bounds.min.y, 2.3f);
}

TEST_F(TableSettingTest, TheCalloutComesSeventeenSecondsAfterTheTrayIsEmpty) {
  Open("Table Setting");
  const float away = CalloutX();
  for (const char* item : kItems) {
    Place(item);
    EXPECT_FALSE(InTray(item)) << item;
    Wait(1s);  // A player's pause, in which it settles.
    EXPECT_EQ(CalloutX(), away) << "not while the tray holds anything";
  }
  EXPECT_EQ(Find("Why").childCount(), 0);
  Wait(15.5s);
  EXPECT_EQ(CalloutX(), away) << "not before seventeen seconds";
  Wait(1s);
  EXPECT_NEAR(CalloutX(), 0, 1e-4f);
  EXPECT_TRUE(IsShowing("Callout"));
  Exhibit("table_set");
  ExpectInARow();
}

// Set down as fast as a finger can, each onto the last, they still end in one row.
TEST_F(TableSettingTest, ThingsSetDownQuicklyStillStandInARow) {
  Open("Table Setting");
  for (const char* item : {"Candle", "Fork", "Plate", "Teapot", "Cup", "Vase"}) Place(item);
  Wait(10s);
  ExpectInARow();
}

TEST_F(TableSettingTest, AnItemOnTheTablesVeryEdgeIsNotTakenYet) {
  Open("Table Setting");
  const Node& top = Find("Table (3)");
  const Bounds bounds = top.Get<Renderer>()->bounds();
  const float middle = bounds.center().y;
  EXPECT_FALSE(StrictlyInside(top, {bounds.max.x, middle}));
  EXPECT_FALSE(StrictlyInside(top, {0, bounds.min.y}));
  EXPECT_TRUE(StrictlyInside(top, {bounds.max.x - 0.01f, middle}));
}

// Leaving with an item held puts the app's gravity back and gives the cursor back.
TEST_F(TableSettingTest, LeavingInMidDragLeavesGravityAsItWas) {
  const Vec2 before = physics2d::gravity();
  Open("Table Setting");
  Down(0, "Plate");
  Move(0, WorldPoint(0, -2));
  LeaveHolding(true);
  EXPECT_EQ(physics2d::gravity(), before);
}

}  // namespace
}  // namespace kk::table_setting
