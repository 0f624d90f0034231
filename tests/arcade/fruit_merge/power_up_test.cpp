/*
 * Buys power-ups over a stored board, uses them by dropping or tapping, and checks which fruits
 * are left. In a typical test OpenWith stores the board and the coins and opens the scene, Buy
 * arms the power-up, and ExpectPlayGoesOn asks at the end that nothing stays armed and a fruit is
 * back in hand. Other tests cover refused purchases, grants for ads, the back key and what a scene
 * leaves behind.
 */
#include "arcade/fruit_merge/fixture.h"
#include "arcade/fruit_merge/interface/ui_manager.h"
#include "engine/input/input.h"
#include "shell/gates.h"

namespace kk::fruit_merge {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class FruitPowerUpTest : public FruitMergeTest {
 protected:
  // The board and the coins are stored before the scene opens, since the scene resumes from what
  // it finds there.
  void OpenWith(std::vector<BoxSaving> board, int coins = 500) {
    Store(std::move(board));
    store::SetInt("Coin", coins);
    Open(kEndless);
  }

  // The index follows the list of fruits, so it means another fruit once an earlier one is
  // removed. One past the end throws.
  static FruitBox& fruit(int index) { return *manager().spawnNumberBoxes.at(index); }

  // What is held must be a FruitBox: a ball or a knife still in hand fails here.
  static void ExpectPlayGoesOn() {
    EXPECT_EQ(manager().armed(), PowerUp::None);
    EXPECT_TRUE(manager().held() && manager().held()->Get<FruitBox>());
    EXPECT_TRUE(IsShowing("Power-ups"));
  }
};

TEST_F(FruitPowerUpTest, APurchaseNeedsCoinsAndFruit) {
  // Knife and Hammer cost 100, so 100 coins are just enough and 99 are not. Knife can be bought
  // for an empty crate, while Swap with 3 fruits is refused and takes nothing.
  const struct {
    const char* powerUp;
    int coins, fruits, coinsAfter;
    const char* notice;
  } cases[] = {{"Knife", 99, 0, 99, "Not enough coins yet"},
               {"Knife", 100, 0, 0, nullptr},
               {"Swap", 100, 3, 100, "Needs 4 fruits in the crate"},
               {"Hammer", 100, 1, 0, nullptr}};
  for (const auto& each : cases) {
    Restart();
    std::vector<BoxSaving> board;
    for (int i = 0; i < each.fruits; ++i) board.push_back(Record(i, i - 2.f));
    OpenWith(board, each.coins);
    Buy(each.powerUp);
    EXPECT_EQ(store::GetInt("Coin"), each.coinsAfter) << each.powerUp;
    // Armed exactly when coins were taken. A refusal leaves the offer open, as the check on its
    // panel below expects.
    EXPECT_EQ(manager().armed() != PowerUp::None, each.coinsAfter < each.coins) << each.powerUp;
    if (each.notice) {
      EXPECT_EQ(TextOf("Toast/Pill/Notice"), each.notice) << each.powerUp;
    }
    EXPECT_EQ(IsShowing(std::string(each.powerUp) + " Offer"), each.notice != nullptr) << each.powerUp;
  }
}

TEST_F(FruitPowerUpTest, TheSuperBallRaisesAFruitAndEndsOnAnyContact) {
  OpenWith({Record(4, 1)});
  Buy("Super Ball");
  DropAt(1);
  EXPECT_THAT(Steps(), ElementsAre(5));
  // A fruit raised by the ball, here from step 4 to 5, earns no score, unlike a merge.
  EXPECT_EQ(store::GetInt("Score"), 0);
  ExpectPlayGoesOn();

  // A fruit at the last step stays as it is, but its growth goes on.
  Press(Key::Back);
  WaitForScene("NewSelectionMenu");
  OpenWith({Record(kLastStep, kCrateMiddle)});
  Buy("Super Ball");
  DropAt(kCrateMiddle);
  ASSERT_THAT(Steps(), ElementsAre(kLastStep));
  EXPECT_EQ(fruit(0).value, ValueOf(kLastStep));
  EXPECT_EQ(fruit(0).playAbleMaxValue, kFirstMaxLevel + 1);
  ExpectPlayGoesOn();

  // With the floor's tag changed to the ignored one, the ball must still end and hand play back.
  Find("Floor").SetTag(kIgnoreTag);
  Buy("Super Ball");
  DropAt(-2.5f);
  EXPECT_FALSE(IsShowing("Super Ball(Clone)"));
  ExpectPlayGoesOn();
}

TEST_F(FruitPowerUpTest, TheKnifeCutsDroppedAndRestoredFruitsInItsWay) {
  OpenWith({Record(12, -1.5f), Record(2, 2)});
  DropAt(-1.5f);
  // The fruit just dropped is the last in the list. Without the freeze it could roll sideways off
  // the big one and out of the knife's way.
  manager().spawnNumberBoxes.back()->body->frozen = Freeze::X;
  Buy("Knife");
  DropAt(-1.5f);
  EXPECT_THAT(Steps(), ElementsAre(2));
  ExpectPlayGoesOn();
}

TEST_F(FruitPowerUpTest, TheHammerEndsEvenIfItsFruitIsGoneFirst) {
  OpenWith({Record(3, -2), Record(4, 0), Record(5, 1.6f)});
  Buy("Hammer");
  Tap(fruit(1));
  Wait(0.8s);
  EXPECT_THAT(Steps(), ElementsAre(3, 5));

  Buy("Hammer");
  Tap(fruit(0));
  // The fruit goes between the tap and the end of the strike, so the hammer has to finish without
  // its target. Index 0 is step 3, which leaves only step 5.
  fruit(0).Remove();
  Wait(0.8s);
  EXPECT_THAT(Steps(), ElementsAre(5));
  ExpectPlayGoesOn();
}

TEST_F(FruitPowerUpTest, TheSwapSurvivesTheLossOfTheFruitThatItPointsAt) {
  OpenWith({Record(0, -2.8f), Record(1, -1.7f), Record(2, -0.6f), Record(3, 0.5f), Record(4, 1.8f)});
  Buy("Swap");
  Find("Upright/Hand").GetInParents<FruitBox>()->Remove();
  // Read after the removal, because the test does not fix which fruit the hand picks. If step 2
  // went, 0 1 3 4 must become 4 1 3 0. Four fruits remain, so the last has index 3.
  std::vector<int> expected = Steps();
  std::swap(expected.front(), expected.back());
  Tap(fruit(0));
  Tap(fruit(3));
  Wait(0.6s);
  EXPECT_EQ(Steps(), expected);
  EXPECT_FALSE(IsShowing("Upright/Hand"));
  ExpectPlayGoesOn();
}

TEST_F(FruitPowerUpTest, HammerAndSwapNeedAFruitOnTheBoard) {
  OpenWith({Record(3, 0)});
  Buy("Hammer");
  fruit(0).Remove();
  // With the only fruit gone the armed hammer has nothing to hit, and must disarm by itself.
  Step(2);
  ExpectPlayGoesOn();
  for (const std::string name : {"Hammer", "Swap"}) {
    Tap("Power-ups/" + name);
    EXPECT_FALSE(IsShowing(name + " Offer"));
  }
}

TEST_F(FruitPowerUpTest, TheTiltRollsFruitIntoTheNetAndPlayGoesOnAfterIt) {
  OpenWith({Record(0, kCrateMiddle)});
  // DropAt would wait for the next fruit to be in hand, and the merge would be over before the
  // tilt began. The shorter steps below replace Buy for the same reason.
  Drag({540, 700}, {540, 720}, 0.05s);  // This fruit merges while the tilt is on.
  Tap("Power-ups/Tilt");
  Wait(0.2s);
  Tap("Buy");
  Wait(1s);
  ASSERT_THAT(Steps(), ElementsAre(1));
  ASSERT_FALSE(manager().held());

  Tilt({0, 1, 0});
  std::string last;
  ASSERT_TRUE(WaitUntil([&] {
    // Read only while the timer shows, so that the last text before it hides is kept.
    if (IsShowing("Tilt Timer")) last = TextOf("Tilt Timer");
    return manager().armed() == PowerUp::None;
  }));
  EXPECT_EQ(last, "00:00");
  // The fruit has left the crate upwards, yet a second later the game must not be over.
  EXPECT_GT(fruit(0).node().position().y, 2);
  Wait(1s);
  EXPECT_FALSE(manager().isGameOver);
  ExpectPlayGoesOn();
}

TEST_F(FruitPowerUpTest, LeavingMidPlayLeavesNothingBehind) {
  const Vec2 usual = physics2d::gravity();
  // Without this, Game 3 starts with the parrot's talk, and nothing can be dropped or bought.
  store::SetInt("FirstTimeTutorial", 1);
  for (const char* scene : {kEndless, "Fruit Merge Versus", "Game 2", "Game 3"}) {
    for (const bool byKey : {false, true}) {
      store::SetInt("Coin", 500);
      Open(scene);
      Wait(0.4s);
      if (IsShowing("Level Selection")) Tap("Level 1");
      Wait(0.4s);
      Tilt({1, 0, 0});
      Drag({540, 700}, {700, 720}, 0.05s);
      Buy("Tilt");
      // Proves that the tilt had changed gravity, or finding the usual one after leaving would
      // show nothing.
      ASSERT_GT(physics2d::gravity().x, 9) << scene;
      Down(1, {300, 500});  // A second finger is still down.
      byKey ? Press(Key::Back) : Tap("Home");
      WaitForScene("NewSelectionMenu");
      Up(1);
      Wait(0.5s);

      EXPECT_EQ(physics2d::gravity(), usual) << scene;
      EXPECT_TRUE(shell::GatesOpen() && !shell::PausedForAd()) << scene;
      EXPECT_TRUE(input::MultiTouch()) << scene;
      EXPECT_THAT(FindAll("Fruit(Clone)"), IsEmpty()) << scene;
      // A looping source may play on, but a sound that plays once must not outlast its scene.
      for (const auto& source : scenes::Active().FindAll<AudioSource>())
        EXPECT_FALSE(source->playing() && !source->loop) << scene << " " << source->node().name();
    }
  }
}

TEST_F(FruitPowerUpTest, TheBackKeyClosesAnOpenPanelAndPlayGoesOn) {
  OpenWith({Record(2, -1.5f), Record(3, 1)});
  for (const auto& [opener, panel] : {std::pair{"Ranking", "Leaderboard"},
                                      {"Start Menu/Player", "Name Entry"},
                                      {"Power-ups/Hammer", "Hammer Offer"},
                                      {"Power-ups/Knife", "Knife Offer"}}) {
    Tap(opener);
    Wait(0.4s);
    ASSERT_TRUE(IsShowing(panel)) << panel;
    Press(Key::Back);
    Wait(1.2s);  // An offer holds the fruit for a second after it closes.
    EXPECT_FALSE(IsShowing(panel)) << panel;
    // The key was spent on the panel and did not also leave the scene. With no panel open, as at
    // the end, the same key does leave.
    EXPECT_EQ(Count("scene", "NewSelectionMenu"), 0) << panel;
  }
  DropAt(0);
  EXPECT_THAT(manager().spawnNumberBoxes, testing::SizeIs(3));
  ExpectPlayGoesOn();

  Press(Key::Back);
  WaitForScene("NewSelectionMenu");
}

TEST_F(FruitPowerUpTest, ASecondGrantLeavesTheArmedBallInHand) {
  Boot();
  WaitForAds(*this);
  OpenWith({});
  Tap("Power-ups/Super Ball");
  Wait(0.4s);
  Tap("Watch");
  FinishAd(*this);
  Wait(0.5s);
  EXPECT_THAT(Logged("analytics"), Contains("FM_PowerUp_SuperBall"));
  // Taken before the second grant, so that the check after it is about this very ball and not a
  // new one.
  const Ref<Node> ball = Find("Super Ball(Clone)");
  UIManagerFruitMerge::Instance->OnPressedPowerUp1NewForCoins();
  Wait(1.1s);
  ASSERT_TRUE(ball);
  DropAt(0);
  ExpectPlayGoesOn();
}

TEST_F(FruitPowerUpTest, EachOfferHoldsTheAdCountdownAsItsRowSaysAndSendsItsEvents) {
  const struct {
    const char* powerUp;
    PowerUp armed;
    bool holdsCountdown;
    const char* adEvent;
    const char* coinEvent;
    const char* banner;
  } rows[] = {
      // The analytics manager sends blanks as underscores.
      {"Super Ball", PowerUp::SuperBall, true, "FM_PowerUp_SuperBall",
       "Player_Get_Super_Ball_Power_Up_On_Coins", "Super Banner"},
      {"Hammer", PowerUp::Hammer, true, "FM_PowerUp_Hammer", "Player_Hammer_Power_Up_On_Coins",
       "Hammer Banner"},
      {"Swap", PowerUp::Swap, false, "Player_Swipe_Power_Up_On_Reward", "Player_Swipe_Power_Up_On_Coins",
       "Super Banner"},
      {"Knife", PowerUp::Knife, false, "Player_Knife_Power_Up_On_Reward", "Player_Knife_Power_Up_On_Coin",
       nullptr},
      {"Tilt", PowerUp::Tilt, true, "FM_PowerUp_Shake", "Player_Surface_Shake_Power_Up_On_Coin",
       "Shake Banner"},
  };
  Boot();
  WaitForAds(*this);
  // Four fruits, as Swap needs, and all of different steps, so that none merge.
  const std::vector<BoxSaving> board{Record(0, -2.5f), Record(2, -1.2f), Record(4, 0.3f), Record(5, 1.7f)};
  for (const auto& row : rows) {
    for (const bool forCoins : {false, true}) {
      OpenWith(board);
      UIManagerFruitMerge& interface = *UIManagerFruitMerge::Instance;
      // Set for the Tilt row: two steps after buying, a little less than 90 seconds is left, which
      // shows as 01:29.
      interface.powerUp5Time = 90;
      // Cleared for each pass, or the event of the other way to pay would still be in the log.
      ClearLog();
      Tap(fmt::format("Power-ups/{}", row.powerUp));
      Wait(0.4s);
      // OnGameOver is the flag that holds the ad countdown while an offer is open.
      EXPECT_EQ(interface.OnGameOver, row.holdsCountdown) << row.powerUp;
      if (forCoins) {
        Tap("Buy");
        Step(2);
      } else {
        Tap("Watch");
        FinishAd(*this);
        Wait(0.3s);
      }
      ASSERT_EQ(manager().armed(), row.armed) << row.powerUp << " " << forCoins;
      EXPECT_THAT(Logged("analytics"), Contains(forCoins ? row.coinEvent : row.adEvent)) << row.powerUp;
      EXPECT_THAT(Logged("analytics"), testing::Not(Contains(forCoins ? row.adEvent : row.coinEvent)));
      // The coin path leaves the countdown held; only the ad path lets it go on.
      EXPECT_EQ(interface.OnGameOver, forCoins && row.holdsCountdown) << row.powerUp << " " << forCoins;
      // Both sides are false for coins and for Knife, so this bears only on banners after an ad.
      EXPECT_EQ(row.banner && !forCoins && IsShowing(row.banner), row.banner && !forCoins) << row.powerUp;
      EXPECT_FALSE(IsShowing("Power-ups/Hammer")) << row.powerUp;
      if (row.armed == PowerUp::Tilt && forCoins) {
        EXPECT_EQ(TextOf("Tilt Timer"), "01:29");
      }
      EXPECT_TRUE(manager().isPowerUp);
      Wait(1s);
      EXPECT_FALSE(manager().isPowerUp) << row.powerUp;
      Wait(3.1s);
      EXPECT_FALSE(row.banner && IsShowing(row.banner)) << row.powerUp;
    }
  }
}

// No button offers it in these scenes; this is the rule for a scene that wires one.
TEST_F(FruitPowerUpTest, TheDoublingOfferRaisesTheFruitsHalfAsLargeAsTheLargest) {
  // The largest is step 4 and each step doubles the value, so the two of step 3 are raised, one
  // log line each. Step 2 and the largest stay, and nothing is armed.
  OpenWith({Record(2, -2.5f), Record(4, -1), Record(3, 0.5f), Record(3, 2)});
  UIManagerFruitMerge::Instance->OnPressedPowerUp1();
  EXPECT_THAT(Steps(), ElementsAre(2, 4, 4, 4));
  EXPECT_THAT(Logged("log"), Contains(fmt::format("Max Value {}", ValueOf(4))));
  EXPECT_EQ(Count("log", "Increament It"), 2);
  EXPECT_EQ(manager().armed(), PowerUp::None);
}

TEST_F(FruitPowerUpTest, TheHandGuidesTheFirstSwapOfTheSceneOnly) {
  OpenWith({Record(0, -2.8f), Record(1, -1.7f), Record(2, -0.6f), Record(3, 0.5f), Record(4, 1.8f)});
  const auto hands = [] {
    return std::ranges::count_if(manager().spawnNumberBoxes,
                                 [](const auto& fruit) { return fruit->look->handIndication->activeSelf(); });
  };
  const auto highlighted = [](int index) { return fruit(index).look->highLighter->activeSelf(); };
  Buy("Swap");
  EXPECT_EQ(hands(), 1);
  Tap(fruit(0));
  EXPECT_EQ(hands(), 1) << "the hand moves on to a partner";
  // In the guided swap the hand takes the place of the highlight, which the second swap shows on
  // the first fruit tapped.
  EXPECT_FALSE(highlighted(0));
  Tap(fruit(4));
  EXPECT_EQ(hands(), 0);
  // The fruits trade steps but keep their places in the list, so only the first and last entries
  // change.
  EXPECT_THAT(Steps(), ElementsAre(4, 1, 2, 3, 0));
  Wait(0.6s);
  EXPECT_EQ(manager().firstTimePowerUp, 2);

  Buy("Swap");
  EXPECT_EQ(hands(), 0);
  Tap(fruit(1));
  EXPECT_TRUE(highlighted(1));
  Tap(fruit(2));
  EXPECT_THAT(Steps(), ElementsAre(4, 2, 1, 3, 0));
  Wait(0.6s);
  ExpectPlayGoesOn();
}

}  // namespace
}  // namespace kk::fruit_merge
