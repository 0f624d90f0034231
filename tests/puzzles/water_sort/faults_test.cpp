// Faults that the board once had, each kept as a test.
#include "engine/core/random.h"
#include "engine/storage/data_files.h"
#include "puzzles/water_sort/fixture.h"
#include "services/saver/base64.h"
#include "services/saver/string_stream.h"
#include "support/ads.h"

namespace kk::water_sort {
namespace {

using testing::Contains;
using testing::ElementsAre;

// Taps on tubes while liquid is moving, first by a fixed pattern around one pour and then at
// random, and checks after a few frames at a time that the sum of each colour is unchanged.
TEST_F(WaterSortTest, TubesInAPourIgnoreTapsAndNoColourEverChangesItsAmount) {
  OpenLevel(150);
  const std::map<int, float> start = ExactAmounts();
  // The sums include bands half-way through a pour, so they must hold in mid-flight too, within
  // 0.01. The step is there to label a failure.
  const auto check = [&](int step) {
    for (const auto& [colour, amount] : ExactAmounts()) ASSERT_NEAR(amount, start.at(colour), 0.01f) << step;
  };
  // Into and out of the two tubes of a running pour, while others pour beside them.
  const auto solution = rules::Solve(board().Columns());
  ASSERT_TRUE(solution);
  // The first move of a solution is a pour the board accepts, so the two tubes are certain to be
  // busy in the loop below.
  const auto [from, to] = solution->front();
  const int tubes = static_cast<int>(board().holders().size());
  TapTube(from);
  Wait(0.15s);
  TapTube(to);
  Step(5);
  for (int other = 0; other < tubes; ++other) {
    if (other == from || other == to) continue;
    TapTube(to);
    TapTube(other);
    // The second tap lowers a tube that the first one lifted, so the round leaves no selection of
    // its own behind.
    TapTube(other);
    TapTube(from);
    Step(3);
    check(other);
    // A target that took a tap while being filled would stand lifted here, and the next tap could
    // start a pour out of it.
    EXPECT_FALSE(board().holders()[to]->IsPending) << other;
  }
  ASSERT_TRUE(WaitForPours());
  check(-1);

  // The fixed seed gives the same taps in every run, so a failing step can be repeated.
  Rng dice(7);
  // Random taps may solve the board, and the loop ends as soon as play does.
  for (int i = 0; i < 400 && board().CurrentState == LevelManager::State::Playing; ++i) {
    TapTube(dice.Range(0, tubes));
    Step(dice.Range(1, 6));
    check(i);
  }
  ASSERT_TRUE(WaitForPours());
  // With no pour running the amounts must match exactly, without the tolerance used in flight: a
  // finished pour leaves whole units.
  EXPECT_EQ(ExactAmounts(), start);
  for (const Ref<Holder>& holder : board().holders()) EXPECT_LE(holder->Units().size(), kCapacity);
}

TEST_F(WaterSortTest, TapsDuringTheCelebrationDoNotWinAgainOrTakeTubes) {
  OpenLevel(2);
  // The added tube gives the celebration an empty tube to pour into. Both counts below are taken
  // after it, so they include it.
  Tap("Add Tube/Button");
  const std::size_t tubes = board().holders().size();
  const std::size_t columns = board().level.map.size();
  const auto solution = rules::Solve(board().Columns());
  ASSERT_TRUE(solution);
  // Plays all moves but the last. Writing i + 1 < size avoids size - 1, which would wrap round for
  // an empty solution.
  for (std::size_t i = 0; i + 1 < solution->size(); ++i) Pour((*solution)[i].from, (*solution)[i].to);
  TapTube(solution->back().from);
  Wait(0.15s);
  TapTube(solution->back().to);
  // The last pour is made by hand because Pour would wait for it to end; this returns as soon as
  // the win is logged, while the celebration still runs.
  ASSERT_TRUE(WaitUntil([this] { return Count("log", "LevelCompleted") > 0; }, 3s));
  // The buttons that would leave the won board behind rest,
  Tap("Restart");
  Tap("Shop");
  // and pouring whole tubes into the empty ones while the confetti falls does nothing.
  for (int i = 0; i < 16; ++i) {
    // Sixteen taps 0.12 s apart go round the tubes for about two seconds.
    TapTube(i % tubes);
    Wait(0.12s);
  }
  WaitFor("Continue", 4s);
  // The scene was opened once, so the tap on Restart did not load it again.
  EXPECT_EQ(Count("scene", kGame), 1);
  EXPECT_FALSE(IsShowing("Skins"));
  EXPECT_EQ(Count("log", "LevelCompleted"), 1);
  EXPECT_EQ(board().holders().size(), tubes);
  EXPECT_EQ(board().level.map.size(), columns - 1);  // only the added column left the level
}

TEST_F(WaterSortTest, UndoPastAnAddedTubeTakesItAwayAndTheNextOneShows) {
  SortingManager::Inventory().ExtraBottle = 3;
  SortingManager::Inventory().Undo = 5;
  OpenLevel(2);
  const std::size_t tubes = board().holders().size();
  const auto solution = rules::Solve(board().Columns());
  ASSERT_TRUE(solution);
  // A pour comes before the added tube, so there is a snapshot without that tube for the undo to
  // return to.
  Pour(solution->at(0).from, solution->at(0).to);
  Tap("Add Tube/Button");
  EXPECT_EQ(board().holders().size(), tubes + 1);
  Tap("Undo/Button");
  ASSERT_TRUE(WaitForPours());
  EXPECT_EQ(board().holders().size(), tubes);
  EXPECT_EQ(board().level.map.size(), tubes);
  // The counter of added tubes must go back with the tube, in step with the holders and the level
  // map.
  EXPECT_EQ(board().newBottleAdded, 0);

  Tap("Add Tube/Button");
  Wait(0.2s);
  ASSERT_EQ(board().holders().size(), tubes + 1);
  EXPECT_TRUE(board().Parent->active());
  for (const Ref<Holder>& holder : board().holders()) {
    EXPECT_TRUE(holder->node().active());
    // Being active is not enough: a point one unit above the tube's foot must also lie within the
    // screen.
    EXPECT_TRUE(playtest::IsOnScreen(ScreenPointOf(holder->node().position() + Vec3(0, 1, 0))));
  }
  // The new tube takes a pour like any other.
  Pour(solution->at(0).from, static_cast<int>(tubes));
  // Indices count from zero, so the old number of tubes is the index of the new one.
  EXPECT_FALSE(board().holders().back()->Units().empty());
}

TEST_F(WaterSortTest, UndoAndAnExtraTubeDuringAPourAreRefusedAtNoCost) {
  OpenLevel(20);
  const int charges = SortingManager::Inventory().Undo;
  const int tubes = SortingManager::Inventory().ExtraBottle;
  const auto solution = rules::Solve(board().Columns());
  ASSERT_TRUE(solution && solution->size() > 2);
  // One finished pour gives undo something to go back to, so a refusal during the second pour is
  // due to the pour itself.
  Pour((*solution)[0].from, (*solution)[0].to);
  TapTube((*solution)[1].from);
  Wait(0.15s);
  TapTube((*solution)[1].to);
  Wait(0.3s);
  ASSERT_TRUE(board().pouring());
  const std::size_t snapshots = board().undoData.levels.size();
  Tap("Undo/Button");
  // Both ways in are tried, since the handler must refuse by itself even when the button does not
  // stop the tap.
  board().OnClickUndo();  // as if the button had let it through
  EXPECT_EQ(SortingManager::Inventory().Undo, charges);
  Tap("Add Tube/Button");
  EXPECT_EQ(SortingManager::Inventory().ExtraBottle, tubes);
  EXPECT_EQ(board().undoData.levels.size(), snapshots);
  ASSERT_TRUE(WaitForPours());
  // The running pour adds its snapshot once it is over, which is why the count was unchanged while
  // it ran.
  EXPECT_EQ(board().undoData.levels.size(), snapshots + 1);
  // Once the pour is over, undo goes back one pour and spends one charge.
  const rules::Columns before = board().Columns();
  Tap("Undo/Button");
  EXPECT_EQ(SortingManager::Inventory().Undo, charges - 1);
  EXPECT_NE(board().Columns(), before);
  EXPECT_EQ(board().holders().size(), before.size());
}

TEST_F(WaterSortTest, WithoutChargesUndoOffersTheAdAndChangesNothing) {
  SortingManager::Inventory().Undo = 0;
  OpenLevel(20);
  const auto solution = rules::Solve(board().Columns());
  Pour((*solution)[0].from, (*solution)[0].to);
  const rules::Columns before = board().Columns();
  EXPECT_TRUE(IsShowing("Undo/Button/Video"));
  Tap("Undo/Button");
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("Reward Prompt"));
  EXPECT_EQ(board().Columns(), before);
  // The press is reported even though no undo took place.
  EXPECT_THAT(Logged("analytics"), Contains("WS_PowerUp_Undo"));
}

TEST_F(WaterSortTest, AnAdForHintsSetsThemToFiveWhateverWasLeft) {
  Boot();
  WaitForAds(*this);
  // Set before the level opens, so that the button shows the video mark from the start.
  SortingManager::Inventory().Hint = 0;
  OpenLevel(20);
  EXPECT_TRUE(IsShowing("Hint/Button/Video"));
  Tap("Hint/Button");
  WaitFor("Reward Prompt", 2s);
  Tap("Watch");
  FinishAd(*this);
  Wait(2s);
  EXPECT_EQ(SortingManager::Inventory().Hint, 5);
  EXPECT_EQ(TextOf("Hint/Button/Count/Value"), "5");
  EXPECT_FALSE(IsShowing("Hint/Button/Video"));
  // Once the ad is over the flag must be down again, so that the board and its buttons are free to
  // use.
  EXPECT_FALSE(GameUIActive::IsUIActive);

  // A hint marks a pour, and two counted taps give the button back.
  Tap("Hint/Button");
  EXPECT_EQ(SortingManager::Inventory().Hint, 4);
  EXPECT_TRUE(IsShowing("Put"));
  EXPECT_TRUE(IsShowing("Drop"));
  Tap("Hint/Button");  // resting until two taps on tubes
  EXPECT_EQ(SortingManager::Inventory().Hint, 4);
  // Two taps on the same tube are enough: the button counts taps, not pours.
  TapTube(0);
  Wait(0.3s);
  TapTube(0);
  Wait(0.3s);
  Tap("Hint/Button");
  EXPECT_EQ(SortingManager::Inventory().Hint, 3);
}

TEST_F(WaterSortTest, BadStoredDataGivesTheDefaultsAndSaysSo) {
  // All the bad values are in place before the menu opens, so one start has to cope with them
  // together.
  files::Write("PlayerData.save", "not a save");
  store::SetInt("SelectedBottle", 9);
  store::SetInt("selectedBackground", -3);
  store::SetString(kLastClaimKey, "yesterday at noon");
  store::SetInt(kProgressKey, -5);
  Open(kMenu);
  Wait(1s);
  EXPECT_TRUE(IsShowing("Daily Reward"));  // an unreadable claim time makes the reward due
  EXPECT_EQ(SortingManager::Inventory().Coins, 100);
  EXPECT_EQ(TextOf("Play/Label"), "Play level 1");
  Open(kGame);
  Wait(0.5s);
  // Skin 9 does not exist, and the tube falls back to the clear one.
  EXPECT_EQ(Find("Tube(Clone)/Glass").Get<SpriteRenderer>()->sprite().name(), "tube_clear");
  // A negative count of completed levels gives the first level, not an empty board.
  EXPECT_EQ(TextOf("Title"), " Level 1");
  EXPECT_EQ(board().holders().size(), 3u);
  // The stored count itself is put right, not just the level shown.
  EXPECT_EQ(store::GetInt(kProgressKey), 0);
  const std::vector<std::string> warnings = Logged("warning");
  for (const char* said :
       {"PlayerData is unreadable", "SelectedBottle holds 9", "selectedBackground holds -3",
        "Unreadable LastClaimTime", "Level_Dornwick holds -5"}) {
    EXPECT_THAT(warnings, Contains(testing::HasSubstr(said)));
  }
}

TEST_F(WaterSortTest, ALevelCountAtTheLimitOfAnIntPlaysOnWithoutGrowing) {
  // Adding one to this value would overflow, so it must be brought down before the next level is
  // worked out.
  store::SetInt(kProgressKey, INT_MAX);
  Open(kMenu);
  WaitFor("Daily Reward", 2s);
  Tap("Close");
  Wait(0.5s);
  EXPECT_EQ(TextOf("Play/Label"), "Play level 1000000");
  // The total stops at the four bands of 100 levels, however large the stored count is.
  EXPECT_THAT(ShownTexts(), Contains("Level 400/400"));
  EXPECT_THAT(Logged("warning"), Contains(testing::HasSubstr("Level_Dornwick holds 2147483647")));
  Tap("Play");
  WaitForScene(kGame);
  Wait(0.5s);
  EXPECT_EQ(TextOf("Title"), " Level 1000000");
  WinByTaps();
  WaitFor("Level Complete");
  // The win would raise the count by one, but it stays at the cap.
  EXPECT_EQ(store::GetInt(kProgressKey), kMostProgress);
}

TEST_F(WaterSortTest, ABadFieldOfTheInventoryLosesOnlyThatField) {
  // Writes a properly encoded save around the given JSON, so a failure comes from a field and not
  // from the wrapping.
  const auto save = [](std::string_view json) {
    files::Write("PlayerData.save", WriteStringStream(ToBase64(json)));
    SortingManager::LoadGameData();
  };
  save(R"({"Hint":7,"Undo":8,"Skip":9,"ExtraBottle":4,"Coins":"abc","NumberOfDailyRewardCollected":3})");
  Open(kGame);
  Wait(0.5s);
  // A reference to the shared inventory: the checks after the later loads read the new values
  // through it.
  const GameInventory& inventory = SortingManager::Inventory();
  EXPECT_EQ(inventory.Coins, 100);
  EXPECT_EQ(std::tuple(inventory.Hint, inventory.Undo, inventory.Skip, inventory.ExtraBottle),
            std::tuple(7, 8, 9, 4));
  EXPECT_EQ(inventory.NumberOfDailyRewardCollected, 3);
  EXPECT_THAT(Logged("warning"),
              Contains(testing::HasSubstr("PlayerData holds values of another kind in Coins;")));

  // Counts that no play gives are put within what the labels show.
  save(R"({"Hint":-1000000,"Undo":-5,"Skip":2147483647,"Coins":-5})");
  Open(kGame);
  Wait(0.5s);
  EXPECT_EQ(inventory.Coins, 0);
  // Negative counts rise to 0 and a huge one drops to kMostPowerUps; the warnings name the values
  // as they were stored.
  EXPECT_EQ(std::tuple(inventory.Hint, inventory.Undo, inventory.Skip), std::tuple(0, 0, kMostPowerUps));
  for (const char* said : {"-1000000 Hint", "-5 Undo", "2147483647 Skip", "-5 Coins"})
    EXPECT_THAT(Logged("warning"), Contains(testing::HasSubstr(said)));

  // A file too large to read is named, and the game starts with a new inventory.
  files::Write("PlayerData.save", std::string(files::kLargestFile + 1, 'x'));
  // Earlier warnings would break the check below, which expects exactly one.
  ClearLog();
  SortingManager::LoadGameData();
  EXPECT_EQ(inventory.Coins, 100);
  EXPECT_THAT(Logged("warning"), ElementsAre(testing::HasSubstr("PlayerData is unreadable (larger than")));
}

TEST_F(WaterSortTest, RepeatedUndosKeepTheLowerRowInItsPlace) {
  SortingManager::Inventory().Undo = 5;
  OpenLevel(150);
  // From seven tubes on the board has two rows, so the last tube stands in the lower one.
  ASSERT_GE(board().holders().size(), 9u);
  const float lowRow = board().holders().back()->node().position().y;
  const float topRow = board().holders().front()->node().position().y;
  const auto solution = rules::Solve(board().Columns());
  for (int i = 0; i < 4; ++i) {
    // The undo brings back the opening board, so the same first move is valid in each round; four
    // rounds use four of the five charges.
    Pour((*solution)[0].from, (*solution)[0].to);
    Tap("Undo/Button");
    Wait(0.2s);
  }
  // A small shift per undo would add up over the rounds and show here.
  EXPECT_FLOAT_EQ(board().holders().back()->node().position().y, lowRow);
  EXPECT_FLOAT_EQ(board().holders().front()->node().position().y, topRow);
  EXPECT_EQ(SortingManager::Inventory().Undo, 1);
}

}  // namespace
}  // namespace kk::water_sort
