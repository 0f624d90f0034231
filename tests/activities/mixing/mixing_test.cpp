#include "activities/mixing/mixing.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "shell/shared_state.h"
#include "shell/sound/sound_manager.h"
#include "shell/toy_frame.h"
#include "support/play_test.h"

namespace kk::mixing {
namespace {

using testing::Contains;

constexpr const char* kIngredients[] = {"flour", "sugar", "eggs", "milk", "butter", "cocoa"};

class MakingTest : public PlayTest {
 protected:
  /// Swipes an ingredient up out of the list, carries it over and lets it go at `to`.
  void SwipeOut(std::string_view ingredient, Vec2 to) {
    const std::string tile = "Ingredient " + std::string(ingredient);
    ScrollTo(tile);
    Wait(0.6s);  // A list still gliding takes the finger for itself.
    const Vec2 from = MiddleOf(tile);
    Down(0, from);
    for (int i = 1; i <= 4; ++i) Move(0, from + Vec2(0, 30.f * i));
    Slide(0, WorldPoint(to), 0.3s);
    Up(0);
    Step(2);
  }

  void FillTheBowl() {
    for (const char* ingredient : kIngredients) SwipeOut(ingredient, {0, -1.4f});
    Wait(1.5s);  // The spoon comes in.
  }

  /// Works a tool round the bowl, its finger held, for `time`.
  void Work(std::string_view tool, Seconds time) {
    const Vec3 start = Find(tool).position();
    Down(0, WorldPoint(start));
    const int frames = static_cast<int>(time / 1s * 60);
    for (int i = 0; i < frames; ++i) {
      const float turn = i * 0.1f;
      Move(0, WorldPoint(start + Vec3(0.8f * std::cos(turn) - 0.8f, 0.3f * std::sin(turn), 0)));
    }
    Up(0);
  }

