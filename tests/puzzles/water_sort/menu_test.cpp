/*
 * Drives the water sort menu by taps on named nodes and checks what the player gets: coins,
 * claimed days, bought stages, links and shown texts. Rewards and purchases end in the shared
 * inventory of SortingManager, which is read in memory or, after a save, from its file. The claims
 * depend on time, so the tests move the clock by restarting with an offset or by setting the
 * calendar. A daily panel opens by itself on the first menu of a run and has to be claimed or
 * closed before the rest can be tapped.
 */
#include "puzzles/water_sort/menu.h"
#include "engine/ui/group.h"
#include "puzzles/water_sort/fixture.h"
#include "puzzles/water_sort/pref_manager.h"
#include "services/saver/game_saver.h"
#include "shell/scene_names.h"

namespace kk::water_sort {
namespace {

using testing::Contains;
using testing::HasSubstr;

TEST_F(WaterSortTest, PlayOpensTheLevelThatTheProgressSelects) {
  // The key counts completed levels, so a stored 5 makes the button, the title and the analytics
  // event all name level 6.
  store::SetInt(kProgressKey, 5);
  Open(kMenu);
  Wait(0.5s);
  Tap("Close");  // The daily reward opens by itself on the first visit.
  Wait(0.5s);
  EXPECT_EQ(TextOf("Play/Label"), "Play level 6");
  Tap("Privacy");
  Tap("Terms");
  EXPECT_THAT(Logged("link"),
              testing::ElementsAre(testing::HasSubstr("privacy"), testing::HasSubstr("terms")));
  Tap("Play");
  WaitForScene(kGame, 3s);
  EXPECT_EQ(TextOf("Title"), " Level 6");
  EXPECT_THAT(Logged("analytics"), Contains("WS_LS_6"));
}

// Claims day 1, tries day 2 too early, then claims days 2 to 7 a day apart. The last claim, given
// time to finish, sets the count back to 0.
TEST_F(WaterSortTest, TheSevenDaysPayOnceADayAndStartAgain) {
  Open(kMenu);
  WaitFor("Daily Reward", 2s);
  Tap("Day 1");
  Wait(1.5s);
  EXPECT_FALSE(IsShowing("Daily Reward"));
  EXPECT_EQ(SortingManager::Inventory().Coins, 100 + DailyRewards::kRewards[0]);
  EXPECT_EQ(SortingManager::Inventory().NumberOfDailyRewardCollected, 1);
  Tap("Daily Button");
  Wait(0.5s);
  Tap("Day 2");  // not yet
  EXPECT_EQ(SortingManager::Inventory().NumberOfDailyRewardCollected, 1);
  // The day's wait has just begun, so the text reads 23:59 and some seconds; matching only this
  // prefix leaves the seconds open.
  EXPECT_THAT(TextOf("Timer Bar/Countdown"), HasSubstr("Next Reward in 23:59"));

  // Each pass starts a new run 24 hours later, so the tick on the previous day also shows that the
  // claim survived the restart.
  for (int day = 2; day <= 7; ++day) {
    Restart(std::chrono::hours(24));
    Open(kMenu);
    WaitFor("Daily Reward", 2s);
    EXPECT_TRUE(IsShowing(fmt::format("Day {}/Tick", day - 1)));
    Tap(fmt::format("Day {}", day));
    Wait(1.5s);
  }
  // The 100 coins of a new inventory plus each of the rewards once; a day paid twice or skipped
  // would change the sum.
  int total = 100;
  for (const int amount : DailyRewards::kRewards) total += amount;
  EXPECT_EQ(SortingManager::Inventory().Coins, total);
  EXPECT_EQ(SortingManager::Inventory().NumberOfDailyRewardCollected, 0);
  EXPECT_FALSE(IsShowing("Day 1/Tick"));
}

TEST_F(WaterSortTest, LeavingRightAfterTheSeventhClaimStartsTheCalendarAgain) {
  // Six collected days make the seventh due. The file is written before the menu opens, so that
  // the menu starts from it.
  GameSaver::Save(SortingManager::DataFileName, GameInventory{.NumberOfDailyRewardCollected = 6});
  Open(kMenu);
  WaitFor("Daily Reward", 2s);
  Tap("Day 7");
  // Going back at once leaves no time for the reset that follows a finished claim, so the file
  // keeps 7 until the menu is opened again.
  Press(Key::Back);
  Wait(0.5s);
  EXPECT_EQ(GameSaver::Load<GameInventory>(SortingManager::DataFileName).NumberOfDailyRewardCollected, 7);

  // Back the next day in the same run: the first day is due, not the seventh again.
  calendar::Set(calendar::Now() + std::chrono::hours(25));
  Open(kMenu);
  Wait(1s);
  Tap("Daily Button");  // it opens by itself only once a run
  WaitFor("Daily Reward", 2s);
  EXPECT_EQ(SortingManager::Inventory().NumberOfDailyRewardCollected, 0);
  EXPECT_FALSE(IsShowing("Day 7/Tick"));
  int coins = SortingManager::Inventory().Coins;
  Tap("Day 1");
  EXPECT_EQ(SortingManager::Inventory().Coins, coins + DailyRewards::kRewards[0]);
  Press(Key::Back);
  Wait(0.5s);
  // And a day stored out of range is read as the first.
  GameSaver::Save(SortingManager::DataFileName, GameInventory{.NumberOfDailyRewardCollected = 7});

  // The restart begins a new run, so the panel opens by itself again, and the extra 25 hours make
  // a reward due.
  Restart(std::chrono::hours(25));
  Open(kMenu);
  WaitFor("Daily Reward", 2s);
  EXPECT_EQ(SortingManager::Inventory().NumberOfDailyRewardCollected, 0);
  EXPECT_THAT(Logged("warning"), Contains(HasSubstr("Daily reward day 7 is out of range")));
  coins = SortingManager::Inventory().Coins;
  Tap("Day 1");
  EXPECT_EQ(SortingManager::Inventory().Coins, coins + DailyRewards::kRewards[0]);
}

TEST_F(WaterSortTest, TheWheelLandsOnAPrizeAndWaitsForTheNextFreeSpin) {
  Open(kMenu);
  WaitFor("Daily Reward", 2s);
  Tap("Close");
  Wait(0.5s);
  Tap("Wheel Button");
  WaitFor("Spin", 2s);
  const int coins = SortingManager::Inventory().Coins;
  // From here the log holds this spin alone. Five turns of 8 sectors give 40 ticks, and 1 to 8
  // more give the 41 to 48 expected below.
  ClearLog();
  Tap("Spin");
  EXPECT_FALSE(IsShowing("Spin"));
  Wait(4.5s);
  const int won = SortingManager::Inventory().Coins - coins;
  EXPECT_THAT(SpinWheelManager::kPrizes, Contains(won));
  // A notch for every sector that passes the pointer: five turns, and one to eight more to the prize.
  EXPECT_THAT(Count("sound", "kit/tick"), testing::AllOf(testing::Ge(41), testing::Le(48)));
  EXPECT_FALSE(store::GetString(kLastClaimKey).empty());
  // The next free spin comes four hours after this one, so the countdown starts just below 04:00.
  EXPECT_THAT(TextOf("Countdown"), HasSubstr("Next Reward in 03:59"));
  // Before the countdown ends, another spin is offered through the reward prompt instead of
  // starting at once.
  Tap("Spin Again");
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("Reward Prompt"));
}

TEST_F(WaterSortTest, TheWheelStaysOpenUntilItLands) {
  Open(kMenu);
  WaitFor("Daily Reward", 2s);
  Tap("Close");
  Wait(0.5s);
  Tap("Wheel Button");
  WaitFor("Spin", 2s);
  const int coins = SortingManager::Inventory().Coins;
  Tap("Spin");
  Wait(1s);
  // One second into the turn, Close has no effect. The waits of 1, 0.5 and 3 seconds add up to the
  // 4.5 in which a spin lands, after which the same button works.
  Tap("Prize Wheel/Card/Close");
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("Prize Wheel/Card/Stand/Wheel"));
  Wait(3s);
  EXPECT_GT(SortingManager::Inventory().Coins, coins);
  Tap("Prize Wheel/Card/Close");
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Prize Wheel"));
}

