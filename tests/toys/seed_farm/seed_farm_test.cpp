#include <vector>

#include "engine/render/sprite_renderer.h"
#include "support/play_test.h"
#include "toys/seed_farm/farming_controller.h"

namespace kk::seed_farm {
namespace {

constexpr float kNear = 1e-3f;

class SeedFarmTest : public PlayTest {
 protected:
  std::vector<Ref<Node>> Spots() {
    std::vector<Ref<Node>> spots;
    for (Node& spot : Find("Field").child(0).children()) spots.push_back(spot);
    return spots;
  }

  int SpotsAt(float scale) {
    int count = 0;
    for (const Ref<Node>& spot : Spots()) count += std::abs(spot->localScale().x - scale) < kNear;
    return count;
  }

  int SpotsShowing(std::string_view picture) {
    int count = 0;
    for (const Ref<Node>& spot : Spots()) count += spot->Get<SpriteRenderer>()->sprite().name() == picture;
    return count;
  }

  /// The circle goes along each ridge of the field under the finger.
  void Sow() {
    const std::vector<Ref<Node>> spots = Spots();
    for (int row = 0; row < 10; ++row) {
      const float y = spots[static_cast<std::size_t>(row * 7)]->position().y;
      Stroke({ScreenPointOf({-4.2f, y, 0}), ScreenPointOf({4.2f, y, 0})}, 0.5s);
    }
  }

  /// Takes a tool by its body and, once it has tipped, draws its working end along the given ridges and
  /// back. The finger stays down.
  void WorkRows(std::string_view tool, std::string_view end, int firstRow, int lastRow) {
    const std::vector<Ref<Node>> spots = Spots();
    const Vec3 grab = Find(tool).position() + Vec3(-0.9f, -0.2f, 0);
    Down(0, WorldPoint(grab));
    Wait(0.6s);
    const Vec3 reach = Find(end).position() - grab;
    for (int row = firstRow; row <= lastRow; ++row) {
      const float y = spots[static_cast<std::size_t>(row * 7)]->position().y - reach.y;
      const bool rightwards = row % 2 == 0;
      const float from = (rightwards ? -4.1f : 4.1f) - reach.x;
      const float to = (rightwards ? 4.1f : -4.1f) - reach.x;
      Slide(0, WorldPoint(from, y), 0.25s);
      Slide(0, WorldPoint(to, y), 0.7s);
    }
  }

