#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "puzzle_pack/match/game_connect.h"
#include "support/engine_test.h"

namespace kk::puzzle_pack {
namespace {

Template Bare(bool numbered, bool clears) {
  return {"Piece", [numbered, clears](Node& piece) {
            piece.Ensure<ui::Box>().Size(100, 100);
            if (numbered) {
              auto& control = piece.With<NumberControl>();
              for (int digit = 0; digit <= static_cast<int>(NmberDigit::ADD_THREE); ++digit)
                control.numberSpriteArry.push_back({static_cast<NmberDigit>(digit), Sprite()});
              ui::AddImage(piece, "number");
            }
            if (clears) piece.With<NumberClear>();
            piece.With<NumberObj>();
          }};
}

/// The controller on bare pieces, its grid filled and settled into numbers that never match.
class SymbolMatchTest : public EngineTest {
 protected:
  SymbolMatchTest() : game(scene().Add("Match").With<GameConnect>()) {
    game.filleTime = kStep;
    game.RandMaxNum = 20;
    game.numberPrefabs = {{NumType::EMPTY, Bare(false, false)},
                          {NumType::NORMAL, Bare(true, true)},
                          {NumType::SYBOM, Bare(true, false)}};
    game.imgBox = ui::AddBox(game.node(), "img_box").node();
    game.imgNums = ui::AddBox(game.node(), "img_nums").node();
    for (int i = 1; i <= kMaxSymbols; ++i)
      ui::AddBox(*game.imgNums, fmt::format("item{}", i)).At(i * 100.f, -400);
    // Five steps fill the grid; a sixth looks for matches.
    RunFor(Seconds(kStep * 8));
    EXPECT_TRUE(Full());
    Paint([](int x, int y) { return (x + 2 * y) % 5; });
  }

  static constexpr float kStep = 0.2f;

  /// Numbers from 0 for 1: neighbours along a row differ by one, along a column by two.
  template <class Digit>
  void Paint(Digit digit) {
    for (int x = 0; x < kGridSize; ++x)
      for (int y = 0; y < kGridSize; ++y) SetDigit(x, y, digit(x, y));
  }
  void SetDigit(int x, int y, int digit) {
    game.numberArry[x][y]->NumberComponent()->SetNumber(static_cast<NmberDigit>(digit));
  }
  int Shown(int x, int y) const { return game.numberArry[x][y]->NumberComponent()->GetNumber(); }
  bool Full() const {
    for (const auto& column : game.numberArry)
      for (const Ref<NumberObj>& piece : column)
        if (!piece || piece->Type() != NumType::NORMAL) return false;
    return true;
  }
  int Holes() const {
    int holes = 0;
    for (const auto& column : game.numberArry)
      for (const Ref<NumberObj>& piece : column) holes += piece && piece->Type() == NumType::EMPTY;
    return holes;
  }
  /// A tap on the piece of a cell, as its release reports it.
  void TapCell(int x, int y) {
    const Vec2 at = GameConnect::GetNumPos(x, y);
    game.AddNumber(at.x, at.y);
  }
  void SetSymbol(int index, int add) {
    game.sybomList[index]->NumberComponent()->SetNumber(
        static_cast<NmberDigit>(static_cast<int>(NmberDigit::ADD_ONE) + add - 1));
  }

