#include <set>

#include "arcade/fruit_launch/launchers.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "support/play_test.h"

namespace kk::fruit_launch {
namespace {

using FruitLaunchTest = PlayTest;

std::vector<std::int64_t> FramesOf(const playtest::Driver& app, std::string_view channel,
                                   std::string_view text) {
  std::vector<std::int64_t> frames;
  for (const LogRecord& record : app.log())
    if (record.channel == channel && record.text == text) frames.push_back(record.frame);
  return frames;
}

// Fruit are tossed from the start, before a choice too, one to three seconds apart; picking one puts it on
// the hedge, and the button drops fruit into the air, which land on the grass.
TEST_F(FruitLaunchTest, TossesComeEveryOneToThreeSecondsAndTheButtonDropsMore) {
  Open("Fruit Launch");
  ClearLog();
  Wait(12s);
  EXPECT_TRUE(IsShowing("Fruit Picker"));
  const std::vector<std::int64_t> tosses = FramesOf(*this, "sound", "fruit_launch/toss");
  ASSERT_GE(tosses.size(), 4u);
  for (size_t i = 1; i < tosses.size(); ++i) {
    EXPECT_GE(tosses[i] - tosses[i - 1], 60) << i;
    EXPECT_LE(tosses[i] - tosses[i - 1], 181) << i;
  }
  EXPECT_GE(Count("sound", "fruit_launch/rustle"), 3) << "tossed fruit drop back into the hedge";

  Tap("Fruit Picker/Fruits/Plum");
  EXPECT_FALSE(IsShowing("Fruit Picker"));
  ASSERT_TRUE(IsShowing("Fruit"));
  EXPECT_EQ(Find("Fruit").Get<SpriteRenderer>()->sprite().name(), "fruit_plum");

  ClearLog();
  for (int i = 0; i < 3; ++i) {
    Tap("More Fruit");
    Wait(0.3s);
  }
  EXPECT_EQ(Count("sound", "fruit_launch/pop"), 3);
  Wait(1.5s);
  EXPECT_GE(Count("sound", "fruit_launch/land"), 3);
  Wait(3s);
  EXPECT_TRUE(FindAll("Apple(Clone)").empty() && FindAll("Plum(Clone)").empty() &&
              FindAll("Melon(Clone)").empty())
      << "dropped fruit shrink away a while after landing";
}

// Each toss starts a copy at height and depth 0, within 2.5 of the middle, unturned, with one of the
// pictures, and sends it up.
TEST_F(FruitLaunchTest, ATossedCopyStartsOnTheLaunchLine) {
  Open("Fruit Launch");
  auto& launcher = *scene().FindFirst<FruitSelectAndCutt>();
  for (int i = 0; i < 20; ++i) {
    launcher.LaunchProjectile();
    const std::vector<Ref<Node>> copies = FindAll("Fruit(Clone)");
    ASSERT_FALSE(copies.empty());
    const Node& copy = *copies.back();
    EXPECT_EQ(copy.position().y, 0);
    EXPECT_EQ(copy.position().z, 0);
    EXPECT_LE(std::abs(copy.position().x), 2.5f);
    EXPECT_EQ(copy.rotation(), Quat(1, 0, 0, 0));
    EXPECT_THAT(launcher.fruitSprites, testing::Contains(copy.Get<SpriteRenderer>()->sprite()));
  }
  Step(3);
  for (const Ref<Node>& copy : FindAll("Fruit(Clone)")) EXPECT_GT(copy->Get<Body2D>()->velocity().y, 8);
}

// Each press of the button drops a fruit anywhere in the box of 2.5 either side and 3 up or down, and it
// falls by the scene's gravity, which is the menu's again once the game is left.
TEST_F(FruitLaunchTest, TheButtonDropsFruitInItsBoxUnderTheScenesGravityWhichGoesWithIt) {
  Open("Fruit Launch");
  EXPECT_EQ(physics2d::gravity(), Vec2(0, -9.1f));
  std::set<const Node*> seen;
  for (int press = 0; press < 30; ++press) {
    Tap("More Fruit");
    for (const char* kind : {"Apple", "Orange", "Lemon", "Peach", "Plum", "Melon"}) {
      for (const Ref<Node>& fruit : FindAll(std::string(kind) + "(Clone)")) {
        if (!seen.insert(fruit.get()).second) continue;
        // Seen a frame or two after it appeared: it has only begun to fall.
        EXPECT_LE(std::abs(fruit->position().x), 2.5f) << press;
        EXPECT_LE(std::abs(fruit->position().y), 3.05f) << press;
        EXPECT_EQ(fruit->position().z, 0) << press;
      }
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(press + 1));
  }
  Tap("Home");
  WaitForScene("NewSelectionMenu");
  EXPECT_EQ(physics2d::gravity(), Vec2(0, -9.81f));
}

}  // namespace
}  // namespace kk::fruit_launch
