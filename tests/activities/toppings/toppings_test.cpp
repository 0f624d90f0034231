#include "activities/toppings/toppings.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics2d/collider.h"
#include "engine/render/bitmap.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "shell/toy_frame.h"
#include "support/play_test.h"

namespace kk::toppings {
namespace {

class HotChocolateTest : public PlayTest {
 protected:
  static std::vector<Ref<Node>> Pieces() { return FindAll("Topping(Clone)"); }
  static std::string PictureOf(const Ref<Node>& piece) {
    return piece->Get<SpriteRenderer>()->sprite().name();
  }
};

TEST_F(HotChocolateTest, CreamSpreadsWhereTheSpatulaGoesAndToppingsDropWhereTheFingerTaps) {
  Open("HotChocolate");
  EXPECT_TRUE(IsShowing("Touch Hint"));

  // Across the drink and back: the cream shows along the way, to the sound of spreading.
  Stroke({ScreenPointOf(Find("Spatula").position()), ScreenPointOf(Vec3(-2, -1.5f, 0)),
          ScreenPointOf(Vec3(1.8f, 0.5f, 0)), ScreenPointOf(Vec3(-1.6f, 1.8f, 0))},
         1.2s);
  EXPECT_FALSE(IsShowing("Touch Hint"));
  ASSERT_FALSE(FindAll("Cream Stroke(Clone)").empty());
  EXPECT_GT(Find("Cream Stroke(Clone)").Get<LineRenderer>()->points.size(), 10u);
  EXPECT_GT(Count("sound", "toppings/spread"), 0);
  EXPECT_TRUE(IsShowing("Cream"));

  // Nothing drops before a topping is chosen.
  Tap(WorldPoint(Vec3(0.5f, 0.5f, 0)));
  EXPECT_TRUE(Pieces().empty());

  // The third button chooses the third topping, and rings it.
  Tap("marshmallow3");
  EXPECT_EQ(Count("sound", "toppings/pick"), 1);
  EXPECT_TRUE(IsShowing("marshmallow3/Selected"));
  EXPECT_FALSE(IsShowing("marshmallow1/Selected"));
  Tap(WorldPoint(Vec3(1, -1, 0)));
  Wait(0.4s);
  ASSERT_EQ(Pieces().size(), 1u);
  const Ref<Node> piece = Pieces().front();
  EXPECT_EQ(PictureOf(piece), "sprinkles");
  EXPECT_NEAR(piece->position().x, 1, 0.02f);
  EXPECT_NEAR(piece->position().y, -1, 0.02f);
  EXPECT_EQ(piece->parent()->name(), "ToppingParent");
  const float size = piece->localScale().x;
  EXPECT_GE(size, 0.3f);
  EXPECT_LE(size, 0.5f);
  EXPECT_EQ(Count("sound", "toppings/drop"), 1);

  // Another choice changes only the pieces to come.
  ScrollTo("marshmallow6");
  Tap("marshmallow6");
  Tap(WorldPoint(Vec3(1.5f, 1, 0)));
  Tap(WorldPoint(Vec3(0.5f, -2, 0)));
  ASSERT_EQ(Pieces().size(), 3u);
  EXPECT_EQ(PictureOf(Pieces()[0]), "sprinkles");
  EXPECT_EQ(PictureOf(Pieces()[2]), "cookie");
}

TEST_F(HotChocolateTest, AStraightSpreadOfCreamHasARaggedEdge) {
  Open("HotChocolate");
  constexpr float kAcross = -0.6f;
  Down(0, ScreenPointOf(Find("Spatula").position()));
  Slide(0, WorldPoint(Vec3(1.8f, kAcross, 0)), 0.4s);
  Slide(0, WorldPoint(Vec3(-2.2f, kAcross, 0)), 0.8s);
  Up(0);
  const std::vector<Vec3>& points = Find("Cream Stroke(Clone)").Get<LineRenderer>()->points;
  ASSERT_FALSE(points.empty());
  const float middle = points[points.size() / 2].y;

  // Column by column along the stroke, clear of the spatula: how far up from its middle the drink shows
  // again.
  const Bitmap picture = Picture();
  const auto pixel = [&](Vec2 world) {
    const Vec2 at = ScreenPointOf(Vec3(world, 0)) / screen::Size();
    return Vec2(at.x * static_cast<float>(picture.width()), at.y * static_cast<float>(picture.height()));
  };
  const int bottom = static_cast<int>(pixel({0, middle}).y),
            top = static_cast<int>(pixel({0, middle + 1.2f}).y);
  std::vector<int> edge;
  for (int x = static_cast<int>(pixel({-1, 0}).x); x < static_cast<int>(pixel({1.4f, 0}).x); ++x) {
    int y = bottom;
    while (y < top && ToColor(picture.At(x, y)).r > 0.7f) ++y;
    edge.push_back(y - bottom);
  }
  const auto [lowest, highest] = std::ranges::minmax(edge);
  EXPECT_GT(lowest, 0) << "cream along the whole stroke";
  EXPECT_GE(highest - lowest, 5) << "a spread, not a ruled band";
}

/// A food larger than the square that takes toppings, with three of them to choose from.
void BuildWideFood(Scene& scene) {
  const shell::Frame frame = shell::AddToyFrame(scene, {.title = "Wide Food"});
  scene.Add("ToppingParent");
  scene.Add("Click1");
  scene.Add("Click2");
  Node& food = scene.Add("Food");
  food.With<BoxCollider2D>(Vec2(12, 12));
  auto& eat = food.With<EatScript>();
  eat.screenPoint = Vec3(0, 0, 10);
  eat.topping1 = {"Topping", [](Node& piece) { piece.With<SpriteRenderer>(); }};
  eat.sprite1 = {Sprite("toppings/chip"), Sprite("toppings/heart"), Sprite("toppings/star")};

  // Three buttons for the three toppings, and a fourth that asks for one the food does not have.
  auto& row = ui::AddBox(frame.hud, "Buttons").Size(1000, 160).Anchor(ui::Bottom, {0, 20});
  row.node().With<ui::Row>().Spacing(20);
  auto& list = scene.Add("List").With<ScrollGenrator>();
  list.ScrollItemPrefab = {"Button", [](Node& button) {
                             button.With<ui::Image>(Sprite("kit/tile")).Size(150, 150);
                             button.With<ui::Button>();
                           }};
  list.SetToChild = row.node();
  list.ItemImageList = {Sprite("toppings/chip"), Sprite("toppings/heart"), Sprite("toppings/star"),
                        Sprite("toppings/cookie")};
  list.ScriptObject = food;
  list.methodName = "ToppinSelect";
}

TEST_F(HotChocolateTest, OnlyTapsInsideTheSquareAroundTheMiddlePlaceAPieceOfAChoiceInRange) {
  Open("Wide Food", BuildWideFood);
  Tap(WorldPoint(Vec3(1, 1, 0)));
  EXPECT_THAT(Logged("log"), testing::Contains("Started Eating"));
  EXPECT_TRUE(Pieces().empty());

  Tap("chip3");
  EXPECT_THAT(Logged("log"), testing::Contains("Started Bool"));
  // A finger lands to within a pixel: just past the square's edges, then just inside its corner.
  for (const Vec3 at : {Vec3(4.02f, 0, 0), Vec3(0, -4.02f, 0), Vec3(-4.5f, 2, 0)}) Tap(WorldPoint(at));
  EXPECT_TRUE(Pieces().empty());
  Tap(WorldPoint(Vec3(3.97f, -3.97f, 0)));
  ASSERT_EQ(Pieces().size(), 1u);
  EXPECT_EQ(PictureOf(Pieces().front()), "star");

  Tap("chip4");
  Tap(WorldPoint(Vec3(0, 0, 0)));
  EXPECT_EQ(Pieces().size(), 1u);
}

TEST_F(HotChocolateTest, TheCookiePlateGoesWhereItIsCarriedByItsHandle) {
  Open("HotChocolate");
  const Vec3 from = Find("Cookie Plate").position();
  Drag(WorldPoint(from + Vec3(0.5f, 0.5f, 0)), WorldPoint(from + Vec3(1.5f, 2.5f, 0)), 0.4s);
  const Vec3 to = Find("Cookie Plate").position();
  EXPECT_NEAR(to.x, from.x + 1, 0.05f);
  EXPECT_NEAR(to.y, from.y + 2, 0.05f);
  EXPECT_EQ(Count("sound", "toppings/plate"), 2);
}

}  // namespace
}  // namespace kk::toppings

