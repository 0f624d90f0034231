#include <bit>
#include <optional>
#include <set>

#include "arcade/fruit_merge/fixture.h"
#include "arcade/fruit_merge/modes/ai_controller.h"
#include "arcade/fruit_merge/modes/cage.h"
#include "arcade/fruit_merge/modes/customers.h"
#include "arcade/fruit_merge/modes/order_hint.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace kk::fruit_merge {
namespace {

class FruitModeTest : public FruitMergeTest {
 protected:
  void Choose(const std::string& scene, int level) {
    Open(scene);
    Wait(0.4s);
    Tap(fmt::format("Level {}", level));
    Wait(0.2s);
  }

  /// Plays the mode's last level until a game is won, at most eight times.
  bool WinsTheLastLevel(const std::string& scene) {
    store::SetInt("FirstTimeTutorial", 1);
    for (int attempt = 0; attempt < 8; ++attempt) {
      store::SetInt("CustomerLevel", kLevelCount - 1);
      store::SetInt("SurvivalLevel", kLevelCount - 1);
      Choose(scene, kLevelCount);
      for (int i = 0; i < 400 && !manager().isGameOver; ++i) DropSensibly();
      Wait(6s);
      if (IsShowing("Level Complete")) return true;
    }
    return false;
  }

  void PlayToTheEnd() {
    for (int i = 0; i < 60 && !manager().isGameOver; ++i) DropSensibly();
    WaitFor("Level Complete");
    Wait(0.4s);
  }
};

TEST_F(FruitModeTest, TheBanditLosesWhenItsFruitRestsOverTheLine) {
  // Two giants leave the bandit little room.
  Store({Record(12, 0.86f), Record(11, -1.84f, 1.45f)}, "FruitVersus");
  Open("Fruit Merge Versus");
  Wait(2.5s);
  EXPECT_EQ(Count("sound", "fruit_merge/drop"), 1) << "a glide of a second from the first frame, then a rest";
  Down(0, {540, 700});
  Slide(0, {100, 700}, 0.1s);
  WaitFor("Level Complete", 90s);
  EXPECT_EQ(store::GetInt("Coin"), 0);
  EXPECT_EQ(Steps().size(), 2u);
}

TEST_F(FruitModeTest, AGameThatEndsWhileTheBanditGlidesLetsThatFruitFallAndNoMore) {
  Store({Record(12, kCrateMiddle), Record(11, kCrateMiddle, 2 * kFruits[12].radius)}, "FruitVersus");
  Open("Fruit Merge Versus");
  WaitFor("Game Over");
  const Ref<Node> gliding = AIControllerFruitMerge::Instance->held();
  ASSERT_TRUE(gliding);
  Wait(3s);
  EXPECT_FALSE(AIControllerFruitMerge::Instance->held());
  EXPECT_FALSE(gliding->Get<Collider2D>()->trigger) << "dropped";
  EXPECT_EQ(Count("sound", "fruit_merge/drop"), 1);
  EXPECT_EQ(std::ssize(FindAll("Fruit(Clone)")), 2 + 1 + 1)
      << "the player's two and the one in hand, and the bandit's";
}

TEST_F(FruitModeTest, ServingEveryCustomerUnlocksTheNextLevelButAReplayDoesNot) {
  Choose("Game 2", 2);
  EXPECT_TRUE(IsShowing("Level Selection")) << "level 2 is locked";
  Choose("Game 2", 1);
  PlayToTheEnd();
  EXPECT_EQ(Count("log", "CustomerDone"), 2);
  EXPECT_EQ(store::GetInt("CustomerLevel"), 1);
  Tap("Continue");
  WaitFor("Level Selection");

  store::SetInt("CustomerLevel", 9);
  ClearLog();
  Choose("Game 2", 5);
  Wait(1.6s);
  EXPECT_EQ(FindAll("Customer(Clone)").size(), 3u) << "the fourth waits for a free place";
  PlayToTheEnd();
  EXPECT_EQ(Count("log", "CustomerDone"), 4);
  EXPECT_EQ(store::GetInt("CustomerLevel"), 9);
}

// The board tells the mode of each fruit it makes; these feed it made fruits straight, to reach the cases
// that a game reaches only by luck.
TEST_F(FruitModeTest, OnlyACustomerAtTheCounterTakesItsFruitAndTheNextTakesTheFreedPlace) {
  store::SetInt("CustomerLevel", 9);
  Choose("Game 2", 5);  // Four customers.
  auto& customers = *CustomerLevelController::instance;
  ASSERT_EQ(customers.CustomersList.size(), 4u);
  const auto make = [&](int customer) { manager().fruitMade(customers.CustomersList[customer].fruitValue); };
  const auto shown = [&](int customer) { return customers.activeAnimals[customer]->node().activeSelf(); };

  make(0);
  EXPECT_EQ(customers.CustomersList[0].count, 0) << "not at the counter yet";
  Wait(1.6s);
  EXPECT_TRUE(shown(0) && shown(1) && shown(2));
  EXPECT_FALSE(shown(3));
  manager().fruitMade(ValueOf(0));
  for (const Customers& order : customers.CustomersList)
    EXPECT_EQ(order.count, 0) << "nobody wants the smallest";

  const Vec3 place = customers.activeAnimals[1]->node().localPosition();
  for (int i = 0; i < customers.CustomersList[1].fruitCount; ++i) make(1);
  EXPECT_EQ(Count("log", "CustomerDone"), 1);
  EXPECT_EQ(customers.customerCount, 1);
  EXPECT_TRUE(customers.activeAnimals[1]->completeTick->activeSelf());
  Wait(0.25s);
  Exhibit("fruit_customer_served");
  Wait(0.35s);
  EXPECT_FALSE(shown(1));
  EXPECT_TRUE(shown(3));
  EXPECT_EQ(customers.activeAnimals[3]->node().localPosition(), place);
  Wait(0.4s);
  Exhibit("fruit_customer_arrives");

  // The last of the list leaves while two are still served: nobody is left to come in.
  for (int i = 0; i < customers.CustomersList[3].fruitCount; ++i) make(3);
  Wait(0.6s);
  EXPECT_EQ(customers.activeCustomerCount, 3);
  EXPECT_EQ(
      std::ranges::count_if(customers.activeAnimals, [](auto& card) { return card->node().activeSelf(); }),
      2);
  for (const int customer : {0, 2}) {
    for (int i = 0; i < customers.CustomersList[customer].fruitCount; ++i) make(customer);
  }
  Wait(1.9s);
  EXPECT_FALSE(IsShowing("Level Complete"));
  WaitFor("Level Complete", 0.3s);
  EXPECT_EQ(Count("log", "GameEnd"), 1);
  EXPECT_EQ(store::GetInt("CustomerLevel"), 9) << "a replay unlocks nothing";
}

TEST_F(FruitModeTest, TheParrotCountsOnlyItsFruitAndUnlocksOnlyTheNextLevel) {
  store::SetInt("FirstTimeTutorial", 1);
  for (const int unlocked : {0, 5}) {
    store::SetInt("SurvivalLevel", unlocked);
    Choose("Game 3", 1);
    auto& cage = *CageLevelController::instance;
    ASSERT_EQ(cage.fruitValue, ValueOf(kCageLevels[0].fruitIndex));
    manager().fruitMade(cage.fruitValue / 2);
    EXPECT_EQ(TextOf("Order/Wanted"), "2");
    manager().fruitMade(cage.fruitValue);
    manager().fruitMade(cage.fruitValue);
    EXPECT_EQ(TextOf("Order/Wanted"), "0");
    EXPECT_TRUE(IsShowing("Order/Tick"));
    EXPECT_FALSE(IsShowing("Cage/Parrot"));
    EXPECT_EQ(store::GetInt("SurvivalLevel"), std::max(unlocked, 1));
    Wait(0.5s);
    Exhibit("fruit_cage_opens");
    Wait(1s);
    Exhibit("fruit_parrot_flies");
    // Made while the parrot flies off: counted, but nothing below none, and nothing completed twice.
    manager().fruitMade(cage.fruitValue);
    EXPECT_EQ(TextOf("Order/Wanted"), "0");
    EXPECT_EQ(cage.count, 3);
    WaitFor("Level Complete", 4.5s);
    EXPECT_EQ(Count("log", "CustomerDone"), 1);
    EXPECT_EQ(store::GetInt("SurvivalLevel"), std::max(unlocked, 1));
    ClearLog();
  }
}

// A case for each mode, so that ctest plays their long games side by side. The parrot's is won about one
// game in four, whichever way a change to the physics tips the first few.
TEST_F(FruitModeTest, TheLastCustomerLevelCanBeWonByASimplePlayer) {
  EXPECT_TRUE(WinsTheLastLevel("Game 2"));
}
TEST_F(FruitModeTest, TheLastParrotLevelCanBeWonByASimplePlayer) { EXPECT_TRUE(WinsTheLastLevel("Game 3")); }

TEST_F(FruitModeTest, OrdersAreForDifferentFruitsThatFitTheCrate) {
  for (const auto& level : kCustomerLevels) {
    for (int draw = 0; draw < 20; ++draw) {
      std::vector<int> values = FruitValues();
      std::vector<Sprite> pictures = OrderPictures();
      std::set<int> wanted;
      for (const Customers& order :
           DrawOrders(level.totalCustomers, level.maxFruitCount, level.maxFruitIndex, values, pictures)) {
        wanted.insert(order.fruitValue);
        EXPECT_EQ(order.fruit, FruitPicture(std::countr_zero(unsigned(order.fruitValue)) - 1));
        EXPECT_THAT(order.fruitCount, testing::AllOf(testing::Ge(1), testing::Lt(level.maxFruitCount)));
        EXPECT_EQ(order.count, 0);
        EXPECT_FALSE(order.isActive);
      }
      EXPECT_EQ(std::ssize(wanted), level.totalCustomers);
      EXPECT_GT(*wanted.begin(), ValueOf(0));
      EXPECT_LE(*wanted.rbegin(), ValueOf(8));
      // What was ordered is gone from the lists, so that the next order cannot take it.
      EXPECT_EQ(values.size() + level.totalCustomers, kFruits.size());
      EXPECT_EQ(pictures.size(), values.size());
    }
  }
}

TEST_F(FruitModeTest, TheStoredThemeDressesTheCrateAndTheBundleTheOrders) {
  struct Case {
    std::optional<int> theme, bundle;
    std::string table, wall, pictures;
  };
  // The stall's first theme is the market's; the next two follow it.
  for (const Case& c : {Case{{}, {}, "table_market", "wall_market", "fruit_"},
                        Case{1, 2, "table_jungle", "wall_jungle", "masked_"}}) {
    store::Delete("CurrentTheme");
    store::Delete("CurrentBundle");
    if (c.theme) store::SetInt("CurrentTheme", *c.theme);
    if (c.bundle) store::SetInt("CurrentBundle", *c.bundle);
    Choose("Game 2", 1);
    Wait(1.6s);
    EXPECT_EQ(Find("Crate/Table").Get<SpriteRenderer>()->sprite().name(), c.table);
    EXPECT_EQ(Find("Crate/Post").Get<SpriteRenderer>()->sprite().name(), c.wall);
    for (const Ref<Node>& order : FindAll("Order"))
      EXPECT_THAT(order->Find("Fruit")->Get<ui::Image>()->sprite().name(), testing::StartsWith(c.pictures));
  }
  EXPECT_THAT(Logged("warning"), testing::IsEmpty());
}

TEST_F(FruitModeTest, TheParrotIntroducesItselfOnceAndFliesOffWhenFed) {
  Choose("Game 3", 1);
  WaitFor("Chat");
  // While the parrot talks nothing shows that asks to be played, for it cannot be.
  EXPECT_FALSE(IsShowing("Start Menu"));
  EXPECT_FALSE(IsShowing("Game Manager"));
  EXPECT_TRUE(FindAll("Fruit(Clone)").empty());
  Drag({540, 700}, {600, 700});
  EXPECT_TRUE(Steps().empty());
  WaitFor("Order");
  EXPECT_TRUE(IsShowing("Start Menu"));
  PlayToTheEnd();
  // The bot plays on while the parrot flies off: those hits count, but free it only once.
  EXPECT_GE(Count("sound", "fruit_merge/deliver"), 2);
  EXPECT_EQ(Count("log", "CustomerDone"), 1);
  EXPECT_EQ(TextOf("Order/Wanted"), "0");
  EXPECT_FALSE(IsShowing("Cage"));
  EXPECT_EQ(store::GetInt("SurvivalLevel"), 1);

  Choose("Game 3", 2);
  EXPECT_EQ(TextOf("Heading"), "Level 2");
  EXPECT_TRUE(IsShowing("Order"));
}

}  // namespace
}  // namespace kk::fruit_merge
