/*
 * Tests a board of seven rows by five columns on which number shots are stacked and merged, along
 * with the slide paths and labels of its blocks. A turn runs in steps: AddBock puts the current
 * shot into a column, Delete merges the group around it or ends the turn, Down closes the gaps and
 * AutoDelete merges what then touches. The model reports through handlers, so a test subscribes
 * before the call that fires them. It also writes to the store, GM and the record data, which
 * outlive a model, so cases that loop must clear these between rounds.
 */
#include <algorithm>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/storage/store.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/game02/block.h"
#include "puzzle_pack/game02/board_model.h"
#include "puzzle_pack/game02/play_screen.h"
#include "puzzle_pack/number_board_test.h"
#include "support/engine_test.h"

namespace kk::puzzle_pack {
namespace {

using testing::ElementsAre;

using Board = std::array<int, G2BoardGenerator::kCells>;

// Joins the values with commas and puts none before the first, so {8, 2} gives "8,2". This is the
// form in which the board is kept under LocalData_OldGame, so a test can compare or plant a save
// with it.
std::string Text(const int* values, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "," : "") + std::to_string(values[i]);
  return text;
}

class Game2ModelTest : public NumberBoardTest<G2BoardGenerator> {
 protected:
  Game2ModelTest() : NumberBoardTest("G002") {}