TEST_F(WaterSortTest, AWheelLeftInMidTurnStillPaysItsPrize) {
  Open(kMenu);
  WaitFor("Daily Reward", 2s);
  Tap("Close");
  Wait(0.5s);
  Tap("Wheel Button");
  WaitFor("Spin", 2s);
  const int coins = SortingManager::Inventory().Coins;
  Tap("Spin");
  Wait(1s);
  // Back leaves the scene while the wheel still turns, so the prize has to be paid without the
  // landing.
  Press(Key::Back);
  WaitForScene(shell::kMenuScene, 3s);
  EXPECT_THAT(SpinWheelManager::kPrizes, Contains(SortingManager::Inventory().Coins - coins));
}

TEST_F(WaterSortTest, AStageIsBoughtOnceAndOnlyWhenAffordable) {
  Open(kMenu);
  WaitFor("Daily Reward", 2s);
  Tap("Close");
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Stage Easy/Unlock"));
  // With 100 coins the tap neither marks the stage as bought nor takes anything; it only fades in
  // the warning.
  Tap("Stage Normal/Unlock");
  EXPECT_EQ(store::GetInt("Stage Normal"), 0);
  EXPECT_EQ(SortingManager::Inventory().Coins, 100);
  Wait(0.5s);
  EXPECT_GT(Find("Stage Normal/Not Enough Coins").Get<ui::Group>()->alpha(), 0.9f);
  Wait(1.5s);
  EXPECT_EQ(Find("Stage Normal/Not Enough Coins").Get<ui::Group>()->alpha(), 0)
      << "the warning goes by itself";
  // Exactly the price: 300 coins buy the stage and leave 0.
  SortingManager::Inventory().Coins = 300;
  Tap("Stage Normal/Unlock");
  EXPECT_EQ(store::GetInt("Stage Normal"), 1);
  EXPECT_EQ(SortingManager::Inventory().Coins, 0);
  EXPECT_FALSE(IsShowing("Stage Normal/Unlock"));
  EXPECT_EQ(TextOf("Stage Normal/Progress"), "Level 00/400");
  // Shown again, a stage tells the levels completed.
  store::SetInt(kProgressKey, 7);
  Open(kMenu);
  Wait(0.5s);
  EXPECT_EQ(TextOf("Stage Normal/Progress"), "Level 7/400");
}