  GameConnect& game;
};

TEST_F(SymbolMatchTest, ASymbolAddsItsValueUpToTwenty) {
  struct Case {
    int number, add, shown;
  };
  for (const Case& c : {Case{3, 1, 4}, Case{5, 3, 8}, Case{19, 3, 20}, Case{20, 1, 20}}) {
    SetDigit(0, 0, c.number - 1);
    SetSymbol(0, c.add);
    const size_t before = game.sybomList.size();
    TapCell(0, 0);
    RunFor(0.4s);
    EXPECT_EQ(Shown(0, 0), c.shown) << c.number << " + " << c.add;
    EXPECT_EQ(game.sybomList.size(), before - 1);
    // Keeps the next cases from matching with what this one left.
    Paint([](int x, int y) { return (x + 2 * y) % 5; });
  }
}

TEST_F(SymbolMatchTest, LinesAndCornersClearButPairsDoNot) {
  struct Case {
    const char* shape;
    std::vector<std::pair<int, int>> cells;
    int cleared;
  };
  const std::vector<Case> cases{
      {"a pair", {{1, 1}, {1, 2}}, 0},
      {"three up a column", {{3, 0}, {3, 1}, {3, 2}}, 3},
      {"three along a row", {{0, 4}, {1, 4}, {2, 4}}, 3},
      {"an L", {{1, 1}, {2, 1}, {1, 2}}, 3},
      {"a column of four", {{4, 0}, {4, 1}, {4, 2}, {4, 3}}, 4},
  };
  for (const Case& c : cases) {
    Paint([](int x, int y) { return (x + 2 * y) % 5; });
    for (const auto& [x, y] : c.cells) SetDigit(x, y, 15);
    EXPECT_EQ(game.ClearALLMatch(), c.cleared > 0) << c.shape;
    EXPECT_EQ(Holes(), c.cleared) << c.shape;
    RunFor(Seconds(kStep * 6));
    EXPECT_TRUE(Full()) << c.shape;
  }
}

TEST_F(SymbolMatchTest, AnLMatchesAtItsCornerAndAColumnTakesTheBarAcrossIt) {
  // The end (1, 0) comes first in the pass: below the corner (1, 1), whose arm runs right.
  SetDigit(1, 0, 15);
  SetDigit(1, 1, 15);
  SetDigit(2, 1, 15);
  EXPECT_TRUE(game.MatchNumber(*game.numberArry[1][0], 1, 0).empty());
  EXPECT_EQ(game.MatchNumber(*game.numberArry[1][1], 1, 1).size(), 3u);

  // A T standing on its stem: from the stem's foot the column reaches the bar, and takes it.
  Paint([](int x, int y) { return (x + 2 * y) % 5; });
  for (const auto& [x, y] : {std::pair{1, 1}, {1, 2}, {1, 3}, {0, 3}, {2, 3}}) SetDigit(x, y, 15);
  EXPECT_EQ(game.MatchNumber(*game.numberArry[1][1], 1, 1).size(), 5u);
  EXPECT_TRUE(game.MatchNumber(*game.numberArry[3][0], 3, 0).empty());
}

TEST_F(SymbolMatchTest, EachMatchEarnsASymbolUpToFive) {
  for (const int spent : {2, 1}) {
    Paint([](int x, int y) { return (x + 2 * y) % 5; });
    while (static_cast<int>(game.sybomList.size()) > kMaxSymbols - spent) {
      TapCell(4, 4);
      RunFor(0.4s);
    }
    Paint([](int x, int y) { return (x + 2 * y) % 5; });
    for (const int x : {0, 1, 2}) SetDigit(x, 0, 15);
    for (const int x : {0, 1, 2}) SetDigit(x, 3, 16);
    EXPECT_TRUE(game.ClearALLMatch());
    EXPECT_EQ(game.sybomList.size(), static_cast<size_t>(kMaxSymbols)) << spent << " spent";
    RunFor(Seconds(kStep * 6));
  }
}

TEST_F(SymbolMatchTest, ANewPieceFallsInFromAboveTheGrid) {
  game.ClearNumber(2, 4);
  game.Fill();
  const Ref<NumberObj> fresh = game.numberArry[2][4];
  EXPECT_EQ(fresh->Type(), NumType::NORMAL);
  EXPECT_THAT(BoardPosition(fresh->node()), IsNear(Vec2(0, 4)));
  RunFor(Seconds(kStep * 1.5f));
  EXPECT_THAT(BoardPosition(fresh->node()), IsNear(Vec2(0, 3)));
}

TEST_F(SymbolMatchTest, ATapDuringAFlightIsRefused) {
  TapCell(0, 0);
  TapCell(1, 0);
  RunFor(0.4s);
  EXPECT_EQ(game.sybomList.size(), static_cast<size_t>(kMaxSymbols - 1));
  // Down to the last symbol, a second tap in its flight does not arrive at an empty queue.
  while (game.sybomList.size() > 1) {
    TapCell(4, 4);
    RunFor(0.4s);
  }
  int lost = 0;
  game.lost.Add(game, [&lost] { ++lost; });
  TapCell(0, 0);
  TapCell(1, 0);
  RunFor(0.4s + Seconds(kStep * 2));
  EXPECT_TRUE(game.sybomList.empty());
  EXPECT_EQ(lost, 1);
  TapCell(2, 0);
  EXPECT_FALSE(game.actionControl);
}

TEST_F(SymbolMatchTest, ASymbolArrivingAtAClearedPieceOrAHoleGoesBackUnspent) {
  // Cleared in flight: the piece is gone when the symbol lands.
  TapCell(2, 2);
  RunFor(0.1s);
  game.ClearNumber(2, 2);
  RunFor(0.4s);
  EXPECT_EQ(game.sybomList.size(), static_cast<size_t>(kMaxSymbols));
  EXPECT_FALSE(game.actionControl);
  RunFor(Seconds(kStep * 6));

  // Tapped while it clears: a hole stands in its place.
  game.ClearNumber(3, 3);
  TapCell(3, 3);
  RunFor(0.4s);
  EXPECT_EQ(game.sybomList.size(), static_cast<size_t>(kMaxSymbols));
  EXPECT_FALSE(game.actionControl);
  EXPECT_THAT(BoardPosition(game.sybomList.front()->node()), IsNear(kSymbolHome));
}

TEST_F(SymbolMatchTest, TheLastSymbolMakingAMatchEarnsOneBackAndTheGameGoesOn) {
  while (game.sybomList.size() > 1) {
    TapCell(4, 4);
    RunFor(0.4s);
  }
  int lost = 0;
  game.lost.Add(game, [&lost] { ++lost; });
  Paint([](int x, int y) { return (x + 2 * y) % 5; });
  SetDigit(0, 0, 7);
  SetDigit(1, 0, 7);
  SetDigit(2, 0, 5);
  SetSymbol(0, 2);
  TapCell(2, 0);
  RunFor(0.4s + Seconds(kStep * 2));
  EXPECT_EQ(lost, 0);
  ASSERT_EQ(game.sybomList.size(), 1u);
  EXPECT_THAT(BoardPosition(game.sybomList.front()->node()), IsNear(kSymbolHome));
  EXPECT_FLOAT_EQ(game.sybomList.front()->node().localScale().x, 2);

  // Spent without a match, it ends the game once the grid has settled.
  RunFor(Seconds(kStep * 6));
  Paint([](int x, int y) { return (x + 2 * y) % 5; });
  TapCell(4, 4);
  RunFor(0.4s + Seconds(kStep * 2));
  EXPECT_TRUE(game.sybomList.empty());
  EXPECT_EQ(lost, 1);
}

TEST_F(SymbolMatchTest, ATapWhereAHoleAndAPieceStandTogetherGoesToThePiece) {
  // A piece passing over a hole, the hole listed before it and after it.
  for (const auto [hole, piece] : {std::pair{0, 1}, std::pair{1, 0}}) {
    game.ClearNumber(2, hole);
    PlaceOnBoard(game.numberArry[2][piece]->node(), GameConnect::GetNumPos(2, hole));
    TapCell(2, hole);
    EXPECT_EQ(game.currentChooseObj.get(), game.numberArry[2][piece].get()) << "hole in row " << hole;
    RunFor(Seconds(kStep * 8));
  }
}

TEST_F(SymbolMatchTest, OneRefillRunsHoweverManyMovesFinish) {
  for (int i = 0; i < 4; ++i) {
    TapCell(4, 4);
    RunFor(0.4s);
  }
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) game.ClearNumber(x, y);
  // Three steps bring three rows down at most: the bottom row is still empty.
  RunFor(Seconds(kStep * 3.5f));
  EXPECT_EQ(game.numberArry[0][0]->Type(), NumType::EMPTY);
  RunFor(Seconds(kStep * 3));
  EXPECT_TRUE(Full());
}

using SymbolMatchScreenTest = EngineTest;

TEST_F(SymbolMatchScreenTest, AKindWithoutATemplateIsLeftOutAndSaidSo) {
  auto& game = scene().Add("Match").With<GameConnect>();
  game.numberPrefabs = {{NumType::EMPTY, Bare(false, false)},
                        {NumType::NORMAL, Bare(true, true)},
                        {NumType::NORMAL, Bare(true, false)}};
  game.imgBox = ui::AddBox(game.node(), "img_box").node();
  game.imgNums = ui::AddBox(game.node(), "img_nums").node();
  RunFor(2s);
  EXPECT_THAT(Logged("warning"), testing::Contains("The match has no piece of kind 2"));
  EXPECT_TRUE(game.sybomList.empty());
  // The first template listed for a kind is the one used: the grid fills with numbered pieces all the same.
  for (const auto& column : game.numberArry)
    for (const Ref<NumberObj>& piece : column) EXPECT_TRUE(piece && piece->CanClear());
}

}  // namespace
}  // namespace kk::puzzle_pack
