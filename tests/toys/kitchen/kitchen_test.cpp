#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "kit/widgets.h"
#include "shell/shared_state.h"
#include "shell/toy_frame.h"
#include "support/play_test.h"
#include "toys/kitchen/kitchen_toys.h"

namespace kk::kitchen {
namespace {

class KitchenTest : public PlayTest {
 protected:
  /// The seeds still in the fruit.
  std::vector<Ref<Node>> SeedsIn(std::string_view fruit) {
    std::vector<Ref<Node>> seeds;
    for (Node& seed : Find(fmt::format("{} Seeds", fruit)).children()) {
      if (seed.Get<Collider>()->enabled()) seeds.emplace_back(seed);
    }
    return seeds;
  }

  bool Running(std::string_view node) { return Find(node).Get<AudioSource>()->playing(); }
  bool WaterFlows() { return Find("Water").Get<ParticleSystem>()->emitting(); }
  Vec3 Hands() { return Find("Hands").position(); }
};

// Pick the apple; one finger that lands on a seed and slides over the rest sends each out once, with a pop
// and a pulse each. Once the last has landed, Restart comes, and brings the choice back.
TEST_F(KitchenTest, SeedsPopOutOfThePickedFruitAndRestartBringsTheChoiceBack) {
  Open("Seeds");
  EXPECT_EQ(TextOf("Touch Hint"), "Pick a fruit, then touch its seeds");
  EXPECT_TRUE(IsShowing("Fruit Choice"));
  EXPECT_FALSE(IsShowing("Apple"));
  const int beans = shell::GameManager::Instance.Bean;

  ClearLog();
  Tap("Apple Button");
  EXPECT_FALSE(IsShowing("Fruit Choice"));
  EXPECT_FALSE(IsShowing("Touch Hint"));
  EXPECT_TRUE(IsShowing("Apple"));
  EXPECT_FALSE(IsShowing("Watermelon"));
  EXPECT_EQ(Count("sound", "kitchen/fruit_down"), 1);
  const std::vector<Ref<Node>> seeds = SeedsIn("Apple");
  ASSERT_EQ(seeds.size(), 5u);
  for (const Ref<Node>& seed : seeds) EXPECT_TRUE(IsShowing(*seed));

  ClearLog();
  Down(0, seeds[0]);
  for (int pass = 0; pass < 2; ++pass) {
    for (const Ref<Node>& seed : seeds) Move(0, ScreenPointOf(seed->position()));
  }
  Up(0);
  EXPECT_EQ(Count("sound", "kitchen/seed_pop"), 5);
  EXPECT_EQ(Logged("haptic").size(), 5u);
  EXPECT_EQ(shell::GameManager::Instance.Bean, beans + 5);
  EXPECT_TRUE(SeedsIn("Apple").empty());
  EXPECT_FALSE(IsShowing("Restart")) << "before the last seed has landed";

  Wait(1.2s);
  for (const Ref<Node>& seed : seeds) EXPECT_EQ(seed->position(), Vec3(0, -10, 0));
  EXPECT_TRUE(IsShowing("Restart"));
  EXPECT_EQ(Count("sound", "kit/chime"), 1);
  Wait(0.4s);
  Tap("Restart");
  Step(2);
  EXPECT_TRUE(IsShowing("Fruit Choice"));
  EXPECT_FALSE(IsShowing("Apple"));
  EXPECT_FALSE(IsShowing("Restart"));
  Tap("Apple Button");
  EXPECT_EQ(SeedsIn("Apple").size(), 5u) << "a fresh apple";
}

// Every seed of every fruit lies where a finger can reach it: a tap on each in turn empties the fruit, one
// seed a tap, and nothing but a seed answers.
TEST_F(KitchenTest, EverySeedOfEveryFruitCanBeTouched) {
  for (const char* fruit : {"Watermelon", "Apple", "Papaya", "Lemon"}) {
    Open("Seeds");
    Tap(fmt::format("{} Button", fruit));
    Wait(0.4s);
    const std::size_t count = SeedsIn(fruit).size();
    EXPECT_GE(count, 5u) << fruit;
    ClearLog();
    Tap(WorldPoint(0, -8.5f));
    EXPECT_EQ(Count("sound", "kitchen/seed_pop"), 0) << fruit;
    for (std::size_t tap = 0; tap < count; ++tap) Tap(ScreenPointOf(SeedsIn(fruit).front()->position()));
    EXPECT_TRUE(SeedsIn(fruit).empty()) << fruit;
    EXPECT_EQ(Count("sound", "kitchen/seed_pop"), static_cast<int>(count)) << fruit;
  }
}

// The plainer picker: its button goes and only the chosen item shows.
TEST_F(KitchenTest, ThePlainPickerShowsTheChosenItemOnly) {
  Open("Picker", [](Scene& scene) {
    const shell::Frame frame = shell::AddToyFrame(scene);
    auto& picker = scene.Add("Picker").With<SelectFruit>();
    auto& button = kit::AddTextButton(frame.hud, "Choose", "Choose");
    picker.Button = button.node();
    for (const char* item : {"Plum", "Pear", "Fig"}) picker.ItemsList.emplace_back(scene.Add(item).Hidden());
    button.OnClick(picker, [&picker] { picker.SelectSeeds(1); });
  });
  Tap("Choose");
  EXPECT_FALSE(IsShowing("Choose"));
  EXPECT_TRUE(IsShowing("Pear"));
  EXPECT_FALSE(IsShowing("Plum"));
  EXPECT_FALSE(IsShowing("Fig"));
}

// Open the tap; the water runs once the half-second turn is done, and the hands follow a held finger under
// it, splashing; lifted, the finger sends them aside. Shut, the water stops and the hands stay put.
TEST_F(KitchenTest, OpenTheTapWashTheHandsAndCloseItAgain) {
  Open("50 water");
  EXPECT_EQ(TextOf("Touch Hint"), "Tap the handle, then wash your hands");
  EXPECT_TRUE(IsShowing("Handle Hint"));
  EXPECT_FALSE(IsShowing("Hands Hint"));
  const Vec3 resting = Hands();
  // Without water the hands stay where they are.
  Drag(WorldPoint(0, 0), WorldPoint(0, -1), 0.3s);
  EXPECT_EQ(Hands(), resting);

  ClearLog();
  Tap("Handle");
  EXPECT_EQ(Count("sound", "kitchen/tap_turn"), 1);
  EXPECT_EQ(Logged("haptic").size(), 1u);
  EXPECT_FALSE(IsShowing("Handle Hint"));
  Wait(0.35s);
  EXPECT_FALSE(WaterFlows()) << "before the turn is done";
  Wait(0.2s);
  EXPECT_TRUE(WaterFlows());
  EXPECT_TRUE(Running("Water"));
  EXPECT_NEAR(Find("Handle").localEulerAngles().z, 90, 0.01f);
  EXPECT_TRUE(IsShowing("Hands Hint"));
  EXPECT_FALSE(Running("Hands Splash")) << "the hands rest below the stream's reach";

  // Half of the way each frame, towards the finger.
  ClearLog();
  const Vec3 target(0, -1.2f, 0);
  Down(0, WorldPoint(0, -1.2f));
  EXPECT_NEAR(Hands().y, (resting.y + target.y) / 2, 0.01f);
  Step(20);
  EXPECT_LT(glm::distance(Hands(), target), 0.01f);
  EXPECT_EQ(Hands().z, 0);
  EXPECT_GE(Count("haptic", "light"), 20);
  EXPECT_TRUE(Running("Hands Splash")) << "the hands are under the stream";
  EXPECT_EQ(Count("sound", "kitchen/hands_splash"), 1);
  EXPECT_EQ(Find("Hands Hint").Get<SpriteRenderer>()->color().a, 0);
  for (const Particle& drop : Find("Water").Get<ParticleSystem>()->particles()) {
    EXPECT_GT(drop.position.y, target.y + 1) << "the stream runs on through the hands";
  }
  Up(0);
  EXPECT_NEAR(Hands().x, target.x + 10, 0.01f);
  Step();
  EXPECT_FALSE(Running("Hands Splash"));

  // The next drag brings them back.
  Down(0, WorldPoint(-0.5f, -1));
  Step(20);
  EXPECT_NEAR(Hands().x, -0.5f, 0.01f);
  Up(0);

  ClearLog();
  Tap("Handle");
  EXPECT_EQ(Count("sound", "kitchen/tap_turn"), 1);
  Wait(0.4s);
  EXPECT_TRUE(WaterFlows()) << "until the turn is done";
  Wait(0.15s);
  EXPECT_FALSE(WaterFlows());
  EXPECT_FALSE(Running("Water"));
  EXPECT_NEAR(Find("Handle").localEulerAngles().z, 0, 0.01f);
  const Vec3 aside = Hands();
  ClearLog();
  Drag(WorldPoint(0, 0), WorldPoint(0, -1), 0.3s);
  EXPECT_EQ(Hands(), aside);
  EXPECT_TRUE(Logged("haptic").empty()) << "no pulses without water";
}

// A finger that shuts the tap and drags on takes the hands along only until the water stops; there they stay,
// also when it lifts, and they follow again once the tap is open.
TEST_F(KitchenTest, ShuttingTheTapInMidDragStopsTheHandsWhereTheyAre) {
  Open("50 water");
  Tap("Handle");
  Wait(0.6s);
  Down(0, "Handle");
  Slide(0, WorldPoint(-1, -1), 0.3s);
  EXPECT_TRUE(WaterFlows());
  Wait(0.3s);
  EXPECT_FALSE(WaterFlows());
  const Vec3 stopped = Hands();
  Slide(0, WorldPoint(-2, 0), 0.3s);
  Up(0);
  Step();
  EXPECT_EQ(Hands(), stopped);

  Tap("Handle");
  Wait(0.6s);
  Down(0, WorldPoint(0, -1));
  Step(20);
  EXPECT_LT(glm::distance(Hands(), Vec3(0, -1, 0)), 0.01f);
  Up(0);
}

// Leaving with the water running leaves no sound on and no tap behind: the next visit starts shut, and the
// hands wait for its water.
TEST_F(KitchenTest, LeavingWithTheWaterRunningLeavesNothingBehind) {
  Open("50 water");
  Tap("Handle");
  Wait(0.6s);
  Down(0, WorldPoint(0, -1));
  Step(10);
  Up(0);
  Tap("Home");
  WaitForScene("NewSelectionMenu");
  EXPECT_FALSE(HandleController::Instance);
  for (const Ref<AudioSource>& source : scene().FindAll<AudioSource>(Search::All)) {
    EXPECT_FALSE(source->playing() && source->clip.name().starts_with("kitchen/")) << source->clip.name();
  }

  Open("50 water");
  ASSERT_TRUE(HandleController::Instance);
  EXPECT_FALSE(HandleController::Instance->CanMoveHand);
  const Vec3 resting = Hands();
  Drag(WorldPoint(0, 0), WorldPoint(0, -1), 0.3s);
  EXPECT_EQ(Hands(), resting);
  EXPECT_FALSE(WaterFlows());
}

}  // namespace
}  // namespace kk::kitchen