  /// A board opened past its guide, with cells set by (index, value).
  G2BoardGenerator& Played(std::initializer_list<std::pair<int, int>> cells, int shot = 2) {
    // The key is set before the model opens, because a model that opens without it starts in the
    // guide, where the shots are all 2.
    store::SetInt(G2BoardGenerator::kGuideKey, 1);
    G2BoardGenerator& model = Open();
    model.InitMap();
    for (const auto& [index, value] : cells) model.setNumber(index, value);
    // The launcher is kept as five fields and the shot is the third, so a shot of 8 reads
    // "0,0,8,0,0". It is loaded last, over whatever shot the model drew on opening.
    model.LoadLocalLife("0,0," + std::to_string(shot) + ",0,0");
    return model;
  }
  /// Forgets the board and everything stored.
  void Fresh() {
    // The old page goes at once, so that the next Open does not add a second one of the same name.
    // The records are started again only after the store is empty and GM is gone, or the totals of
    // one case would run into the next.
    if (const Ref<Node> old = scene().Find("G002")) old->DestroyNow();
    store::DeleteAll();
    EndRecords();
    GM::OnDestroy();
    StartRecords();
  }
  static int Index(int row, int col) { return G2BoardGenerator::GetIndex(row, col); }
};

TEST_F(Game2ModelTest, ANewBoardIsEmptyAndItsGuideShotsAllCarryTwoToTheTopRow) {
  G2BoardGenerator& model = Open();
  EXPECT_FALSE(model.IsFinishGuide());
  EXPECT_EQ(model.Map(), Board{});
  EXPECT_THAT(model.BloodList(), ElementsAre(0, 0, 2, 0, 0));
  EXPECT_EQ(store::GetInt("LocalData_GameId"), 2);
  EXPECT_EQ(store::GetString("LocalData_OldLife"), "0,0,2,0,0");
  EXPECT_EQ(GM::GetInstance().GetSavedPos(), std::make_pair(0.f, 0.f));
  for (int col = 0; col < 5; ++col) {
    // Row 6 is the top row and a shot hangs from it, so the first shot into an empty column lands
    // there and later ones land at 5, 4 and so on down to 0.
    EXPECT_EQ(model.AddBock(col), 6);
    EXPECT_EQ(model.GetNumber(6, col), 2);
    model.AddLife();
    EXPECT_EQ(model.GetBlood(), 2);
  }
  // A full column takes nothing.
  for (int row = 5; row >= 0; --row) EXPECT_EQ(model.AddBock(0), row);
  const Board full = model.Map();
  EXPECT_EQ(model.AddBock(0), -1);
  // Columns run from 0 to 4. One outside that range is refused with -1, just as a full one is, and
  // the board stays unchanged.
  EXPECT_EQ(model.AddBock(5), -1);
  EXPECT_EQ(model.Map(), full);
}

TEST_F(Game2ModelTest, PastTheGuideTheLauncherDrawsFromItsTableOfPowersOfTwo) {
  store::SetInt(G2BoardGenerator::kGuideKey, 1);
  G2BoardGenerator& model = Open();
  ASSERT_GT(Configs::TLifes2.size(), 0);
  for (const TLife& row : Configs::TLifes2.rows()) {
    EXPECT_GE(row.Number, 2);
    // Taking away 1 flips the lowest set bit and those below it, so only a power of two leaves
    // nothing: 8 & 7 is 0, but 6 & 5 is 4. The check for at least 2 is needed as well, since 0 and
    // 1 would pass this one.
    EXPECT_EQ(row.Number & (row.Number - 1), 0) << row.Number;
  }
  for (int draw = 0; draw < 200; ++draw) {
    const int number = model.GetNewBloodNumber();
    EXPECT_TRUE(
        std::ranges::any_of(Configs::TLifes2.rows(), [&](const TLife& r) { return r.Number == number; }));
  }
  // An empty table draws 1.
  Configs::TLifes2.Clear();
  EXPECT_EQ(model.GetNewBloodNumber(), 1);
}

// The landing cell doubles size / 2 times, rounded up: three 8s double twice to 32, five 2s three
// times to 16. Every other cell scores ten times the exponent of its value: three 8s give 2 * 30 =
// 60, four 16s give 3 * 40 = 120.
TEST_F(Game2ModelTest, AGroupDoublesTheLandingCellOncePerTwoCellsAndScoresTheOthers) {
  struct Case {
    int size, value, product, score;
  };
  // The landing cell is (5, 2) under a row-6 stack; the others lie along row 6 and beside it.
  for (const Case c : {Case{2, 2, 4, 10}, Case{3, 8, 32, 60}, Case{4, 16, 64, 120}, Case{5, 2, 16, 40}}) {
    SCOPED_TRACE(c.size);
    Fresh();
    const int others[] = {Index(6, 2), Index(6, 1), Index(6, 3), Index(6, 0)};
    G2BoardGenerator& model = Played({});
    for (int i = 0; i < c.size - 1; ++i) model.setNumber(others[i], c.value);
    model.LoadLocalLife("0,0," + std::to_string(c.value) + ",0,0");
    std::vector<int> group;
    int landing = -1;
    model.DoDeleteHandle.Add(model, [&](const std::vector<int>& cells, int at) {
      group = cells;
      landing = at;
    });
    const int row = model.AddBock(2);
    ASSERT_EQ(row, 5);
    // AddBock only places the shot; the merge happens here, in the group that holds the given
    // cell.
    model.Delete(Index(5, 2));
    EXPECT_EQ(landing, Index(5, 2));
    // The group counts the landing cell and lists it first, while the records of merged cells
    // below count only the size - 1 cells that were emptied.
    ASSERT_EQ(static_cast<int>(group.size()), c.size);
    EXPECT_EQ(group.front(), Index(5, 2));
    EXPECT_EQ(model.GetNumber(5, 2), c.product);
    for (int i = 0; i < c.size - 1; ++i) EXPECT_EQ(model.GetNumber(others[i]), 0);
    EXPECT_EQ(model.Score(), c.score);
    EXPECT_TRUE(model.IsPlaying());
    // What a merge feeds: the best score, experience, cells merged, and the highest number.
    EXPECT_EQ(GM::GetInstance().GetScoreRecord(2), c.score);
    EXPECT_EQ(GM::GetInstance().GetScore(2), c.score);
    EXPECT_EQ(AchiveData::GetInstance().Get(5)->value, c.score);
    EXPECT_EQ(AchiveData::GetInstance().Get(2)->value, c.size - 1);
    EXPECT_EQ(TaskData::GetInstance().Get(100101)->value, c.size - 1);
    EXPECT_EQ(TaskData::GetInstance().Get(100104)->value, c.product);
    EXPECT_EQ(AchiveData::GetInstance().Get(6)->value, c.product);
    EXPECT_EQ(store::GetString("LocalData_OldGame"), Text(model.Map().data(), G2BoardGenerator::kCells));
  }
}

// The 2 lands under a 4, so no group forms: DoNullDelete fires and play stops. Then 64 and 64 make
// 128, which is announced; a second 128 only equals the highest number and stays silent.
TEST_F(Game2ModelTest, AShotThatTouchesNoEqualNumberEndsTheTurnAndANewHighAbove64IsAnnounced) {
  G2BoardGenerator& model = Played({{Index(6, 0), 4}}, 2);
  int nulls = 0;
  std::vector<int> announced;
  model.DoNullDelete.Add(model, [&] { ++nulls; });
  model.DoCompMaxNumber.Add(model, [&](int number) { announced.push_back(number); });
  model.AddBock(0);
  model.Delete(Index(5, 0));
  EXPECT_EQ(nulls, 1);
  EXPECT_FALSE(model.IsPlaying());

  model.setNumber(Index(6, 1), 64);
  model.LoadLocalLife("0,0,64,0,0");
  model.AddBock(1);
  model.Delete(Index(5, 1));
  EXPECT_THAT(announced, ElementsAre(128));
  // Not the highest any more: no banner.
  model.setNumber(Index(6, 3), 64);
  model.LoadLocalLife("0,0,64,0,0");
  model.AddBock(3);
  model.Delete(Index(5, 3));
  EXPECT_THAT(announced, ElementsAre(128));
}

TEST_F(Game2ModelTest, CompactionHangsEachColumnFromTheTopAndTheChainTakesTheHighestIndexFirst) {
  G2BoardGenerator& model = Played({{Index(6, 0), 2}, {Index(4, 0), 4}, {Index(1, 0), 8}, {Index(6, 4), 16}});
  std::vector<sDropData> moves;
  model.DoDropHandle.Add(model, [&](const std::vector<sDropData>& m, const std::vector<int>& spare) {
    moves = m;
    EXPECT_TRUE(spare.empty());
  });
  model.Down();
  // The 2 and the 16 already hang in row 6 and give no move. In column 0 the upper block goes
  // first: the 4 moves from row 4 to row 5, which frees row 4 for the 8 from row 1.
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].srcIdx, Index(4, 0));
  EXPECT_EQ(moves[0].dstIdx, Index(5, 0));
  EXPECT_EQ(moves[1].srcIdx, Index(1, 0));
  EXPECT_EQ(moves[1].dstIdx, Index(4, 0));
  EXPECT_EQ(model.GetNumber(5, 0), 4);
  EXPECT_EQ(model.GetNumber(4, 0), 8);
  EXPECT_EQ(model.GetNumber(1, 0), 0);

  // Two pairs: the one at the top right merges first, into its highest cell.
  model.setNumber(Index(6, 3), 16);
  model.setNumber(Index(5, 1), 8);
  model.setNumber(Index(4, 1), 8);
  int landing = -1;
  model.DoDeleteHandle.Add(model, [&](const std::vector<int>&, int at) { landing = at; });
  // One call merges one group. The search starts from the highest index, so (6, 4), index 34, wins
  // over the 8s further down and is also the cell that keeps the sum.
  model.AutoDelete();
  EXPECT_EQ(landing, Index(6, 4));
  EXPECT_EQ(model.GetNumber(6, 4), 32);
  EXPECT_EQ(model.GetNumber(6, 3), 0);
}