TEST_F(WaterSortTest, BuyingAStageTakesCoinsOnlyWhenAffordableAndTheSharedCoinKeysStandApart) {
  // Both keys are set before their first read, because the values are then kept for the whole run.
  store::SetInt(GameDataWaterSort::CoinPrefName, 7);
  store::SetInt(GameDataWaterSort::GemPrefName, 3);
  Open("Stage Shop", [](Scene& scene) {
    auto& shop = scene.Add("Shop").With<GameSelection>();
    shop.notEnoughCoins = scene.Add("Short").Hidden();
  });
  const Ref<GameSelection> shop = Find("Shop").Get<GameSelection>();
  const Ref<Node> shortNote = shop->notEnoughCoins;
  struct Case {
    int coins, price;
    bool sold;
  };
  // One coin short is refused, the exact price is enough, and 250 leaves 150.
  for (const Case& c : {Case{99, 100, false}, Case{100, 100, true}, Case{250, 100, true}}) {
    shortNote->SetActive(false);
    SortingManager::Inventory().Coins = c.coins;
    SortingManager::SaveGameData();
    shop->OnBuyStage(c.price);
    // Loading again replaces the balance in memory, so the check sees what the purchase saved.
    SortingManager::LoadGameData();
    EXPECT_EQ(SortingManager::Inventory().Coins, c.sold ? c.coins - c.price : c.coins) << c.coins;
    EXPECT_EQ(shortNote->activeSelf(), !c.sold) << c.coins;
  }
  // The mirrored keys are read once a run and written at once, and are not the game's balance.
  EXPECT_EQ(GameDataWaterSort::Coins(), 7);
  EXPECT_EQ(GameDataWaterSort::Gems(), 3);
  store::SetInt(GameDataWaterSort::CoinPrefName, 70);
  EXPECT_EQ(GameDataWaterSort::Coins(), 7);
  GameDataWaterSort::SetGems(12);
  EXPECT_EQ(store::GetInt("Gems"), 12);
  EXPECT_EQ(SortingManager::Inventory().Coins, 150);
}

TEST(WaterSortEconomy, CountdownsAndTheWheelsTable) {
  using namespace std::chrono;
  // Whole days are dropped: 25 hours show as 01. A time already past shows as zero, not as a
  // negative.
  EXPECT_EQ(FormatCountdown(hours(25) + minutes(3) + seconds(4)), "01:03:04");
  EXPECT_EQ(FormatCountdown(milliseconds(-5)), "00:00:00");
  // A sector angle A lands at -(A + 1800) modulo 360.
  for (int i = 0; i < 8; ++i) {
    // fmod keeps the sign of its first argument, so the landing angle is zero or negative. Entry i
    // belongs to sector i + 1, and the last one wraps to sector 0.
    const float landing = std::fmod(-(SpinWheelManager::_sectorsAngles[i] + 1800.f), 360.f);
    EXPECT_EQ(SpinWheelManager::SectorAt(landing), (i + 1) % 8);
  }
  // An angle that is no landing position gives no sector instead of the nearest one.
  EXPECT_EQ(SpinWheelManager::SectorAt(-50), std::nullopt);
}

}  // namespace
}  // namespace kk::water_sort

#include "support/ads.h"

namespace kk::water_sort {
namespace {

TEST_F(WaterSortTest, ADoubledDayPaysTwiceAndFliesTwentyCoinsIntoTheCounter) {
  Boot();
  WaitForAds(*this);
  SortingManager::Inventory().NumberOfDailyRewardCollected = 2;  // the third day pays 40
  SortingManager::SaveGameData();
  Open(kMenu);
  WaitFor("Daily Reward", 2s);
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("Day 2/Tick"));
  EXPECT_TRUE(IsShowing("Day 3/Selected"));
  const int coins = SortingManager::Inventory().Coins;
  Tap("Double");
  WaitFor("Reward Prompt", 2s);
  Tap("Watch");
  FinishAd(*this);
  // The doubled 40 is in the balance before the flying coins are waited for; the counter's text is
  // compared only after they land.
  EXPECT_EQ(SortingManager::Inventory().Coins, coins + 80);
  EXPECT_EQ(SortingManager::Inventory().NumberOfDailyRewardCollected, 3);
  EXPECT_TRUE(WaitUntil([this] { return Count("log", "End Animation") == 1; }, 5s))
      << "the coins never landed";
  EXPECT_EQ(Find("Daily Rewards").Get<DailyRewards>()->coinAnimation->maxCoins, 20);
  EXPECT_EQ(Count("log", "End Animation"), 1);
  EXPECT_EQ(TextOf("Coins/Value"), std::to_string(coins + 80));
}

}  // namespace
}  // namespace kk::water_sort