  Vec3 CanAt() { return Find("Tools/Watering Can").localPosition(); }
};

TEST_F(SeedFarmTest, ARoundSowsWatersAndCutsSeventySpotsIntoFourteenBasketsAndStartsAfresh) {
  Open("Seed Farm");
  EXPECT_EQ(TextOf("Touch Hint"), "Choose a seed, then sow, water and cut");
  EXPECT_TRUE(IsShowing("Seed Choice"));
  EXPECT_FALSE(IsShowing("Sowing Circle"));

  Tap("Carrots");
  Wait(0.6s);
  EXPECT_FALSE(IsShowing("Seed Choice"));
  EXPECT_TRUE(IsShowing("Sowing Circle"));
  EXPECT_TRUE(IsShowing("Hand"));
  ASSERT_EQ(Spots().size(), 70u);
  EXPECT_EQ(SpotsAt(0), 70);

  ClearLog();
  Sow();
  Wait(0.3s);
  EXPECT_EQ(SpotsAt(1), 70);
  EXPECT_EQ(static_cast<int>(Logged("haptic").size()), 70);
  EXPECT_GE(Count("sound", "seed_farm/sow"), 1);
  // The 70th spot ends the sowing at once, and the water button asks to be pressed.
  EXPECT_FALSE(IsShowing("Sowing Circle"));
  EXPECT_FALSE(IsShowing("Hand"));
  const float pulse = Find("Water").localScale().x;
  Wait(0.25s);
  EXPECT_NE(Find("Water").localScale().x, pulse);

  Tap("Water");
  Wait(1.1s);
  EXPECT_TRUE(IsShowing("Hand"));
  EXPECT_NEAR(CanAt().x, 2.28f, kNear);
  EXPECT_FALSE(IsShowing("Water"));

  // Half the field, then the can is carried off it with the finger still down: the stream stops.
  ClearLog();
  WorkRows("Tools/Watering Can", "Tools/Watering Can/Stream Tip", 0, 4);
  EXPECT_TRUE(IsShowing("Shower"));
  EXPECT_GE(Count("sound", "seed_farm/pour"), 1);
  Slide(0, WorldPoint(4, 8), 0.4s);
  Step(2);
  EXPECT_FALSE(IsShowing("Shower"));
  // Lifted, it goes back to where it rests, in a second.
  Up(0);
  Wait(1.05s);
  EXPECT_NEAR(CanAt().x, 2.28f, kNear);
  EXPECT_NEAR(CanAt().y, 1.79f, kNear);
  EXPECT_EQ(SpotsShowing("crop_carrot"), 35);

  WorkRows("Tools/Watering Can", "Tools/Watering Can/Stream Tip", 5, 9);
  Up(0);
  Wait(1.2s);
  EXPECT_EQ(SpotsShowing("crop_carrot"), 70);
  EXPECT_EQ(SpotsAt(1), 70);
  EXPECT_FALSE(IsShowing("Watering Can"));
  const float cutPulse = Find("Cut").localScale().x;
  Wait(0.25s);
  EXPECT_NE(Find("Cut").localScale().x, cutPulse);

  Tap("Cut");
  Wait(1.1s);
  ClearLog();
  WorkRows("Tools/Cutter", "Tools/Cutter/Blade Tip", 0, 9);
  Up(0);
  EXPECT_EQ(Count("sound", "seed_farm/cut"), 70);
  EXPECT_EQ(static_cast<int>(Logged("haptic").size()), 70);
  // The last basket fills and the farm celebrates.
  for (int frame = 0; frame < 200 && Count("sound", "kit/win") == 0; ++frame) Step();
  ASSERT_EQ(Count("sound", "kit/win"), 1);
  ClearLog();
  Wait(1s);
  for (int basket = 1; basket <= 14; ++basket) {
    const Node& full = Find("Baskets/Basket " + std::to_string(basket));
    EXPECT_NEAR(full.localScale().x, 0.41f, kNear) << basket;
    EXPECT_EQ(full.Get<SpriteRenderer>()->sprite().name(), "produce_carrot");
  }
  EXPECT_EQ(SpotsAt(0), 70);
  EXPECT_TRUE(IsShowing("Celebration"));

  // Three seconds later a fresh farm waits for a seed.
  Wait(1.9s);
  EXPECT_EQ(Count("scene", "Seed Farm"), 0);
  Wait(0.2s);
  EXPECT_EQ(Count("scene", "Seed Farm"), 1);
  Step(2);
  EXPECT_TRUE(IsShowing("Seed Choice"));
  EXPECT_EQ(Find("Field").childCount(), 0);
  EXPECT_FALSE(IsShowing("Celebration"));
}

// A tap in the watering or the cutting stage before the tool was ever taken has no tool to put back.
TEST_F(SeedFarmTest, ALiftBeforeTheToolWasTakenLeavesEverythingWhereItIs) {
  Open("Seed Farm");
  Tap("Cabbages");
  Wait(0.6s);
  Sow();
  Tap("Water");
  Wait(1.1s);
  Tap(WorldPoint(-3, -4));
  Wait(1.1s);
  EXPECT_NEAR(CanAt().x, 2.28f, kNear);
  EXPECT_FALSE(IsShowing("Shower"));
  EXPECT_EQ(SpotsAt(1), 70);

  WorkRows("Tools/Watering Can", "Tools/Watering Can/Stream Tip", 0, 9);
  Up(0);
  Wait(1.2s);
  EXPECT_EQ(SpotsShowing("crop_cabbage"), 70);
  Tap("Cut");
  Wait(1.1s);
  const Vec3 cutter = Find("Tools/Cutter").localPosition();
  Tap(WorldPoint(-3, -4));
  Wait(1.1s);
  EXPECT_EQ(Find("Tools/Cutter").localPosition(), cutter);
  EXPECT_EQ(Find("Tools/Cutter").localRotation(), Quat(1, 0, 0, 0));
  EXPECT_EQ(SpotsShowing("produce_cabbage"), 0);
}

TEST_F(SeedFarmTest, WithTheSoundOffTheShowerAndTheCutsAreSilent) {
  Open("Seed Farm");
  Tap("Sound");
  Tap("Strawberries");
  Wait(0.6s);
  Sow();
  Tap("Water");
  Wait(1.1s);
  ClearLog();
  WorkRows("Tools/Watering Can", "Tools/Watering Can/Stream Tip", 0, 9);
  Up(0);
  Wait(1.2s);
  EXPECT_EQ(SpotsShowing("crop_strawberry"), 70);
  Tap("Cut");
  Wait(1.1s);
  WorkRows("Tools/Cutter", "Tools/Cutter/Blade Tip", 0, 9);
  Up(0);
  Wait(1.7s);
  EXPECT_EQ(Count("sound", "seed_farm/pour"), 0);
  EXPECT_EQ(Count("sound", "seed_farm/cut"), 0);
  EXPECT_EQ(static_cast<int>(Logged("haptic").size()), 140);
  EXPECT_NEAR(Find("Baskets/Basket 14").localScale().x, 0.41f, kNear);

  // Left while it waits to start afresh, the farm does not call itself back.
  Tap("Home");
  WaitForScene("NewSelectionMenu");
  Wait(4s);
  EXPECT_EQ(SceneName(), "NewSelectionMenu");
}

}  // namespace
}  // namespace kk::seed_farm
