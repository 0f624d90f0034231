/*
 * Plays the skin screen, the power-up shop and the rewarded ads by touch, checking coins, counts,
 * sounds and saved values after each step. Most tests set the inventory or the store first, open a
 * level and then tap through named nodes, with waits that let animations and scene changes finish.
 * Two tests need no running game: one drives the exit question on bare nodes, the other checks the
 * backdrop's scale as plain arithmetic.
 */
#include "puzzles/water_sort/exit.h"
#include "puzzles/water_sort/fixture.h"
#include "puzzles/water_sort/skins.h"
#include "support/ads.h"
#include "support/engine_test.h"

namespace kk::water_sort {
namespace {

int OwnedTubes() { return LevelManager::CheckBottlesLockedOrNot(); }

/// Buys by touch: the highlight passes each locked item in a second, then the unlocked one is shown.
void BuyAndContinue(PlayTest& app, const char* button = "Buy") {
  app.Tap(button);
  // The wait has to outlast the highlight, which spends a second on each locked tube: about five
  // seconds when five are left.
  app.WaitFor("Unlocked/Safe Area/Card/Continue", 8s);
  app.Wait(0.3s);
  app.Tap("Unlocked/Safe Area/Card/Continue");
  app.Wait(0.5s);
}

TEST_F(WaterSortTest, BuyUnlocksOneLockedTubeEachTimeAndTheMarksShowItFromTheSettingsToo) {
  // Enough for two tubes at 500 each: 1200 falls to 700, then to 200, and the third try is
  // refused.
  SortingManager::Inventory().Coins = 1200;
  OpenLevel(3);
  Tap("Shop");
  WaitFor("Skins", 2s);
  EXPECT_TRUE(IsShowing("Bottle_2/Lock"));
  Tap("Buy");
  Wait(2.5s);  // halfway through the third locked tube
  EXPECT_EQ(OwnedTubes(), 1) << "the highlight still passes the locked tubes";
  // Node names count from one and the first tube is already owned, so the locked ones begin at
  // Bottle_2 and the third of them is Bottle_4.
  EXPECT_TRUE(IsShowing("Bottle_4/Ring"));
  WaitFor("Unlocked/Safe Area/Card/Continue", 5s);
  EXPECT_EQ(OwnedTubes(), 2);
  EXPECT_EQ(SortingManager::Inventory().Coins, 700);
  // A tick for each of the six locked tubes the highlight passes, and a sparkle for the one it unlocks.
  EXPECT_EQ(Count("sound", "kit/tick"), 6);
  EXPECT_EQ(Count("sound", "kit/sparkle"), 1);
  EXPECT_EQ(TextOf("Skins/Card/Purse/Balance"), "700");
  Wait(0.3s);
  Tap("Unlocked/Safe Area/Card/Continue");
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Unlocked"));
  Tap("Close");
  Wait(1.5s);  // the controls slide back

  // The settings drawer's way in shows the same marks.
  Tap("Settings");
  Wait(0.5s);
  Tap("Skins Row/Skins");
  WaitFor("Skins", 2s);
  // The unlocked tube is looked up in the store, not assumed. Store keys count from zero and node
  // names from one, so key Bottle3 belongs to node Bottle_4.
  int unlocked = -1;
  for (int i = 1; i < kSkinCount; ++i) {
    if (store::GetInt(fmt::format("Bottle{}", i)) == 1) unlocked = i;
  }
  ASSERT_GT(unlocked, 0);
  EXPECT_FALSE(IsShowing(fmt::format("Bottle_{}/Lock", unlocked + 1)));
  BuyAndContinue(*this);
  EXPECT_EQ(OwnedTubes(), 3);
  EXPECT_EQ(SortingManager::Inventory().Coins, 200);
  // Measured before the refusal, so that a card resized by the note would show up as a moved
  // button.
  const float buyAt = ScreenRectOf(Find("Buy")).center().y;
  Tap("Buy");  // not enough coins now
  Wait(3s);
  EXPECT_EQ(OwnedTubes(), 3);
  EXPECT_EQ(SortingManager::Inventory().Coins, 200);
  EXPECT_TRUE(IsShowing("Not Enough Coins"));
  EXPECT_NEAR(ScreenRectOf(Find("Buy")).center().y, buyAt, 0.5f) << "the card grew for the note";
  EXPECT_EQ(Count("log", "Skin screen opened"), 2);
}

// The drawer is opened four times before the skins button is tapped. A handler added anew at each
// opening would log the screen four times instead of once.
TEST_F(WaterSortTest, ASettingsButtonActsOnceHoweverOftenTheDrawerOpens) {
  OpenLevel(3);
  for (int i = 0; i < 3; ++i) {
    Tap("Settings");
    Wait(0.5s);
    Tap("Settings");
    Wait(0.5s);
  }
  Tap("Settings");
  Wait(0.5s);
  Tap("Skins Row/Skins");
  Wait(0.5s);
  EXPECT_EQ(Count("log", "Skin screen opened"), 1);
}

TEST_F(WaterSortTest, AnOwnedBackdropIsChosenAndTheGameComesBackWithIt) {
  // Key Theme3 is the item named Theme_4, which is why tapping Theme_4 below stores 3 as the
  // selected background.
  store::SetInt("Theme3", 1);
  OpenLevel(3);
  Tap("Shop");
  WaitFor("Skins", 2s);
  Tap("Backdrops Tab");
  Tap("Theme_5");  // locked: nothing
  Wait(0.5s);
  EXPECT_EQ(store::GetInt("selectedBackground"), 0);
  Tap("Theme_4");
  WaitForScene(kGame, 3s);
  Wait(0.5s);
  EXPECT_EQ(store::GetInt("selectedBackground"), 3);
  EXPECT_EQ(Find("Background").Get<SpriteRenderer>()->sprite().name(), BackgroundPicture(3).name());

  // Chosen in the menu, it shows there at once.
  store::SetInt("Bottle4", 1);
  // The same choice made from the menu must lead back to the menu, not to the game.
  Open(kMenu);
  Wait(1s);
  Tap("Close");  // the daily reward, due on the first visit
  Wait(0.5s);
  Tap("Shop");
  WaitFor("Skins", 2s);
  Tap("Bottle_5");
  WaitForScene(kMenu, 3s);
  Wait(0.5s);
  EXPECT_EQ(store::GetInt("SelectedBottle"), 4);
  EXPECT_EQ(Find("Showcase/Tube(Clone)/Glass").Get<SpriteRenderer>()->sprite().name(),
            TubeSkinPicture(4).name());
  EXPECT_FALSE(IsShowing("Skins"));
}

using WaterSortExit = EngineTest;

// Opening the question hides the panels and notes which were active; answering no restores just
// those. Second is closed beforehand in the first round and First in the second.
TEST_F(WaterSortExit, NoBringsBackOnlyWhatWasOpenWhenTheQuestionCame) {
  Node& first = scene().Add("First");
  Node& second = scene().Add("Second");
  Node& question = scene().Add("Question");
  question.SetActive(false);
  Exit exit;
  exit.allRemainingPanels = {first, second};
  exit.escapePanel = question;

  second.SetActive(false);
  exit.OpenEscapeButton();
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(question.activeSelf());
  exit.NoButton();
  EXPECT_TRUE(first.activeSelf());
  EXPECT_FALSE(question.activeSelf());

  // The swapped states prove that the note is taken afresh at each opening: one left over from the
  // first round would bring First back.
  first.SetActive(false);  // closed since
  second.SetActive(true);
  exit.OpenEscapeButton();
  exit.NoButton();
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
}

TEST_F(WaterSortTest, EachPowerUpOffersFiveForAnAdSetsItsCountToFiveAndCelebratesWithItsOwnLabel) {
  struct Case {
    const char* button;
    PowerType type;
    const char* offer;
    const char* label;
    bool chimes;
  };
  Boot();
  WaitForAds(*this);
  for (const Case& c : {Case{"Hint", PowerType::Hint, "Watch an Ad to Get 5 Hints", "Hint Grant", true},
                        Case{"Undo", PowerType::Undo, "Watch an Ad to Get 5 Undo", "Undo Grant", true},
                        Case{"Skip", PowerType::Skip, "Watch an Ad to Get 5 Skip", "Skip Grant", true},
                        Case{"Add Tube", PowerType::ExtraBottle, "Watch an Ad to Get 5 Extra Tube",
                             "Add Tube Grant", false}}) {
    SCOPED_TRACE(c.button);
    // With a count of zero the button shows the video mark and a tap leads to the ad offer instead
    // of using the power-up.
    CountOf(c.type) = 0;
    OpenLevel(20);
    // Undo waits for a move to take back.
    if (c.type == PowerType::Undo) {
      // The first move of a solution is sure to be a legal pour on this board.
      const rules::Move first = rules::Solve(board().Columns())->front();
      Pour(first.from, first.to);
    }
    Wait(0.3s);
    EXPECT_TRUE(IsShowing(std::string(c.button) + "/Button/Video"));
    Tap(std::string(c.button) + "/Button");
    WaitFor("Reward Prompt", 2s);
    EXPECT_THAT(ShownTexts(), testing::Contains(c.offer));
    // Five, not five more.
    CountOf(c.type) = 3;
    Tap("Watch");
    // Cleared after the tap on Watch, so that the sparkle count covers only what follows the ad.
    ClearLog();
    FinishAd(*this);
    WaitFor(c.label, 2s);
    EXPECT_EQ(CountOf(c.type), 5);
    EXPECT_EQ(Count("sound", "kit/sparkle"), c.chimes ? 1 : 0) << c.button;
    for (const char* other : {"Hint Grant", "Undo Grant", "Skip Grant", "Add Tube Grant"}) {
      if (std::string_view(other) != c.label) {
        EXPECT_FALSE(IsShowing(other)) << other;
      }
    }
    EXPECT_EQ(TextOf(std::string(c.button) + "/Button/Count/Value"), "5");
    // What was given is in the file.
    SortingManager::LoadGameData();
    // Loading replaces the counts in memory, so a 5 here must have come from the file.
    EXPECT_EQ(CountOf(c.type), 5);
  }
}

}  // namespace
}  // namespace kk::water_sort

