/*
 * Checks how coins are stored, checked and paid out. One test saves a partial record and loads it
 * into the shared inventory, and another drives the coins manager over progress values and counts
 * its log lines. A third follows the coin effect along its timeline by comparing screen positions
 * between waits, and the last maps slider values to multipliers without a scene.
 */
#include "puzzles/water_sort/coins.h"
#include "engine/storage/data_files.h"
#include "engine/ui/canvas.h"
#include "puzzles/water_sort/fixture.h"
#include "puzzles/water_sort/pref_manager.h"
#include "services/saver/game_saver.h"

namespace kk::water_sort {
namespace {

/// A record as an older save might hold it: coins and nothing else.
struct CoinsOnly {
  int Coins = 0;
  void Fields(auto&& field) { field("Coins", Coins); }
};

TEST_F(WaterSortTest, ANewPlayerStartsWithTheFirstInventoryAndASavedFieldKeepsTheRest) {
  const GameInventory& fresh = SortingManager::Inventory();
  EXPECT_EQ(std::tuple(fresh.Hint, fresh.Undo, fresh.Skip, fresh.ExtraBottle, fresh.ExtraBranch, fresh.Coins,
                       fresh.NumberOfDailyRewardCollected),
            std::tuple(2, 2, 2, 1, 5, 100, 0));
  OpenLevel(3);
  EXPECT_FALSE(files::Exists("PlayerData.save")) << "written before anything changed";

  GameSaver::Save(SortingManager::DataFileName, CoinsOnly{250});
  // The save has an entry for Coins and no other field, so the load must leave the rest at their
  // starting values.
  SortingManager::LoadGameData();
  const GameInventory& loaded = SortingManager::Inventory();
  EXPECT_EQ(std::tuple(loaded.Hint, loaded.Undo, loaded.Skip, loaded.ExtraBottle, loaded.ExtraBranch,
                       loaded.Coins, loaded.NumberOfDailyRewardCollected),
            std::tuple(2, 2, 2, 1, 5, 250, 0));
}

TEST_F(WaterSortTest, EachBandOfLevelsHasItsWinCheckAndTheRoundHundredsHaveNone) {
  Open("Coins", [](Scene& scene) {
    Node& node = scene.Add("Coins Manager");
    node.With<CoinsInterfaceImplementation>();
    node.With<CoinModeImplementation>();
    node.With<CoinsManager>();
  });
  struct Case {
    int completed;
    const char* check;  // none for the round hundreds
  };
  int checks = 0;
  for (const Case& c :
       {Case{0, "hello11"}, Case{99, "hello11"}, Case{100, nullptr}, Case{150, "hello8"}, Case{200, nullptr},
        Case{250, "hello9"}, Case{300, nullptr}, Case{399, "hello10"}, Case{400, nullptr}}) {
    store::SetInt(kProgressKey, c.completed);
    // The log grows from case to case and hello11 is due in two of them, so the count is compared
    // with the one taken just before.
    const int before = c.check ? Count("log", c.check) : 0;
    CoinsManager::instance->OnLevelComplete();
    if (c.check) {
      EXPECT_EQ(Count("log", c.check), before + 1) << c.completed;
    }
    checks += c.check ? 1 : 0;
    // A check logs enter once. A round hundred leaves the total as it was, which shows that no
    // check ran for it.
    EXPECT_EQ(Count("log", "enter"), checks) << c.completed;
  }
  EXPECT_EQ(Count("log", "hello12"), checks) << "no board, so no undo snapshots";
}

TEST_F(WaterSortTest, TenCoinsBurstOneByOneThenFlyInOneByOneAndTheEffectEnds) {
  Ref<CoinReward> reward;
  Ref<ui::Box> purse;
  Open("Coins", [&](Scene& scene) {
    auto& canvas = ui::AddCanvas(scene);
    purse = ui::AddBox(canvas, "Purse").Size(100, 100).Anchor(ui::TopLeft, {150, -150});
    // Hidden until the target and the listener are set; activating the node further down starts
    // the effect.
    auto& effect = ui::AddBox(canvas, "Effect").Stretch().Hidden();
    reward = effect.node().With<CoinReward>();
    reward->target = purse;
  });
  int completions = 0;
  reward->onComplete.Add(*reward, [&completions] { ++completions; });
  reward->node().SetActive(true);
  Step(1);
  const std::vector<Ref<Node>> coins = FindAll("Coin");
  ASSERT_EQ(coins.size(), 10u);
  const auto at = [](const Ref<Node>& coin) { return ScreenRectOf(*coin).center(); };
  const Vec2 middle = at(coins[9]);
  // Coins burst 0.1 s apart, so the tenth is due at 0.9 s: still at rest after 0.8 s, moved after
  // 0.95 s.
  Wait(0.8s);
  EXPECT_EQ(at(coins[9]), middle) << "the last coin bursts 0.9 s after the first";
  Wait(0.15s);
  EXPECT_NE(at(coins[9]), middle);
  const Vec2 spot = at(coins[0]);
  EXPECT_EQ(at(coins[0]), spot);
  Wait(0.1s);  // the flight starts at 1 s
  EXPECT_NE(at(coins[0]), spot);
  Wait(1.2s);
  EXPECT_TRUE(reward->node().activeSelf()) << "the last coin is still on its way";
  EXPECT_EQ(Count("log", "End Animation"), 0);
  // About 2.25 s have passed by now, so this wait puts the end of the effect between 2.25 s and
  // 2.45 s.
  Wait(0.2s);
  EXPECT_FALSE(reward->node().activeSelf());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Count("log", "End Animation"), 1);
  EXPECT_TRUE(FindAll("Coin").empty());
}

}  // namespace
}  // namespace kk::water_sort

#include "puzzles/water_sort/level_complete_coins.h"

namespace kk::water_sort {
namespace {

TEST(WaterSortCoinSlider, EachZoneHasItsMultiplierAndOneBorderKeepsTheLast) {
  // The zones run 2, 3, 4, 5, 4, 3, 2 from left to right, probed on both sides of their borders.
  // At 0.432, between a 4 and the 5, there is no multiplier, and an empty result tells the caller
  // to keep the last one.
  const std::vector<std::pair<float, std::optional<int>>> cases{
      {0, 2},      {0.101f, 2}, {0.102f, 3}, {0.275f, 3}, {0.276f, 4}, {0.431f, 4}, {0.432f, std::nullopt},
      {0.433f, 5}, {0.622f, 5}, {0.623f, 4}, {0.77f, 4},  {0.771f, 3}, {0.935f, 3}, {0.936f, 2},
      {1, 2}};
  for (const auto& [value, multiplier] : cases)
    EXPECT_EQ(LevelCompleteBcd::MultiplierAt(value), multiplier) << value;
}

}  // namespace
}  // namespace kk::water_sort