TEST_F(Game2ModelTest, ACoinLiesWhereAShotWouldLandAndNeverTwice) {
  // Column 0 full but for its bottom cell; the other columns full.
  G2BoardGenerator& model = Played({});
  // The values cycle through 4, 8 and 2 by index, so no two neighbours in these rows are equal.
  // Index 0 is left empty and is the one cell where a shot can still land.
  for (int index = 5; index < G2BoardGenerator::kCells; ++index) model.setNumber(index, 2 << (index % 3));
  for (int col = 1; col < 5; ++col) model.setNumber(0, col, 2);
  int placed = 0;
  model.OnRandomCoinHandle = [&] { ++placed; };
  for (int draw = 0; draw < 200; ++draw) model.RandomCoinPosition();
  // The handler fires for the first placement only; the draws that follow leave a coin that
  // already lies on the board where it is.
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(model.CoinIndex(), 0);
}

TEST_F(Game2ModelTest, PropsEmptyTheCellThreeRowsUpOrEveryCellOfItsNumber) {
  G2BoardGenerator& model = Played({});
  for (int index = 0; index < G2BoardGenerator::kCells; ++index) model.setNumber(index, index % 2 ? 4 : 2);
  EXPECT_THAT(model.Use(Index(3, 3), 1), ElementsAre(Index(3, 3)));
  // Kind 2 empties whole rows from the given one upward. From row 5 only rows 5 and 6 remain
  // before the edge, so ten cells come back and row 4 keeps its numbers.
  EXPECT_EQ(model.Use(Index(5, 1), 2).size(), 10u);
  for (int col = 0; col < 5; ++col) EXPECT_EQ(model.GetNumber(5, col) + model.GetNumber(6, col), 0);
  EXPECT_EQ(model.GetNumber(4, 0), 2);
  const std::vector<int> fours = model.Use(Index(0, 1), 3);
  // The chosen cell is (0, 1), yet the list starts with (1, 0): the cells are gathered column by
  // column, and index 5 is the first 4 in column 0.
  EXPECT_EQ(fours.front(), Index(1, 0));
  for (const int cell : fours) EXPECT_EQ(model.GetNumber(cell), 0);
  // Cells emptied by a prop earn no points, but the board is still saved after each use.
  EXPECT_EQ(model.Score(), 0);
  EXPECT_EQ(store::GetString("LocalData_OldGame"), Text(model.Map().data(), G2BoardGenerator::kCells));
}