  static float Alpha(std::string_view name) { return Find(name).Get<SpriteRenderer>()->color().a; }
};

TEST_F(MakingTest, AnIngredientSwipedIntoTheBowlLiesInItAndIsCounted) {
  Open("Making");
  EXPECT_TRUE(IsShowing("Touch Hint"));
  EXPECT_FALSE(IsShowing("Heap eggs"));
  SwipeOut("eggs", {0, -1.4f});
  EXPECT_EQ(shell::GameManager::Instance.Part_Val, 3);
  EXPECT_TRUE(IsShowing("Heap eggs"));
  EXPECT_TRUE(FindAll("03eggs(Clone)").empty()) << "the copy is taken in";
  EXPECT_EQ(Count("sound", "mixing/plop"), 1);
  EXPECT_FALSE(IsShowing("Touch Hint"));
  EXPECT_LT(Find("Ingredient eggs/Picture").Get<ui::Image>()->color().a, 0.5f) << "the list shows it is in";
  EXPECT_EQ(Find("Ingredient milk/Picture").Get<ui::Image>()->color().a, 1);
}

TEST_F(MakingTest, AnIngredientLetGoOffTheBowlTumblesAway) {
  Open("Making");
  SwipeOut("milk", {0, 3.5f});
  EXPECT_EQ(shell::GameManager::Instance.Part_Val, 0);
  EXPECT_FALSE(IsShowing("Heap milk"));
  EXPECT_EQ(Count("sound", "mixing/falling"), 1);
  ASSERT_EQ(FindAll("04milk(Clone)").size(), 1u);
  Wait(1.6s);
  EXPECT_TRUE(FindAll("04milk(Clone)").empty());
}

// A sideways drag along the list scrolls it and pulls nothing out.
TEST_F(MakingTest, OnlyAnUpwardSwipePullsACopy) {
  Open("Making");
  ScrollTo("Ingredient sugar");
  const Vec2 from = MiddleOf("Ingredient sugar");
  Drag(from, from + Vec2(-300, -20), 0.3s);
  Step(2);
  EXPECT_TRUE(FindAll("02sugar(Clone)").empty());
}

TEST_F(MakingTest, TheSpoonComesOnceEverythingIsIn) {
  Open("Making");
  for (const char* ingredient : kIngredients) {
    EXPECT_GT(Find("Spoon").position().x, 6) << ingredient;
    SwipeOut(ingredient, {0, -1.4f});
  }
  Wait(1.5s);
  EXPECT_TRUE(IsShowing("Spoon"));
  EXPECT_LT(Find("Spoon").position().x, 3);
  EXPECT_TRUE(IsShowing("Touch Hint"));
  EXPECT_EQ(TextOf("Touch Hint"), "Stir everything together with the spoon");
}

TEST_F(MakingTest, StirringThenMixingMakesTheBatterAndTheCheer) {
  Open("Making");
  FillTheBowl();
  Work("Spoon", 2s);
  EXPECT_GT(Count("sound", "mixing/stir"), 0);
  EXPECT_GT(Alpha("Batter"), 0.3f) << "the heaps turn into batter as the spoon works";
  Exhibit("making_stirring");
  EXPECT_GT(Find("Mixer").position().x, 6) << "the mixer waits for the spoon";
  Work("Spoon", 1.5s);
  Wait(2.5s);
  EXPECT_GT(Find("Spoon").position().x, 6) << "a finished spoon leaves";
  EXPECT_LT(Find("Mixer").position().x, 3) << "and the mixer comes in";
  EXPECT_EQ(TextOf("Touch Hint"), "Now beat the batter with the mixer");
  EXPECT_EQ(Count("sound", "mixing/Hoorayling"), 0);

  ClearLog();
  // The finger works on well past the end of the step, as a player's would.
  Work("Mixer", 4.5s);
  EXPECT_GT(Find("Mixer").position().x, 6)
      << "the finished mixer leaves, and does not follow the finger back";
  EXPECT_GT(Count("sound", "mixing/whirr"), 0);
  EXPECT_EQ(Count("sound", "mixing/Hoorayling"), 1);
  EXPECT_THAT(Logged("log"), Contains("all Done "));
  EXPECT_GT(Alpha("Whipped"), 0.95f);
  Wait(7s);
  EXPECT_TRUE(IsShowing("Finished"));
  EXPECT_NEAR(Alpha("Cake"), 1, 0.01f);
  Exhibit("making_done");

  // Once is all: more work on the mixer, where it went, cheers no more.
  Wait(1s);
  EXPECT_EQ(Count("sound", "mixing/Hoorayling"), 1);
}

// The cheer is heard out whenever the finger lifts, and a finger that catches the finished mixer on its way
// out of the bowl cannot pull it back in over the cake.
TEST_F(MakingTest, TheCheerPlaysOutAndTheLeavingMixerCannotBeTakenBack) {
  Open("Making");
  FillTheBowl();
  Work("Spoon", 3.5s);
  Wait(2.5s);
  const Vec3 start = Find("Mixer").position();
  Down(0, WorldPoint(start));
  for (int i = 0; i < 600 && Count("sound", "mixing/Hoorayling") == 0; ++i) {
    const float turn = static_cast<float>(i) * 0.1f;
    Move(0, WorldPoint(start + Vec3(0.8f * std::cos(turn) - 0.8f, 0.3f * std::sin(turn), 0)));
  }
  ASSERT_EQ(Count("sound", "mixing/Hoorayling"), 1);
  Up(0);
  const Ref<AudioSource> effects = shell::SoundManager::soundMan->node().Get<AudioSource>();
  ASSERT_TRUE(effects);
  EXPECT_TRUE(effects->playing()) << "the cheer is not cut short";
  EXPECT_EQ(effects->clip.name(), "Hoorayling");

  Step(2);
  const Vec3 leaving = Find("Mixer").position();
  ASSERT_LT(leaving.x, 5) << "still on the screen";
  Down(0, WorldPoint(leaving));
  Slide(0, WorldPoint(start), 1.5s);
  Up(0);
  Wait(1.5s);
  EXPECT_GT(Find("Mixer").position().x, 6) << "the finished mixer leaves for good";
  EXPECT_EQ(Count("sound", "mixing/Hoorayling"), 1);
}

// Pushed against the right edge, the spoon stops there and stops stirring until it is back inside.
TEST_F(MakingTest, AToolOnTheEdgePausesItsWork) {
  Open("Making");
  FillTheBowl();
  const Vec3 start = Find("Spoon").position();
  Down(0, WorldPoint(start));
  Move(0, WorldPoint(start - Vec3(0.5f, 0, 0)));
  Step(20);
  Move(0, WorldPoint(start + Vec3(4, 0, 0)));
  Step(2);
  EXPECT_FLOAT_EQ(Find("Spoon").position().x, 1.9f);
  const float stirred = Alpha("Batter");
  Step(30);
  EXPECT_FLOAT_EQ(Alpha("Batter"), stirred);
  Move(0, WorldPoint(start - Vec3(0.5f, 0, 0)));
  Step(30);
  EXPECT_GT(Alpha("Batter"), stirred);
  Up(0);
}

struct Swipe {
  const char* what;
  bool up, down, left, right;
  Vec2 by;  // Screen pixels, on a 1080 x 1920 screen.
  bool copies;
};

// The swipe tests as the list's items make them: a quarter of the screen's height or width is the measure,
// and the side tests read the vertical part of the swipe.
TEST_F(MakingTest, EachEnabledDirectionHasItsOwnSwipe) {
  const Swipe swipes[] = {
      {"a little up", true, false, false, false, {10, 100}, true},
      {"down, for an item that goes up", true, false, false, false, {0, -100}, false},
      {"sideways, for an item that goes up", true, false, false, false, {200, 60}, false},
      {"down, short of 240 pixels", false, true, false, false, {0, -200}, false},
      {"down, past 240 pixels", false, true, false, false, {20, -300}, true},
      {"right and well down", false, false, false, true, {300, -300}, true},
      {"right but level", false, false, false, true, {300, 0}, false},
      {"left", false, false, true, false, {-200, 20}, true},
  };
  for (const Swipe& swipe : swipes) {
    SCOPED_TRACE(swipe.what);
    Open("Swipe", [&swipe](Scene& scene) {
      const auto frame = shell::AddToyFrame(scene);
      auto& tile = ui::AddImage(frame.hud, "Item", "mixing/cocoa").Size(200, 200);
      auto& item = tile.node().With<Drag_Item>();
      item.preFabInst = {"07cocoa", [](Node& copy) { copy.Tagged(kItemsTag); }};
      item.up = swipe.up;
      item.down = swipe.down;
      item.left = swipe.left;
      item.right = swipe.right;
    });
    const Vec2 from = MiddleOf("Item");
    Down(0, from);
    Move(0, from + swipe.by);
    Move(0, from + swipe.by * 1.1f);  // A second swipe in the same press makes no second copy.
    EXPECT_EQ(FindAll("07cocoa(Clone)").size(), swipe.copies ? 1u : 0u);
    Up(0);
  }
}

TEST_F(MakingTest, AnItemsNumberIsTheFirstTwoDigitsOfItsName) {
  EXPECT_EQ(ItemNumber("07cocoa(Clone)"), 7);
  EXPECT_EQ(ItemNumber("12"), 12);
  EXPECT_EQ(ItemNumber("7cocoa"), std::nullopt);
  EXPECT_EQ(ItemNumber("x"), std::nullopt);
}

TEST_F(MakingTest, TheDropZonesHaveOpenBounds) {
  EXPECT_TRUE(Drag_Item::InItemsZone({0, -1}));
  EXPECT_FALSE(Drag_Item::InItemsZone({0, 0}));
  EXPECT_FALSE(Drag_Item::InItemsZone({2.51f, -1}));
  EXPECT_TRUE(Drag_Item::InItems2Zone({0, 0}));
  EXPECT_FALSE(Drag_Item::InItems2Zone({0, 1.09f}));
}

}  // namespace
}  // namespace kk::mixing
