/*
 * GoogleTest cases that pin down the block puzzle's rules, from line scoring, bomb timing and
 * shape fitting up to whole moves, game endings and rescues. The lower-level cases drive a Board,
 * Tray, Index or BoardLayout directly, while the others go through a Game whose board and tray are
 * set by hand first. A move runs in stages: the drop fills cells, a check on those cells clears
 * lines and scores, and separate calls then look for remaining moves and count the bombs down. The
 * order of these calls matters, since a fit check sees whatever clears or new bombs came before
 * it. Fixed seeds make the random draws repeatable.
 */
#include "puzzles/blocks/rules.h"
#include "puzzles/blocks/extentions.h"
#include "puzzles/blocks/layout.h"

#include <gtest/gtest.h>

#include <map>

namespace kk::blocks {
namespace {

// Fills every cell but those listed, with the one-cell shape.
void FillAllBut(Board& board, std::vector<Cell> holes) {
  // Listed cells are skipped, not emptied, so they keep whatever they held. SetId clears no lines,
  // which is how a test can stand full rows and columns on the board.
  for (int row = 0; row < board.rows(); ++row) {
    for (int column = 0; column < board.columns(); ++column) {
      if (std::ranges::find(holes, Cell{row, column}) == holes.end()) board.SetId(row, column, 1);
    }
  }
}

void Offer(Game& game, std::vector<int> ids) {
  // Every slot is overwritten: missing ids become -1, the empty slot, and ids past kSlots are
  // ignored.
  for (int slot = 0; slot < Tray::kSlots; ++slot)
    game.tray().Put(slot, slot < int(ids.size()) ? ids[slot] : -1);
}

TEST(BlocksRules, LinesScoreByHowManyClearTogether) {
  struct Case {
    int lines, cells, points;
  };
  // Points are a line award plus 10 per placed cell: 2 lines with 4 cells give 300 + 40 = 340. The
  // awards run 0, 100, 300, 600, 1000, and the last two cases come to 300 a line.
  for (const Case& c :
       {Case{0, 4, 0}, {1, 4, 140}, {2, 4, 340}, {3, 1, 610}, {4, 2, 1020}, {5, 0, 1500}, {6, 0, 1800}}) {
    EXPECT_EQ(LineScore(c.lines, c.cells), c.points) << c.lines << " lines";
  }
}

TEST(BlocksRules, BombsComeFasterAsTheGameGoesOn) {
  std::vector<int> due;
  for (int move = 0; move <= 56; ++move) {
    if (BombDue(move)) due.push_back(move);
  }
  // The gap shrinks from 5 moves to 4 after move 10, to 3 after 30 and to 2 after 48. Move 0 is
  // not due, so a fresh game gets no bomb.
  EXPECT_EQ(due, (std::vector{5, 10, 14, 18, 22, 26, 30, 33, 36, 39, 42, 45, 48, 50, 52, 54, 56}));
}

TEST(BlocksRules, AShapeFitsOnlyOnEmptyCellsInsideTheBoard) {
  Board board;
  const Shape& ell = *FindShape(false, 16);  // #.. / #.. / ###, anchored at its top.
  EXPECT_TRUE(board.Footprint(ell, 0, 0));
  // The shape is three rows tall, so from row 8 it would need rows 8, 9 and 10, and the last row
  // is 9.
  EXPECT_FALSE(board.Footprint(ell, 8, 0)) << "its foot would hang below the board";
  EXPECT_FALSE(board.Footprint(ell, 0, 8)) << "its foot would hang off the right";
  board.SetBomb(2, 2, 9);
  EXPECT_FALSE(board.Footprint(ell, 0, 0)) << "a bomb fills its cell";
  EXPECT_EQ(*board.Footprint(ell, 5, 5), (std::vector<Cell>{{5, 5}, {6, 5}, {7, 5}, {7, 6}, {7, 7}}));
}

TEST(BlocksRules, ARowAndAColumnClearTogetherAndDefuseTheirBombs) {
  Board board;
  for (int i = 0; i < 10; ++i) {
    if (i != 4) board.SetId(4, i, 2);
    if (i != 4) board.SetId(i, 4, 3);
  }
  board.SetBomb(4, 0, 3);
  // Emptying the id leaves the bomb in place, so the bomb alone has to count as filling (4, 0) for
  // row 4 to complete.
  board.SetId(4, 0, Board::kEmpty);
  board.SetId(7, 7, 5);
  const Shape& dot = *FindShape(false, 1);
  const Lines lines = board.Place(dot, *board.Footprint(dot, 4, 4));
  EXPECT_EQ(lines.rows, std::vector{4});
  EXPECT_EQ(lines.columns, std::vector{4});
  board.Clear(lines);
  EXPECT_FALSE(board.Filled(4, 0));
  EXPECT_EQ(board.Bomb(4, 0), 0);
  EXPECT_FALSE(board.Filled(0, 4));
  EXPECT_TRUE(board.Filled(7, 7));
}

TEST(BlocksGameRules, ADropFillsAtOnceAndItsCheckClearsOnlyTheLinesStillFull) {
  Game game(GameMode::CLASSIC, 1);
  FillAllBut(game.board(), {{0, 9}, {1, 9}, {5, 5}, {9, 9}});
  // Without these gaps in column 8, rows such as 2 and 3 would already be full. The hole at (9, 9)
  // likewise keeps column 9 from completing.
  for (int row = 2; row < 10; ++row) game.board().SetId(row, 8, Board::kEmpty);
  Offer(game, {3, 1, 1});  // An upright two.
  const auto placed = game.PlaceShape(0, 0, 9);
  ASSERT_TRUE(placed);
  EXPECT_EQ(*placed, (std::vector<Cell>{{0, 9}, {1, 9}}));
  EXPECT_TRUE(game.board().Filled(0, 9));
  EXPECT_EQ(game.moves(), 1);
  EXPECT_EQ(game.score(), 0) << "the points come with the check";
  EXPECT_EQ(game.tray().slots(), (std::vector{1, 1, -1})) << "the others move up, nothing new yet";
  EXPECT_FALSE(game.board().GetEntireRow(2)) << "an empty cell breaks a row";
  ASSERT_TRUE(game.board().GetEntireRow(0));
  EXPECT_EQ(game.board().GetEntireRow(0)->back(), (Cell{0, 9}));

  // Before the check, row 1 loses a cell: only row 0 goes.
  game.board().SetId(1, 0, Board::kEmpty);
  // The check looks only at lines through the cells passed in. Columns such as 1 are full at this
  // point too, yet none is reported because the drop did not touch them.
  const Drop drop = game.CheckBoardStatus(*placed);
  EXPECT_EQ(drop.cleared.rows, std::vector{0});
  EXPECT_TRUE(drop.cleared.columns.empty());
  EXPECT_EQ(drop.points, 100 + 20);
  EXPECT_FALSE(game.board().Filled(0, 3));
  EXPECT_TRUE(game.board().Filled(1, 9));

  // A drop that completes nothing scores 10 a cell.
  const auto dot = game.PlaceShape(0, 5, 5);
  ASSERT_TRUE(dot);
  EXPECT_EQ(game.CheckBoardStatus(*dot).points, 10);
  EXPECT_FALSE(game.PlaceShape(0, 5, 5)) << "a filled cell takes nothing";
}

TEST(BlocksRules, AnIndexAddsSubtractsAndSaysItself) {
  const Index a(3, -4);
  EXPECT_EQ(a + Index(1, 1), Index(4, -3));
  EXPECT_EQ(a - a, Index::zero());
  EXPECT_EQ(a.ToString(), "Index = (3, -4)");
  // 70000 - 65536 = 4464.
  EXPECT_EQ(Index(70000, 1).X(), 4464) << "cut to 16 bits";
  // The hash is a plain sum, so (3, -4) and (-4, 3) collide. Equality has to tell them apart, as
  // the last check here confirms.
  EXPECT_EQ(std::hash<Index>()(a), std::hash<std::int16_t>()(3) + std::hash<std::int16_t>()(-4));
  EXPECT_NE(a, Index(-4, 3));
}

TEST(BlocksRules, TheTrayKeepsItsOrderAndRefillsByTheMode) {
  Tray classic(false, false, 1);
  classic.Fill();
  const auto first = classic.slots();
  classic.Take(0);
  classic.Reorder();
  EXPECT_EQ(classic.slots(), (std::vector{first[1], first[2], -1}));
  EXPECT_TRUE(classic.Fill().empty()) << "classic waits until every shape is used";
  // Reorder moved the two remaining shapes to slots 0 and 1, so taking these empties the tray.
  classic.Take(0);
  classic.Take(1);
  EXPECT_EQ(classic.Fill().size(), 3u);

  Tray blast(false, true, 1);
  blast.Fill();
  blast.Take(1);
  blast.Reorder();
  // Fill returns the slots it filled, not shape ids. Reorder has pushed the gap from slot 1 to
  // slot 2.
  EXPECT_EQ(blast.Fill(), std::vector{2});
}

TEST(BlocksRules, EachBagDrawsEveryShapeByItsWeight) {
  for (const int multiplier : {1, 2}) {
    Tray tray(true, true, 7);
    tray.shapeBlockPoolCount = multiplier;
    int bag = 0;
    for (const Shape& shape : Catalogue(true)) bag += multiplier * shape.weight;
    std::map<int, int> drawn;
    for (int i = 0; i < bag; i += Tray::kSlots) {
      tray.Fill();
      for (int slot = 0; slot < Tray::kSlots; ++slot) {
        // Draws come in threes, so the last round may run past the end of the bag. Those extra
        // draws belong to the next bag and would spoil the counts.
        if (i + slot < bag) ++drawn[tray.slots()[slot]];
        tray.Take(slot);
      }
    }
    for (const Shape& shape : Catalogue(true))
      EXPECT_EQ(drawn[shape.id], multiplier * shape.weight) << "shape " << shape.id;
  }
}

TEST(BlocksRules, AShapesCellsAreReadFromItsPicturesNames) {
  // A name needs exactly three parts split by dashes. The last two are row and column, and a row
  // that is not a number reads as 0.
  const struct {
    const char* name;
    std::optional<Cell> cell;
  } names[] = {
      {"Block-0-2", Cell{0, 2}}, {"Block-3-7", Cell{3, 7}}, {"Piece-x-4", Cell{0, 4}},
      {"Block-1", std::nullopt}, {"Shadow", std::nullopt},  {"Block-1-2-3", std::nullopt},
  };
  for (const auto& entry : names) EXPECT_EQ(ReadShapeBlockName(entry.name), entry.cell) << entry.name;
}

TEST(BlocksRules, TheBoardsCellsStartFromWholePixels) {
  BoardLayout board{.blockWidth = 80, .blockHeight = 80};
  board.GenerateBoard();
  // Cells sit 85 apart, the 80 block plus a gap of 5, so ten columns span 9 * 85 = 765 between the
  // first and last centres. Halving in integers drops the .5, which leaves the far corner at 383
  // rather than 382.
  EXPECT_EQ(board.startPosx, -382) << "-765 / 2, truncated";
  EXPECT_EQ(board.startPosy, 382);
  EXPECT_EQ(board.CellAt(9, 9), Vec2(383, -383));
  BoardLayout odd{.TotalRows = 3, .TotalColumns = 4, .blockWidth = 80, .blockHeight = 80};
  odd.GenerateBoard();
  // Four columns give 3 * 85 / 2 = 127 and three rows give 2 * 85 / 2 = 85, with y growing
  // upwards.
  EXPECT_EQ(odd.CellAt(0, 0), Vec2(-127, 85));
}

TEST(BlocksGameRules, TheFitCheckSeesTheBoardAfterItsClears) {
  // Only a cleared row leaves room for the big square.
  Game game(GameMode::CLASSIC, 1);
  std::vector<Cell> holes{{9, 9}};
  FillAllBut(game.board(), holes);
  Offer(game, {1, 8, 8});
  const auto drop = game.Place(0, 9, 9);
  ASSERT_TRUE(drop);
  // Row 9 and column 9 meet at the dropped cell, giving 300 + 10 points. The other lines were full
  // beforehand and stay.
  EXPECT_EQ(drop->cleared.count(), 2);
  EXPECT_EQ(drop->points, 310);
  EXPECT_FALSE(game.over());
  EXPECT_TRUE(game.board().FitsAnywhere(*FindShape(false, 8)));
}

TEST(BlocksGameRules, TheGameEndsWhenNoOfferedShapeFits) {
  Game game(GameMode::CLASSIC, 1);
  FillAllBut(game.board(), {{0, 0}, {0, 1}, {5, 5}});
  Offer(game, {1, 10, 10});
  // This drop also fills the last gap in column 0, which clears. Column 0, (0, 1) and (5, 5) are
  // then empty, and shape 10 fits nowhere among them.
  ASSERT_TRUE(game.Place(0, 0, 0));
  EXPECT_FALSE(game.over()) << "the check comes a moment after the drop";
  EXPECT_FALSE(game.CheckMoves());
  EXPECT_TRUE(game.over());
  EXPECT_EQ(game.reason(), GameOverReason::OUT_OF_MOVES);
  EXPECT_FALSE(game.Place(1, 0, 1)) << "nothing is placed after the end";
  EXPECT_FALSE(Board().CanExistingBlocksPlaced({})) << "with no shape offered, none fits";
}

TEST(BlocksGameRules, ABombThatTakesTheLastPlaceEndsTheGame) {
  Game game(GameMode::BLAST, 1);
  FillAllBut(game.board(), {{0, 3}, {0, 4}});
  Offer(game, {2, 2, 2});  // Dominoes, which fit only in that gap.
  // Restore sets the score and then the move count. Five moves make a bomb due on the next update.
  game.Restore(0, 5);
  ASSERT_TRUE(game.CheckMoves());
  // Row 0 is the only row with two empty cells, so the bomb must take half of the gap. UpdateBombs
  // looks for moves again after placing it, which ends the game.
  const auto bomb = game.UpdateBombs();
  ASSERT_TRUE(bomb);
  EXPECT_EQ(bomb->row, 0);
  EXPECT_TRUE(game.over());
  EXPECT_EQ(game.reason(), GameOverReason::OUT_OF_MOVES);
}

TEST(BlocksGameRules, TwoCausesEndAGameOnce) {
  Game game(GameMode::CHALLENGE, 1);
  game.board().SetBomb(2, 2, 1);
  game.board().SetBomb(6, 6, 1);
  game.tray().Fill();
  // Both bombs reach zero in this one update. The first cause is kept, and later calls to End
  // return false without changing it.
  game.UpdateBombs();
  EXPECT_EQ(game.reason(), GameOverReason::BOMB_COUNTER_ZERO);
  EXPECT_FALSE(game.End(GameOverReason::OUT_OF_MOVES));
  EXPECT_FALSE(game.End(GameOverReason::TIME_OVER));
  EXPECT_EQ(game.reason(), GameOverReason::BOMB_COUNTER_ZERO);
}

TEST(BlocksGameRules, BombsCountDownOnePerMoveUntilTheyGoOff) {
  Game game(GameMode::BLAST, 1);
  game.tray().Fill();
  game.board().SetBomb(0, 0, 9);
  // Eight updates take the counter from 9 to 1, and the ninth sets it off. Nothing is dropped, so
  // the move count stays at 0 and no further bomb falls due.
  for (int update = 1; update < 9; ++update) {
    game.UpdateBombs();
    ASSERT_FALSE(game.over()) << update;
  }
  EXPECT_EQ(game.board().Bomb(0, 0), 1);
  game.UpdateBombs();
  EXPECT_EQ(game.reason(), GameOverReason::BOMB_COUNTER_ZERO);
}

TEST(BlocksRules, BombsGoIntoRowsWithSomethingInThemAndRoomToSpare) {
  std::mt19937 random(5);
  Board board(4, 4);
  // Row 0: one empty cell; row 1: two empty; rows 2 and 3: all empty.
  for (int column = 0; column < 3; ++column) board.SetId(0, column, 1);
  for (int column = 0; column < 2; ++column) board.SetId(1, column, 1);
  // A row qualifies when it holds something and has at least two empty cells, so a bomb never
  // fills a row's last gap here.
  EXPECT_FALSE(board.CheckRowForBombPlace(0));
  EXPECT_TRUE(board.CheckRowForBombPlace(1));
  EXPECT_FALSE(board.CheckRowForBombPlace(2)) << "nothing in it";
  for (int i = 0; i < 20; ++i) {
    // The board is copied afresh for each try while the generator carries on, so the tries draw
    // differently from the same position.
    Board trial = board;
    const auto bomb = trial.PlaceAtRandomPlace(random);
    ASSERT_TRUE(bomb);
    EXPECT_EQ(bomb->row, 1);
    EXPECT_GE(bomb->column, 2);
    EXPECT_EQ(trial.Bomb(bomb->row, bomb->column), 9);
  }

  // With no row to choose, any row is tried, and a full one gets no bomb.
  Board full(2, 2);
  for (int column = 0; column < 2; ++column) full.SetId(0, column, 1);
  int placed = 0;
  for (int i = 0; i < 20; ++i) {
    Board trial = full;
    if (const auto bomb = trial.PlaceAtRandomPlace(random)) {
      EXPECT_EQ(bomb->row, 1);
      ++placed;
    }
  }
  EXPECT_GT(placed, 0);
  EXPECT_LT(placed, 20) << "the full row was drawn too";
}

TEST(BlocksGameRules, AStuckRescueClearsTheThreeMiddleRowsAndColumns) {
  const struct {
    int size;
    // The first cleared line is (size - 3) / 2, truncated: 3 for ten, 2 for eight and 3 for nine.
    int first;
  } boards[] = {{10, 3}, {8, 2}, {9, 3}};
  for (const auto& board : boards) {
    SCOPED_TRACE(board.size);
    Game game(GameMode::TIMED, 1, board.size, board.size);
    FillAllBut(game.board(), {});
    game.Restore(500, 20);
    Offer(game, {11, 11, 11});
    ASSERT_FALSE(game.CheckMoves());
    const Lines lines = game.ExecuteRescue();
    EXPECT_FALSE(game.over());
    EXPECT_EQ(lines.rows, (std::vector{board.first, board.first + 1, board.first + 2}));
    EXPECT_EQ(lines.columns, lines.rows);
    for (int i = 0; i < board.size; ++i) {
      EXPECT_FALSE(game.board().Filled(board.first + 1, i));
      EXPECT_FALSE(game.board().Filled(i, board.first + 2));
    }
    EXPECT_TRUE(game.board().Filled(board.first - 1, board.first - 1));
    // Six lines with no placed cells score 1800, added to the restored 500.
    EXPECT_EQ(game.score(), 500 + 1800);
    EXPECT_TRUE(game.CheckMoves()) << "the big square fits in the middle";
  }
}

TEST(BlocksGameRules, ABombRescueWindsTheBombsBack) {
  Game game(GameMode::BLAST, 1);
  game.tray().Fill();
  game.board().SetBomb(0, 0, 1);
  game.board().SetBomb(1, 1, 1);
  game.board().SetBomb(2, 2, 6);
  game.Restore(0, 5);
  // The counters go from 1, 1 and 6 to 0, 0 and 5, and the new bomb starts at 9 without being
  // counted down in the same update.
  const auto due = game.UpdateBombs();
  ASSERT_EQ(game.reason(), GameOverReason::BOMB_COUNTER_ZERO);
  ASSERT_TRUE(due) << "the fifth move's bomb comes even as the others go off";
  game.board().SetBomb(3, 3, 1);
  // Counters at 0 or 1 gain 3, while the higher ones here lose 1: 5 becomes 4 and 9 becomes 8. No
  // lines are cleared, so the score stays put.
  game.ExecuteRescue();
  EXPECT_FALSE(game.over());
  EXPECT_EQ(game.board().Bomb(0, 0), 3) << "a spent bomb";
  EXPECT_EQ(game.board().Bomb(3, 3), 4) << "a bomb about to go";
  EXPECT_EQ(game.board().Bomb(2, 2), 4) << "one less than before";
  EXPECT_EQ(game.board().Bomb(due->row, due->column), 8) << "the new one, one less";
  EXPECT_EQ(game.score(), 0);
}

TEST(BlocksGameRules, TheRescueCountersDecideWhatIsOffered) {
  const struct {
    int maxRescues, maxFree, done, freeDone;
    bool left, free;
  } cases[] = {
      {1, 1, 0, 0, true, true},   {1, 1, 0, 1, true, false},  {1, 1, 1, 1, false, false},
      {0, 0, 0, 0, false, false}, {-1, -1, 9, 9, true, true}, {2, 0, 1, 0, true, false},
  };
  for (const auto& c : cases) {
    Game game(GameMode::CLASSIC, 1);
    game.MaxAllowedRescuePerGame = c.maxRescues;
    game.MaxAllowedVideoWatchRescue = c.maxFree;
    game.TotalRescueDone = c.done;
    game.TotalFreeRescueDone = c.freeDone;
    EXPECT_EQ(game.RescueLeft(), c.left) << c.maxRescues << " " << c.done;
    EXPECT_EQ(game.isFreeRescueAvailable(), c.free) << c.maxFree << " " << c.freeDone;
  }
  Game game(GameMode::CLASSIC, 1);
  // One call of each kind leaves both counters at 1, so free and other rescues are tallied apart
  // rather than summed.
  game.OnRescueDone(true);
  game.OnRescueDone(false);
  EXPECT_EQ(game.TotalFreeRescueDone, 1);
  EXPECT_EQ(game.TotalRescueDone, 1);
}

}  // namespace
}  // namespace kk::blocks