TEST_F(Game2ModelTest, OnlyItsOwnSavedBoardIsResumedElseANewEmptyOne) {
  Board own{};
  own[Index(6, 2)] = 8;
  own[Index(5, 2)] = 2;
  const std::string ownText = Text(own.data(), G2BoardGenerator::kCells);
  // The two numbers lie at indices 27 and 32, so the first 25 cells are all 0. This text differs
  // from a board of this game by its length alone.
  const std::string game1 = Text(own.data(), 25);
  struct Case {
    const char* what;
    int gameId;
    std::string map, life;
    bool resumed;
  };
  // A save is resumed only if the game id is 2, the board has all its cells as numbers and the
  // launcher holds a shot. Each later row breaks at least one of these. The broken text swaps the
  // leading "0,0" for "8,x", which keeps the number of fields but makes the second unreadable.
  const Case cases[] = {
      {"its own", 2, ownText, "0,0,8,0,0", true},
      {"after colour connect", 3, "", "", false},
      {"after game 1", 1, game1, "1,2,-1,3,1", false},
      {"game 1's board under its id", 2, game1, "0,0,4,0,0", false},
      {"its board under game 1's id", 1, ownText, "0,0,4,0,0", false},
      {"a broken text", 2, "8,x" + ownText.substr(3), "0,0,4,0,0", false},
      {"no shot in the launcher", 2, ownText, "0,0,0,0,0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    store::SetInt(G2BoardGenerator::kGuideKey, 1);
    store::SetInt("LocalData_GameId", c.gameId);
    store::SetString("LocalData_OldGame", c.map);
    store::SetString("LocalData_OldLife", c.life);
    store::SetString("LocalData_OldScore", "0,120,0");
    // Init comes after the saves are written and before the model opens, so that the stored scores
    // are in place when the model asks for its own. The second field, 120, belongs to game 2.
    GM::GetInstance().Init();
    G2BoardGenerator& model = Open();
    EXPECT_EQ(model.Resumed(), c.resumed);
    EXPECT_EQ(store::GetInt("LocalData_GameId"), 2);
    if (c.resumed) {
      EXPECT_EQ(model.Map(), own);
      EXPECT_EQ(model.GetBlood(), 8);
      EXPECT_EQ(model.Score(), 120);
    } else {
      EXPECT_EQ(model.Map(), Board{});
      EXPECT_GT(model.GetBlood(), 0);
      EXPECT_EQ(model.Score(), 0);
      // A refused save is overwritten at once with the empty board, so it cannot come back at the
      // next start.
      EXPECT_EQ(store::GetString("LocalData_OldGame"), Text(Board{}.data(), G2BoardGenerator::kCells));
    }
  }
}

TEST_F(Game2ModelTest, ANewGameClearsTheBoardFlagsScoreAndCoinAndTellsTheView) {
  G2BoardGenerator& model = Played({{Index(6, 0), 4}});
  model.AddScore(5);
  model.SetCoinIndex(3);
  model.SetStart(true);
  model.SetGameOver(true);
  int refreshed = 0;
  model.DoRefreshHandle.Add(model, [&] { ++refreshed; });
  model.StartNewGame();
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(model.Map(), Board{});
  EXPECT_EQ(model.Score(), 0);
  // AddScore counts in tens, so the 5 above made 50. The best score keeps it, while the current
  // score goes back to 0.
  EXPECT_EQ(model.MaxScore(), 50);
  EXPECT_EQ(model.CoinIndex(), -1);
  EXPECT_FALSE(model.IsStart() || model.IsGameOver() || model.IsPuase());
  EXPECT_EQ(GM::GetInstance().GetScore(2), 0);
}

TEST(Game2PathTest, EveryOtherCellOfAGroupSlidesOneCellTowardTheLandingCellTheFarthestFirst) {
  // An L: the landing cell (6, 2), then (6, 1), (6, 0) and (5, 0) below the end of the row.
  const auto at = [](int row, int col) { return G2BoardGenerator::GetIndex(row, col); };
  const auto paths = Game2Manager::FindPath({at(6, 2), at(6, 1), at(6, 0), at(5, 0)}, at(6, 2));
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths[0].index, at(5, 0));
  // A path holds both its ends: (5, 0), (6, 0), (6, 1), (6, 2) makes four points for three steps.
  // In each point x is the column and y the row.
  EXPECT_EQ(paths[0].paths.size(), 4u);
  EXPECT_EQ(paths[1].index, at(6, 0));
  EXPECT_EQ(paths[2].index, at(6, 1));
  for (const auto& path : paths) {
    EXPECT_EQ(G2BoardGenerator::GetIndex(path.paths.front().y, path.paths.front().x), path.index);
    EXPECT_EQ(G2BoardGenerator::GetIndex(path.paths.back().y, path.paths.back().x), at(6, 2));
    for (std::size_t i = 1; i < path.paths.size(); ++i)
      EXPECT_EQ(
          std::abs(path.paths[i].x - path.paths[i - 1].x) + std::abs(path.paths[i].y - path.paths[i - 1].y),
          1);
  }
}

// The colour is the exponent of the largest power of two within the number, and at least 1: 3
// counts as 2 and gives 1, 1024 gives 10, and an empty 0 also gives 1. The score text is ten times
// the exponent, so 64 shows +60.
TEST(Game2BlockTest, ColourIndexFollowsThePowerOfTwoAndFontSizeTheDigits) {
  struct Case {
    int number, colour;
  };
  for (const Case c : {Case{0, 1}, Case{2, 1}, Case{3, 1}, Case{4, 2}, Case{8, 3}, Case{1024, 10}})
    EXPECT_EQ(G2Block::ColorIndex(c.number), c.colour) << c.number;
  EXPECT_EQ(G2Block::ScoreText(2), "+10");
  EXPECT_EQ(G2Block::ScoreText(64), "+60");
  EXPECT_EQ(G2FontSizes().size(), 10u);
  EXPECT_TRUE(std::ranges::is_sorted(G2FontSizes(), std::greater<>()));
}

}  // namespace
}  // namespace kk::puzzle_pack