namespace kk::water_sort {
namespace {

// A pack costs 500 and adds three. From 600 coins the hints go through and leave 100, too little
// for the undos, which stay at 2; the ad then adds 50, making 150.
TEST_F(WaterSortTest, PowerUpsAreBoughtForCoinsOnlyWhenAffordableAndAnAdGivesCoins) {
  Boot();
  WaitForAds(*this);
  SortingManager::Inventory().Coins = 600;
  OpenLevel(3);
  Tap("Coin Shop");
  WaitFor("Power-up Shop", 2s);
  Tap("Hints Item/Buy");
  EXPECT_EQ(SortingManager::Inventory().Hint, 5);
  EXPECT_EQ(SortingManager::Inventory().Coins, 100);
  EXPECT_EQ(TextOf("Hints Item/Count"), "You have 5");
  Wait(0.5s);  // the card has opened out
  const float freeCoinsAt = ScreenRectOf(Find("Free Coins")).center().y;
  Tap("Undos Item/Buy");
  EXPECT_EQ(SortingManager::Inventory().Undo, 2);
  EXPECT_TRUE(IsShowing("Short Of Coins"));
  EXPECT_NEAR(ScreenRectOf(Find("Free Coins")).center().y, freeCoinsAt, 0.5f) << "the card grew for the note";
  Tap("Free Coins");
  WaitFor("Reward Prompt", 2s);
  Tap("Watch");
  FinishAd(*this);
  Wait(2s);
  EXPECT_EQ(SortingManager::Inventory().Coins, 150);
  Tap("Close");
  Wait(0.5s);
  // The button under the shop must show the new count once the shop is closed.
  EXPECT_EQ(TextOf("Hint/Button/Count/Value"), "5");
}

}  // namespace
}  // namespace kk::water_sort

