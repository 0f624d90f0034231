/*
 * Exercises a five-by-five number-merging game at three depths: the board model alone, the built
 * play screen with its dialogs, and static helpers that need no scene. The model takes its state
 * from the store when it opens, so the fixtures write the store first and open the model or screen
 * afterwards. A move is driven by hand in a fixed order: a life leaves the queue and is added to a
 * cell, the group around that cell merges into it, and the emptied cells close up and refill at
 * the top. Handlers hung on the model's events record what a step reports, while the store, goals
 * and player state show what it left behind.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/storage/store.h"
#include "engine/ui/ui.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/game01/board_model.h"
#include "puzzle_pack/game01/dialogs.h"
#include "puzzle_pack/game01/play_screen.h"
#include "puzzle_pack/game01/scene.h"
#include "puzzle_pack/game01/tiles.h"
#include "puzzle_pack/number_board_test.h"
#include "support/engine_test.h"

namespace kk::puzzle_pack {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

using Board = std::array<int, Game1DataLoader::kCells>;

/// A board with no group of three: rows of 1 2 3 4 5 shifted by two each row up.
Board Quiet() {
  Board board{};
  // Side by side, numbers differ by 1, and one above the other by 2, both modulo 5, so not even
  // two neighbours are equal. Cell 7 is row 1, column 2: (2 + 2 * 1) % 5 + 1 = 5.
  for (int i = 0; i < Game1DataLoader::kCells; ++i) board[i] = (i % 5 + 2 * (i / 5)) % 5 + 1;
  return board;
}

std::string Text(const Board& board) { return JoinNumbers(board.data(), board.size()); }

class Game1ModelTest : public NumberBoardTest<Game1DataLoader> {
 protected:
  Game1ModelTest() : NumberBoardTest("G001") {}

  // Opens the model on a saved game. The store has to be complete before Init and Open run, and
  // the guide key is set so that a save the model turns down leads to an ordinary new board, not
  // the guide board.
  Game1DataLoader& Resume(const Board& board, const std::string& lives, int gameId = 1) {
    store::SetInt("LocalData_GameId", gameId);
    store::SetString("LocalData_OldGame", Text(board));
    store::SetString("LocalData_OldLife", lives);
    store::SetInt(Game1DataLoader::kGuideKey, 1);
    GM::GetInstance().Init();
    return Open();
  }
  // Returns a copy, so a test can keep the board from before a step and compare it with the one
  // after.
  static Board MapOf(const Game1DataLoader& model) { return model.Map(); }
};

TEST_F(Game1ModelTest, AFirstGameIsTheGuideBoardWithFiveOnesAndALaterOneHasNoGroupOfThree) {
  Game1DataLoader& model = Open();
  EXPECT_EQ(MapOf(model), Game1DataLoader::kGuideMap);
  EXPECT_THAT(model.BloodList(), ElementsAre(1, 1, 1, 1, 1));
  EXPECT_EQ(store::GetInt("LocalData_GameId"), 1);
  EXPECT_EQ(store::GetString("LocalData_OldLife"), "1,1,1,1,1");

  // With the guide key set, StartNewGame deals random boards; twenty games make a stray group of
  // three likely to show up.
  store::SetInt(Game1DataLoader::kGuideKey, 1);
  for (int game = 0; game < 20; ++game) {
    model.StartNewGame();
    for (int cell = 0; cell < Game1DataLoader::kCells; ++cell) {
      EXPECT_GE(model.GetNumber(cell), 1);
      EXPECT_LE(model.GetNumber(cell), 5);
      EXPECT_LT(model.GetDeletList(cell).size(), 3u) << "cell " << cell;
    }
  }
}

TEST_F(Game1ModelTest, OnePlusOneOnTheGuideBoardMergesSixCellsIntoAThreeAndScoresAHundred) {
  Game1DataLoader& model = Open();
  std::vector<int> merged;
  int target = -1;
  model.DoDeleteHandle.Add(model, [&](const std::vector<int>& group, int index) {
    merged = group;
    target = index;
  });
  // The first life is 1 and cell 12 holds 1, so the cell becomes 2 and joins the twos around it.
  model.AddNumber(12, model.GetBlood());
  // The order counts here as well: the cell itself, then 11 and its neighbour 16 before 13 and 18,
  // then 7. Each branch is followed to its end before the next begins.
  EXPECT_THAT(model.GetDeletList(12), ElementsAre(12, 11, 16, 13, 18, 7));
  model.Delete(12);
  EXPECT_THAT(merged, ElementsAre(12, 11, 16, 13, 18, 7));
  EXPECT_EQ(target, 12);
  EXPECT_EQ(model.GetNumber(12), 3);
  // Delete leaves the merged cells at 0. They are closed up and refilled only by the Down call
  // further on.
  for (const int cell : {11, 16, 13, 18, 7}) EXPECT_EQ(model.GetNumber(cell), 0);
  EXPECT_EQ(model.Score(), 100);
  EXPECT_EQ(model.MaxScore(), 100);
  EXPECT_TRUE(model.IsPlaying());
  // What a merge feeds: experience, the merged-cells goals, the best score, the highest number.
  EXPECT_EQ(GM::GetInstance().GetScoreRecord(1), 100);
  // The goals count the five cells that vanish, not the sixth that receives them.
  EXPECT_EQ(AchiveData::GetInstance().Get(2)->value, 5);
  EXPECT_EQ(AchiveData::GetInstance().Get(5)->value, 100);
  EXPECT_EQ(TaskData::GetInstance().Get(100101)->value, 5);
  EXPECT_EQ(TaskData::GetInstance().Get(100103)->value, 3);
  // Five twos: 10 experience, short of level 2's 30.
  EXPECT_EQ(GM::GetInstance().Exp(), 10);
  // The merge is saved at once: the emptied cells wait for the drop.
  EXPECT_EQ(store::GetString("LocalData_OldGame").substr(0, 20), "4,1,1,5,5,1,3,0,4,2,");

  std::vector<sDropData> moves;
  std::vector<int> filled;
  model.DoDropHandle.Add(model, [&](const std::vector<sDropData>& m, const std::vector<int>& f) {
    moves = m;
    filled = f;
  });
  model.Down();
  // The model's numbers are final as soon as Down returns; the moves and the filled cells are
  // reported for whoever shows the fall.
  for (int cell = 0; cell < Game1DataLoader::kCells; ++cell) EXPECT_GT(model.GetNumber(cell), 0);
  // Column 1 loses rows 2 and 3: row 4's 4 falls to row 2, and rows 3 and 4 fill, bottom first.
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves[0].srcIdx, 21);
  EXPECT_EQ(moves[0].dstIdx, 11);
  EXPECT_EQ(model.GetNumber(11), 4);
  EXPECT_THAT(std::vector<int>(filled.begin(), filled.begin() + 2), ElementsAre(16, 21));
  // Columns 1 and 3 lose two cells each and column 2 loses one, which makes five new numbers.
  EXPECT_EQ(filled.size(), 5u);
  // A life comes back into the first empty slot.
  EXPECT_EQ(model.AddLife(), 4);
  // One life was spent above, so slot 4 was the empty one. The new number is drawn at random and
  // may be negative, but not 0; a full queue then answers -1.
  EXPECT_NE(model.BloodList()[4], 0);
  EXPECT_EQ(model.AddLife(), -1);
}

TEST_F(Game1ModelTest, ALifeThatEmptiesACellDropsWithoutAMergeAndTwoEqualCellsStay) {
  Board board = Quiet();
  board[0] = 1;
  Game1DataLoader& model = Resume(board, "-1,2");
  EXPECT_THAT(model.BloodList(), ElementsAre(-1, 2, 0, 0, 0));
  int drops = 0, merges = 0;
  model.DoDropHandle.Add(model, [&] { ++drops; });
  model.DoDeleteHandle.Add(model, [&] { ++merges; });
  // Takes the -1 from the queue: 1 - 1 leaves the cell at 0, and the 2 moves up to the front.
  model.AddNumber(0, model.GetBlood());
  EXPECT_EQ(model.GetNumber(0), 0);
  // On an emptied cell Delete does the drop itself, so the cell is filled again without a call to
  // Down.
  model.Delete(0);
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(merges, 0);
  EXPECT_GT(model.GetNumber(0), 0);
  EXPECT_THAT(model.BloodList(), ElementsAre(2, 0, 0, 0, 0));
  // Never below 0.
  model.AddNumber(1, -50);
  EXPECT_EQ(model.GetNumber(1), 0);

  // Two equal neighbours are not a group.
  board = Quiet();
  board[0] = board[1] = 9;
  model.StartNewGame();
  // setNumber places numbers without merging, so the pair is still there when Delete looks at it.
  for (int cell = 0; cell < Game1DataLoader::kCells; ++cell) model.setNumber(cell, board[cell]);
  model.Delete(0);
  EXPECT_EQ(merges, 0);
  EXPECT_EQ(model.GetNumber(0), 9);
}

TEST_F(Game1ModelTest, OnlyANewHighestOfSixOrMoreIsAnnounced) {
  Game1DataLoader& model = Resume(Quiet(), "1,1,1,1,1");
  std::vector<int> announced;
  model.DoCompMaxNumber.Add(model, [&](int n) { announced.push_back(n); });
  // Makes a group at cells 0 to 2 and merges it into cell 0, giving value + 1. Equal neighbours
  // may join, as the 4 in cell 6 does on the first call, without changing that result. Down
  // refills the board for the next call.
  const auto mergeInto = [&](int value) {
    model.setNumber(0, value);
    model.setNumber(1, value);
    model.setNumber(2, value);
    model.Delete(0);
    model.Down();
  };
  mergeInto(4);  // Makes a 5.
  mergeInto(5);  // Makes a 6.
  mergeInto(5);  // A 6 again.
  EXPECT_THAT(announced, ElementsAre(6));
  EXPECT_EQ(AchiveData::GetInstance().Get(3)->value, 6);
}

TEST_F(Game1ModelTest, TheChainSearchTakesTheHighestIndexFirstAndOtherwiseTheHeartActs) {
  Board board = Quiet();
  board[0] = board[1] = board[2] = 7;
  board[22] = board[23] = board[24] = 8;
  Game1DataLoader& model = Resume(board, "1");
  int target = -1;
  model.DoDeleteHandle.Add(model, [&](const std::vector<int>&, int index) { target = index; });
  model.AutoDelete();
  // Both groups are ready to merge, and the one with the higher cells goes first, into its highest
  // cell: 8 becomes 9 in cell 24.
  EXPECT_EQ(target, 24);
  EXPECT_EQ(model.GetNumber(24), 9);

  // Nothing to merge and no heart: nothing changes.
  model.StartNewGame();
  // Still valid as the starting board for the heart below, since the AutoDelete in between is
  // shown to change nothing.
  const Board before = MapOf(model);
  int hearts = 0;
  model.OnUseHeartHandle = [&](int) { ++hearts; };
  model.AutoDelete();
  EXPECT_EQ(MapOf(model), before);
  EXPECT_EQ(hearts, 0);

  // With a heart pending, one cell holding the smallest number grows by one.
  model.SetHeartIndex(3);
  int grown = -1;
  model.OnUseHeartHandle = [&](int cell) { grown = cell; };
  const int smallest = *std::ranges::min_element(before);
  model.AutoDelete();
  ASSERT_GE(grown, 0);
  // The heart's index 3 is not expected to be the cell that grows; what counts is that the cell
  // held the smallest number.
  EXPECT_EQ(before[grown], smallest);
  EXPECT_EQ(model.GetNumber(grown), smallest + 1);
  int changed = 0;
  for (int cell = 0; cell < Game1DataLoader::kCells; ++cell) changed += model.GetNumber(cell) != before[cell];
  EXPECT_EQ(changed, 1);
}

TEST_F(Game1ModelTest, PropsClearTheirCellsAndCostTheirPrice) {
  Game1DataLoader& model = Resume(Quiet(), "1,1");
  // Enough for the whole run, which costs 0 + 200 + 300.
  GM::GetInstance().AddDiamond(1000, false);
  struct Case {
    int prop, cell, price;
    std::vector<int> cleared;
  };
  // Gathered column by column, because the result is compared in order: 15, 1, 12, 23, 9.
  std::vector<int> twos;
  for (int col = 0; col < 5; ++col)
    for (int row = 0; row < 5; ++row)
      if (Quiet()[row * 5 + col] == 2) twos.push_back(row * 5 + col);
  const std::vector<Case> cases{
      {1, 7, 0, {7}},
      {2, 0, 200, {0, 1, 2, 3, 4, 5, 10, 15, 20}},
      {3, 1, 300, twos},
  };
  for (const Case& c : cases) {
    // Each prop starts from the full quiet board, so cells cleared by the one before cannot hide a
    // miss.
    for (int cell = 0; cell < Game1DataLoader::kCells; ++cell) model.setNumber(cell, Quiet()[cell]);
    const int gems = GM::GetInstance().Diamond();
    model.SetCurPropId(c.prop);
    EXPECT_THAT(model.Use(c.cell), ElementsAreArray(c.cleared)) << "prop " << c.prop;
    EXPECT_EQ(gems - GM::GetInstance().Diamond(), c.price) << "prop " << c.prop;
    for (const int cell : c.cleared) EXPECT_EQ(model.GetNumber(cell), 0);
    // Cleared cells score nothing.
    EXPECT_EQ(model.Score(), 0);
  }
  EXPECT_EQ(AchiveData::GetInstance().Get(4)->value, 3);
}

TEST_F(Game1ModelTest, LivesAreDrawnByWeightAndNeverZero) {
  Game1DataLoader& model = Open();
  Configs::LoadTable("Config/Life",
                     R"([{"ID": 1, "Number": 0, "Percent": 50}, {"ID": 2, "Number": -2, "Percent": 50}])");
  // Half the weight lies on 0, so if zeros could come through, forty draws without one would be
  // all but impossible.
  for (int draw = 0; draw < 40; ++draw) EXPECT_EQ(model.GetNewBloodNumber(), -2);
  model.FillLife(false);
  EXPECT_THAT(model.BloodList(), ElementsAre(-2, -2, -2, -2, -2));
  // An empty table gives ones.
  Configs::LoadTable("Config/Life", "[]");
  EXPECT_EQ(model.RandomBlood(), 1);
  // Taking from an empty queue gives nothing.
  for (int slot = 0; slot < 5; ++slot) model.GetBlood();
  EXPECT_TRUE(model.IsGameOver());
  EXPECT_EQ(model.GetBlood(), 0);
}

TEST_F(Game1ModelTest, OnlyThisGamesOwnReadableSaveIsTakenUp) {
  Board board = Quiet();
  struct Case {
    const char* what;
    int gameId;
    std::string map, lives;
  };
  // A well-formed list that is ten numbers too long for this board.
  const std::string thirtyFive = Text(board) + ",1,2,3,4,5,1,2,3,4,5";
  const std::vector<Case> cases{
      {"colour connect's", 3, "", ""},
      {"game 2's 35 numbers", 2, thirtyFive, "2,4"},
      {"another game's id over 25 numbers", 2, Text(board), "1"},
      {"35 numbers under this game's id", 1, thirtyFive, "1"},
      {"24 numbers", 1, Text(board).substr(0, Text(board).rfind(',')), "1"},
      {"a word among the numbers", 1, "x" + Text(board).substr(1), "1"},
      {"six lives", 1, Text(board), "1,1,1,1,1,1"},
      {"a broken queue", 1, Text(board), "1,,2"},
  };
  for (const Case& c : cases) {
    store::SetInt("LocalData_GameId", c.gameId);
    store::SetString("LocalData_OldGame", c.map);
    store::SetString("LocalData_OldLife", c.lives);
    store::SetInt(Game1DataLoader::kGuideKey, 1);
    // A score left in the store must not leak into the new game that replaces a refused save; it
    // is expected to start from 0.
    GM::GetInstance().SaveScore(1, 70);
    // The node is added by hand, without Resume, so that each case has a model of its own, removed
    // again at the end of the loop.
    auto& model = scene().Add("G001").With<Game1DataLoader>();
    Step();
    EXPECT_FALSE(model.Resumed()) << c.what;
    EXPECT_THAT(model.BloodList(), ElementsAre(1, 1, 1, 1, 1)) << c.what;
    EXPECT_EQ(model.Score(), 0) << c.what;
    for (int cell = 0; cell < Game1DataLoader::kCells; ++cell) EXPECT_GT(model.GetNumber(cell), 0) << c.what;
    EXPECT_EQ(store::GetInt("LocalData_GameId"), 1) << c.what;
    model.node().DestroyNow();
  }

  // Its own save comes back whole, with as many lives as were kept.
  GM::GetInstance().SaveScore(1, 70);
  Game1DataLoader& model = Resume(board, "2,-1");
  EXPECT_TRUE(model.Resumed());
  EXPECT_EQ(MapOf(model), board);
  EXPECT_THAT(model.BloodList(), ElementsAre(2, -1, 0, 0, 0));
  EXPECT_EQ(model.Score(), 70);
}

TEST_F(Game1ModelTest, AMergeLeftBeforeItsDropIsDroppedAndRefilledOnOpening) {
  // Quitting between a merge and its drop leaves empty cells in the save.
  Board board = Quiet();
  board[7] = board[12] = 0;
  // An empty life text is a valid, spent queue, unlike the broken "1,,2": the game is resumed and
  // is over at once.
  Game1DataLoader& model = Resume(board, "");
  EXPECT_TRUE(model.Resumed());
  for (int cell = 0; cell < Game1DataLoader::kCells; ++cell) EXPECT_GT(model.GetNumber(cell), 0) << cell;
  // The column closed up: row 3's number now sits in row 1.
  EXPECT_EQ(model.GetNumber(7), board[17]);
  EXPECT_EQ(model.GetNumber(12), board[22]);
  // The repaired board is written back, so the next opening finds no gaps.
  EXPECT_EQ(store::GetString("LocalData_OldGame"), Text(MapOf(model)));
  EXPECT_TRUE(model.IsGameOver());
}

/// The whole play screen, for what no touch can bring about at will, such as a heart.
class Game1ScreenTest : public EngineTest {
 protected:
  // The saved game has a full board but no lives, which brings up the continue dialog as soon as
  // the screen opens.
  Game1ScreenTest() {
    store::SetInt("LocalData_GameId", 1);
    store::SetInt(Game1DataLoader::kGuideKey, 1);
    store::SetString("LocalData_OldGame", Text(Quiet()));
    store::SetString("LocalData_OldLife", "");
    BuildAddMerge(scene());
    Step(2);
  }
  Game1DataLoader& Model() { return *Game1DataLoader::GetInstance(); }
  Game1Manager& View() { return *Model().node().Get<Game1Manager>(); }
};

TEST_F(Game1ScreenTest, WithTheQueueSpentTheContinueDialogWaitsForAPendingHeart) {
  Game1DataLoader& model = Model();
  // The opening check found no life: the continue dialog is up. Take it away and let a heart be pending.
  ASSERT_TRUE(DialogManager::GetInstance()->IsShow());
  DialogManager::GetInstance()->CloseAll();
  // Clears the count left by the opening dialog, so the 1 at the end can only come from the second
  // one.
  model.SetFinishCount(0);
  const Board before = model.Map();
  model.SetHeartIndex(12);
  model.AutoDelete();
  RunFor(0.6s);
  // Halfway through, the heart is still on its way. A dialog here would offer to continue while
  // the board is about to change.
  EXPECT_FALSE(DialogManager::GetInstance()->IsShow());
  EXPECT_EQ(model.HeartIndex(), 12);
  RunFor(1.5s);
  EXPECT_EQ(model.HeartIndex(), -1);
  int grown = -1;
  for (int cell = 0; cell < Game1DataLoader::kCells; ++cell)
    if (model.GetNumber(cell) != before[cell]) grown = cell;
  ASSERT_GE(grown, 0);
  // The tile on screen must show the grown number too, not just the model.
  EXPECT_EQ(View().BlockAt(grown)->Number(), before[grown] + 1);
  EXPECT_TRUE(DialogManager::GetInstance()->IsShow());
  EXPECT_EQ(model.FinishCount(), 1);
}

TEST(Game1Screen, AMergingGroupStepsTowardsItsTargetFarthestFirst) {
  // An L of five: up the left column from the bottom corner, then along row 2 to the target, cell 12.
  const auto paths = Game1Manager::FindPath({12, 11, 10, 5, 0}, 12);
  ASSERT_EQ(paths.size(), 4u);
  std::vector<std::pair<int, std::size_t>> order;
  for (const auto& entry : paths) order.emplace_back(entry.index, entry.paths.size());
  EXPECT_THAT(order, ElementsAre(std::pair<int, std::size_t>(0, 5), std::pair<int, std::size_t>(5, 4),
                                 std::pair<int, std::size_t>(10, 3), std::pair<int, std::size_t>(11, 2)));
  // Each path runs on the group's own cells, from its start to the target, a step at a time.
  for (const auto& entry : paths) {
    // In a path point, y is the row and x the column, the order GetIndex takes them in.
    EXPECT_EQ(Game1DataLoader::GetIndex(entry.paths.front().y, entry.paths.front().x), entry.index);
    EXPECT_EQ(Game1DataLoader::GetIndex(entry.paths.back().y, entry.paths.back().x), 12);
  }
  EXPECT_EQ(Game1DataLoader::GetIndex(paths[0].paths[1].y, paths[0].paths[1].x), 5);
  EXPECT_EQ(Game1DataLoader::GetIndex(paths[0].paths[3].y, paths[0].paths[3].x), 11);
}

TEST(Game1Screen, ScoresAreGroupedByThousands) {
  for (const auto& [score, text] : std::vector<std::pair<int, std::string>>{
           {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234, "1,234"}, {1234567, "1,234,567"}})
    EXPECT_EQ(Game1Manager::FormatScore(score), text);
}

TEST_F(Game1ModelTest, TheFirstShareGivesFiveGemsOnce) {
  const int gems = GM::GetInstance().Diamond();
  G1UIManager::CommonClass::OnClickShare();
  // The second click comes after the first share has been used up and adds nothing.
  G1UIManager::CommonClass::OnClickShare();
  EXPECT_EQ(GM::GetInstance().Diamond(), gems + 5);
}

TEST(Game1Tiles, ColoursFramesAndSignsFollowTheNumber) {
  struct Case {
    int number, colour, frame;
  };
  // Colours repeat after twenty: 20 gives 0, 21 gives 1 and 25 gives 5, while -1 is expected to
  // give 9. A frame of -1 means none, which includes 5. From 10 on, multiples of five have one:
  // 10, 15 and 20 take 0, 1 and 2, and 25 and 40 share 3, as does 0.
  for (const Case& c : std::vector<Case>{{1, 1, -1},
                                         {5, 5, -1},
                                         {10, 10, 0},
                                         {15, 15, 1},
                                         {19, 19, -1},
                                         {20, 0, 2},
                                         {21, 1, -1},
                                         {25, 5, 3},
                                         {40, 0, 3},
                                         {-1, 9, -1},
                                         {0, 0, 3}}) {
    EXPECT_EQ(G1Block::ColorIndex(c.number), c.colour) << c.number;
    EXPECT_EQ(G1Block::FramePicture(c.number), c.frame) << c.number;
  }
  // The colour is the value plus 2, so -2 to 2 map to 0 to 4. A plus sign is for values above 0,
  // which is why 0 reads "-0".
  for (const auto& [value, text, colour] : std::vector<std::tuple<int, std::string, int>>{
           {1, "+1", 3}, {2, "+2", 4}, {-1, "-1", 1}, {-2, "-2", 0}, {0, "-0", 2}}) {
    EXPECT_EQ(G1BlockEvent::SymbolText(value), text);
    EXPECT_EQ(G1BlockEvent::ColorIndex(value), colour);
  }
}

}  // namespace
}  // namespace kk::puzzle_pack
