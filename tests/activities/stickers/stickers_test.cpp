/*
 * Plays the pebble and fridge magnet activities with simulated taps and checks the pieces they
 * leave. A tap puts a piece under a parent node, and Pieces reads that parent's children back so
 * that place, drawing order and picture can be compared. Sounds, haptics and analytics are checked
 * by counting log entries, which add up as a test goes on.
 */
#include "activities/stickers/stamps.h"
#include "engine/render/sprite_renderer.h"
#include "support/play_test.h"

namespace kk::stickers {
namespace {

/// The pieces that lie under `parent`, newest last: where each is, and its drawing order.
std::vector<Ref<Node>> Pieces(std::string_view parent) {
  // The result is a snapshot, so a test has to call this again after a tap or a bin press to see
  // the change.
  std::vector<Ref<Node>> pieces;
  for (Node& piece : Find(parent).children()) pieces.emplace_back(piece);
  return pieces;
}

int Order(const Ref<Node>& piece) { return piece->Get<SpriteRenderer>()->sortingOrder; }
std::string PictureOf(const Ref<Node>& piece) { return piece->Get<SpriteRenderer>()->sprite().name(); }

using PebblesTest = PlayTest;

TEST_F(PebblesTest, EveryFingerLaysAPebbleOnTopOfTheLast) {
  Open("Pebbles");
  EXPECT_TRUE(IsShowing("Touch Hint"));
  EXPECT_TRUE(IsShowing("Textmask")) << "a finger shows where to tap";
  EXPECT_FALSE(IsShowing("Bin"));
  // Two fingers are down at once and each lays its own pebble; the later tap brings the third.
  Down({{0, WorldPoint(-2, 2)}, {1, WorldPoint(2, -3)}});
  Up(0);
  Up(1);
  Tap(WorldPoint(0, -6));
  const std::vector<Ref<Node>> pebbles = Pieces("Laid Pebbles");
  ASSERT_EQ(pebbles.size(), 3u);
  EXPECT_EQ(Order(pebbles[0]), 3);
  EXPECT_EQ(Order(pebbles[1]), 4);
  EXPECT_EQ(Order(pebbles[2]), 5);
  EXPECT_NEAR(pebbles[2]->position().y, -6, 0.01f);
  EXPECT_EQ(Count("sound", "stickers/stamp"), 3);
  EXPECT_EQ(Logged("haptic").size(), 3u);
  EXPECT_FALSE(IsShowing("Touch Hint"));
  EXPECT_FALSE(IsShowing("Textmask"));
  EXPECT_TRUE(IsShowing("Bin"));
}

// Nothing is laid up at the top bar, nor under a button.
TEST_F(PebblesTest, ThePebblesKeepToTheSandBelowTheBar) {
  Open("Pebbles");
  // The taps at 7.02 and 6.98 close in on the limit from both sides.
  Tap(WorldPoint(0, 7.02f));
  EXPECT_TRUE(Pieces("Laid Pebbles").empty());
  EXPECT_EQ(Logged("haptic").size(), 1u) << "the sand is felt there all the same";
  EXPECT_TRUE(IsShowing("Textmask")) << "the finger waits for the first pebble";
  Tap(WorldPoint(0, 6.98f));
  ASSERT_EQ(Pieces("Laid Pebbles").size(), 1u);
  Tap("Bin");
  EXPECT_TRUE(Pieces("Laid Pebbles").empty()) << "the bin took it, and laid none";
}

// The bin takes the newest first; with none left it goes at the next press.
TEST_F(PebblesTest, TheBinTakesTheNewestPebbleAndThenItselfAway) {
  Open("Pebbles");
  for (const float y : {-4.f, -2.f, 0.f}) Tap(WorldPoint(1, y));
  Tap("Bin");
  std::vector<Ref<Node>> pebbles = Pieces("Laid Pebbles");
  ASSERT_EQ(pebbles.size(), 2u);
  // The taps laid pebbles at -4, -2 and 0, so with the newest gone the last one is at -2.
  EXPECT_NEAR(pebbles.back()->position().y, -2, 0.01f);
  Tap("Bin");
  Tap("Bin");
  EXPECT_TRUE(Pieces("Laid Pebbles").empty());
  EXPECT_TRUE(IsShowing("Bin")) << "it stays until the next press";
  EXPECT_EQ(Count("sound", "stickers/bin"), 3);
  // With nothing left to take, this press hides the bin and makes no sound, so the count stays at
  // three.
  Tap("Bin");
  EXPECT_FALSE(IsShowing("Bin"));
  EXPECT_EQ(Count("sound", "stickers/bin"), 3);
  Tap(WorldPoint(1, 1));
  // The three pebbles taken away had orders 3, 4 and 5, so the next gets 6 although the sand was
  // empty.
  EXPECT_EQ(Order(Pieces("Laid Pebbles").front()), 6) << "orders are not given back";
}

using StickersTest = PlayTest;

TEST_F(StickersTest, AChosenMagnetSticksWhereverTheDoorIsTapped) {
  Open("55 Stickers");
  EXPECT_TRUE(IsShowing("Touch Hint"));
  Tap(Find("Fridge"));
  EXPECT_TRUE(Pieces("Magnets").empty()) << "nothing is chosen yet";

  Tap("Magnet cat");
  Tap(WorldPoint(-1.5f, 3));
  Tap(WorldPoint(1.5f, -2));
  const std::vector<Ref<Node>> magnets = Pieces("Magnets");
  ASSERT_EQ(magnets.size(), 2u);
  EXPECT_EQ(PictureOf(magnets[0]), "magnet_cat");
  EXPECT_EQ(PictureOf(magnets[1]), "magnet_cat");
  EXPECT_EQ(Order(magnets[0]), 4);
  EXPECT_EQ(Order(magnets[1]), 5);
  EXPECT_EQ(Count("analytics", "FridgeSticker_Select_2"), 1);
  EXPECT_EQ(Count("sound", "stickers/pick"), 1);
  EXPECT_EQ(Count("sound", "stickers/stick"), 2);
  EXPECT_TRUE(IsShowing("Bin"));
  EXPECT_TRUE(IsShowing("Chosen Magnet"));
  EXPECT_EQ(Find("Chosen Magnet").Get<SpriteRenderer>()->sprite().name(), "magnet_cat");
  EXPECT_TRUE(FindAll("Touch Hint").empty());
}

// Not above the door's top, nor at or below its foot; another fridge leaves the magnets on.
TEST_F(StickersTest, MagnetsKeepToTheDoorAndStayOnAnotherFridge) {
  Open("55 Stickers");
  Tap("Magnet star");
  // 5.82 and -4.02 lie just outside the door, 5.78 and -3.98 just inside, which pins each edge to
  // within 0.04.
  for (const float y : {5.82f, -4.02f, -4.3f}) Tap(WorldPoint(0, y));
  EXPECT_TRUE(Pieces("Magnets").empty());
  Tap(WorldPoint(0, 5.78f));
  Tap(WorldPoint(0, -3.98f));
  EXPECT_EQ(Pieces("Magnets").size(), 2u);

  Tap("Fridge sky");
  EXPECT_EQ(Find("Fridge").Get<SpriteRenderer>()->sprite().name(), "fridge_sky");
  EXPECT_EQ(Pieces("Magnets").size(), 2u);
  // Two presses take the two magnets, each with a sound; the third only hides the bin.
  Tap("Bin");
  Tap("Bin");
  Tap("Bin");
  EXPECT_FALSE(IsShowing("Bin"));
  EXPECT_EQ(Count("sound", "stickers/bin"), 2);
}

}  // namespace
}  // namespace kk::stickers