namespace kk::toppings {
namespace {

/// Counts what a press and a drag relayed to it bring.
class Handle final : public Component, public PointerListener {
 public:
  int presses = 0, drags = 0;

 private:
  void OnPress() override { ++presses; }
  void OnDrag() override { ++drags; }
};

void BuildBubble(Scene& scene) {
  shell::AddCamera(scene);
  scene.Add("handle").With<Handle>();
  scene.Add("Items_Call_S (1)").With<AudioSource>("toppings/pick");
  Node& bubble = scene.Add("bubble1");
  bubble.With<BoxCollider2D>(Vec2(2));
  bubble.With<RelayDrag>().screenPoint = Vec3(0, 0, 10);
}

using RelayDragTest = PlayTest;

TEST_F(RelayDragTest, ABubbleFollowsTheFingerAndPassesItsPressAndDragOnToTheHandle) {
  Open("Bubble", BuildBubble);
  Down(0, WorldPoint(Vec3(0.5f, 0, 0)));
  Slide(0, WorldPoint(Vec3(2.5f, 3, 0)), 1.5s);
  Up(0);
  EXPECT_NEAR(Find("bubble1").position().x, 2, 0.02f);
  EXPECT_NEAR(Find("bubble1").position().y, 3, 0.02f);
  const Handle& handle = *Find("handle").Get<Handle>();
  EXPECT_EQ(handle.presses, 1);
  EXPECT_GT(handle.drags, 10);
  // Its sound comes again only once it has finished, not on every frame of the drag.
  const int calls = Count("sound", "toppings/pick");
  EXPECT_GE(calls, 1);
  EXPECT_LT(calls, handle.drags / 4);
}

}  // namespace
}  // namespace kk::toppings