namespace kk::water_sort {
namespace {

// The tube pack's threshold differs from its price: 999 coins are refused although they exceed
// 500, while 1000 are accepted and leave 500.
TEST_F(WaterSortTest, APackCostsFiveHundredAndATubeIsSoldOnlyToAPlayerWithAThousand) {
  OpenLevel(3);
  Tap("Coin Shop");
  WaitFor("Power-up Shop", 2s);
  Wait(0.5s);
  struct Case {
    const char* item;
    PowerType type;
    int coins;
    bool sold;
  };
  for (const Case& c : {Case{"Hints Item/Buy", PowerType::Hint, 499, false},
                        Case{"Hints Item/Buy", PowerType::Hint, 500, true},
                        Case{"Tubes Item/Buy", PowerType::ExtraBottle, 999, false},
                        Case{"Tubes Item/Buy", PowerType::ExtraBottle, 1000, true}}) {
    SortingManager::Inventory().Coins = c.coins;
    // Copied into an int, because CountOf gives access to the live count, which the purchase
    // changes.
    const int before = CountOf(c.type);
    Tap(c.item);
    EXPECT_EQ(CountOf(c.type), before + (c.sold ? 3 : 0)) << c.item << " with " << c.coins;
    EXPECT_EQ(SortingManager::Inventory().Coins, c.coins - (c.sold ? 500 : 0))
        << c.item << " with " << c.coins;
    EXPECT_EQ(IsShowing("Short Of Coins"), !c.sold) << c.item << " with " << c.coins;
    // Hidden by hand so that a note from this case can't be taken for one raised by the next.
    if (!c.sold) Find("Short Of Coins").SetActive(false);
  }
  // What was bought is in the file as well.
  SortingManager::LoadGameData();
  // The last case began with 1000 and paid 500.
  EXPECT_EQ(SortingManager::Inventory().Coins, 500);
}

TEST_F(WaterSortTest, AGrantedTubeLabelFliesToItsCountWhichTurnsGreenAndBackWithoutASound) {
  Boot();
  WaitForAds(*this);
  SortingManager::Inventory().ExtraBottle = 0;
  OpenLevel(20);
  Tap("Add Tube/Button");
  WaitFor("Reward Prompt", 2s);
  Tap("Watch");
  // The log isn't cleared in this test, so the final check compares with this count instead of
  // with zero.
  const int sparkles = Count("sound", "kit/sparkle");
  FinishAd(*this);
  WaitFor("Add Tube Grant", 2s);
  EXPECT_EQ(SortingManager::Inventory().ExtraBottle, 5);
  // Read while the label is still growing, before its arrival turns the count green; the last
  // colour check needs this value.
  const Color before = Find("Add Tube/Button/Count/Value").Get<ui::Text>()->color();
  Wait(1.8s);  // grown and back, then on its way
  EXPECT_EQ(Find("Add Tube/Button/Count/Value").Get<ui::Text>()->color(), Color(0, 1, 0, 1));
  Wait(0.4s);
  const Vec2 badge = ScreenRectOf(Find("Add Tube/Button/Count")).center();
  // About 2.2 s after the label appeared it has to be close to the badge, though not exactly on
  // its centre.
  EXPECT_LT(glm::distance(ScreenRectOf(Find("Add Tube Grant")).center(), badge), 40);
  Wait(1.6s);
  EXPECT_FALSE(IsShowing("Add Tube Grant"));
  EXPECT_EQ(Find("Add Tube/Button/Count/Value").Get<ui::Text>()->color(), before);
  EXPECT_EQ(Count("sound", "kit/sparkle"), sparkles);
}

}  // namespace
}  // namespace kk::water_sort

namespace kk::water_sort {
namespace {

TEST(WaterSortBackground, ItCoversTheViewFittingTheHeightOfANarrowerScreenAndTheWidthOfAWiderOne) {
  const Vec2 picture{100, 200};
  struct Case {
    float aspect;
    bool fitsHeight;
  };
  for (const Case& c : {Case{9.f / 20, true}, Case{9.f / 16, false}, Case{0.5f, false}}) {
    const float scale = FillScreenWaterSort::CoverScale(10, c.aspect, picture);
    const Vec2 covered = picture * scale;
    // Both sides must reach the view's edges whichever one fits; the small allowance is for float
    // rounding.
    EXPECT_GE(covered.x, 10 * c.aspect - 1e-4f) << c.aspect;
    EXPECT_GE(covered.y, 10 - 1e-4f) << c.aspect;
    EXPECT_NEAR(c.fitsHeight ? covered.y : covered.x, c.fitsHeight ? 10 : 10 * c.aspect, 1e-4f) << c.aspect;
  }
}

}  // namespace
}  // namespace kk::water_sort
