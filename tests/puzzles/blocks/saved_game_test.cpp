/*
 * Checks the round trip between a running block game and its saved XML. WriteSavedGame fills a
 * template from a Game, ReadSavedGame turns the text into plain data or refuses it, and
 * RestoredGame builds a new Game from that data. Some tests start from a live game, others from a
 * text put together by Save, and both compare the data and the restored game with what went in. A
 * bad number, cell or shape costs only its own field, while a text of the wrong structure or mode
 * is refused whole.
 */
#include "puzzles/blocks/saved_game.h"

#include <gtest/gtest.h>

#include "engine/storage/xml.h"

namespace kk::blocks {
namespace {

// The writer fills the elements it finds here. The last test shows that a template with nothing
// but ModeName gives no text, so elements cannot be dropped from this one freely.
const char* kTemplate = R"(<GameProgress>
  <ModeName>CLASSIC</ModeName><BlockData/><ShapeInfo>-1,-1,-1</ShapeInfo><Score>0</Score>
  <TotalRescueDone>0</TotalRescueDone><TotalFreeRescueDone>0</TotalFreeRescueDone><PlacedBombs/>
  <RemainingTime>60</RemainingTime><MovesCount>0</MovesCount>
</GameProgress>)";

// Score 120, time 42 and 7 moves are fixed, and tests below expect them or search for them in the
// text. The rows go in as raw XML, and `more` lands just before the closing tag.
std::string Save(std::string_view mode, std::string rows, std::string shapes, std::string more = {}) {
  return "<GameProgress><ModeName>" + std::string(mode) + "</ModeName><BlockData>" + rows +
         "</BlockData><ShapeInfo>" + shapes +
         "</ShapeInfo><Score>120</Score><TotalRescueDone>0</TotalRescueDone><TotalFreeRescueDone>0"
         "</TotalFreeRescueDone><RemainingTime>42</RemainingTime><MovesCount>7</MovesCount>" +
         more + "</GameProgress>";
}

TEST(BlocksSavedGame, AGameSurvivesWritingAndReading) {
  Game game(GameMode::CHALLENGE, 3);
  game.tray().Fill();
  // This is the single move expected after the restore. Take(2) below counts as no move and only
  // empties the last slot, which is saved as -1.
  ASSERT_TRUE(game.Place(0, 4, 4));
  game.board().SetBomb(9, 0, 6);
  game.tray().Take(2);

  const auto text = WriteSavedGame(game, kTemplate, {}, 33);
  ASSERT_TRUE(text);
  // Searching from position 0 only matches at the very start, so npos means that the text does not
  // begin with an XML declaration.
  EXPECT_EQ(text->rfind("<?xml", 0), std::string::npos);
  const auto data = ReadSavedGame(*text, GameMode::CHALLENGE);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->remainingTime, 33);
  EXPECT_EQ(data->placedBombInfo, (std::vector<PlacedBomb>{{9, 0, 6}}));
  EXPECT_EQ(data->shapeInfo, (std::vector{game.tray().slots()[0], game.tray().slots()[1], -1}));

  // The last argument differs from the first game's 3, so equal boards must come from the saved
  // data and not from equal construction.
  const Game restored = RestoredGame(*data, GameMode::CHALLENGE, 4);
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) {
      EXPECT_EQ(restored.board().Id(row, column), game.board().Id(row, column));
      EXPECT_EQ(restored.board().Bomb(row, column), game.board().Bomb(row, column));
    }
  }
  EXPECT_EQ(restored.score(), game.score());
  EXPECT_EQ(restored.moves(), 1);
}

TEST(BlocksSavedGame, TheSavedBoardSetsTheSize) {
  // Two rows of two cells must give a 2 by 2 board instead of the usual ten rows.
  const auto data =
      ReadSavedGame(Save("CLASSIC", "<Row>-1,3</Row><Row>3,3</Row>", "5,-1,7"), GameMode::CLASSIC);
  ASSERT_TRUE(data);
  const Game game = RestoredGame(*data, GameMode::CLASSIC, 1);
  EXPECT_EQ(game.board().rows(), 2);
  EXPECT_EQ(game.board().columns(), 2);
  EXPECT_FALSE(game.board().Filled(0, 0));
  EXPECT_EQ(game.board().Id(1, 1), 3);
  EXPECT_EQ(data->shapeInfo, (std::vector{5, -1, 7}));
  EXPECT_EQ(game.score(), 120);
  EXPECT_EQ(game.moves(), 7);
  EXPECT_EQ(data->remainingTime, 60) << "only the timed modes keep the time";
}

TEST(BlocksSavedGame, AnUntrustworthyTextStartsAFreshGame) {
  const std::string row = "<Row>1,2</Row><Row>3,4</Row>";
  const std::string bombs = "<PlacedBombs><Bomb rowID=\"1\" columnID=\"0\"/></PlacedBombs>";
  for (const std::string& text : {
           std::string("<GameProgress><ModeName>CLASSIC"),
           std::string("not xml at all"),
           Save("EASY", row, "1,2,3"),
           Save("BLAST", row, "1,2,3", bombs),
           std::string("<GameProgress><ModeName>CLASSIC</ModeName><ShapeInfo>1</ShapeInfo></GameProgress>"),
       }) {
    // The bomb text is read in its own mode, so it is refused for its content and not for a mode
    // mismatch. The EASY text is read as CLASSIC and does not match.
    const GameMode mode = text.find("BLAST") != std::string::npos ? GameMode::BLAST : GameMode::CLASSIC;
    EXPECT_FALSE(ReadSavedGame(text, mode)) << text;
  }
  // The same rows are accepted here, and shape 25 with them, because the advanced mode knows it.
  EXPECT_TRUE(ReadSavedGame(Save("ADVANCE", row, "1,25,3"), GameMode::ADVANCE));
}

TEST(BlocksSavedGame, ACellOrAShapeOfNoKnownKindIsLeftEmptyAndTheRestKept) {
  for (const std::string& cell : {"x", "99", "-7"}) {
    // 25 is an advanced shape, which the classic mode does not have.
    const auto data = ReadSavedGame(Save("CLASSIC", "<Row>1," + cell + "</Row><Row>3,4</Row>", "1,25,3"),
                                    GameMode::CLASSIC);
    ASSERT_TRUE(data) << cell;
    // Each of the three bad cells becomes -1, the value of an empty cell, and its neighbours keep
    // theirs.
    EXPECT_EQ(data->blockGridInfo, (std::vector<std::vector<int>>{{1, -1}, {3, 4}})) << cell;
    EXPECT_EQ(data->shapeInfo, (std::vector{1, -1, 3})) << cell;
    EXPECT_EQ(data->score, 120) << cell;
  }
}

TEST(BlocksSavedGame, TheBoardIsAsWideAsItsFirstRowAndUnreadableShapesAreLeftOut) {
  const auto data = ReadSavedGame(
      Save("CLASSIC", "<Row>3,-1,-1,7</Row><Row>1</Row><Row>1,2,3,4,5</Row>", "1,two,3"), GameMode::CLASSIC);
  ASSERT_TRUE(data);
  // One unreadable entry drops the whole list, unlike a readable but unknown shape, which empties
  // only its slot.
  EXPECT_TRUE(data->shapeInfo.empty());
  const Game game = RestoredGame(*data, GameMode::CLASSIC, 1);
  EXPECT_EQ(game.board().rows(), 3);
  EXPECT_EQ(game.board().columns(), 4);
  EXPECT_EQ(game.board().Id(0, 3), 7);
  EXPECT_FALSE(game.board().Filled(0, 1));
  EXPECT_EQ(game.board().Id(1, 0), 1);
  EXPECT_FALSE(game.board().Filled(1, 1)) << "a short row's missing cells are empty";
  EXPECT_EQ(game.board().Id(2, 3), 4) << "a long row's extra value falls off";
  EXPECT_EQ(game.score(), 120);
}

TEST(BlocksSavedGame, TheRescueCountersAreWrittenButNotRestored) {
  Game game(GameMode::CLASSIC, 1);
  game.TotalRescueDone = 1;
  game.TotalFreeRescueDone = 2;
  const auto text = WriteSavedGame(game, kTemplate);
  ASSERT_TRUE(text);
  const auto data = ReadSavedGame(*text, GameMode::CLASSIC);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->totalRescueDone, 1);
  EXPECT_EQ(data->totalFreeRescueDone, 2);
  EXPECT_EQ(RestoredGame(*data, GameMode::CLASSIC, 1).TotalRescueDone, 0);
}

TEST(BlocksSavedGame, BadNumbersFallBackAndAMissingBoardIsAllowed) {
  std::string text = Save("TIMED", "", "1,-1,-1");
  // The first "42" in this text is the remaining time, as neither the shape list nor the score
  // before it contains one.
  text.replace(text.find("42"), 2, "soon");
  // The 10 is the length of "<Score>120", so the tag is replaced together with its number.
  text.replace(text.find("<Score>120"), 10, "<Score>lots");
  const auto data = ReadSavedGame(text, GameMode::TIMED);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->remainingTime, 60);
  EXPECT_EQ(data->score, 0);
  EXPECT_EQ(RestoredGame(*data, GameMode::TIMED, 1).board().rows(), 10);
}

TEST(BlocksSavedGame, ATemplateThatCannotHoldTheGameWritesNothing) {
  Game game(GameMode::CLASSIC, 1);
  // This template parses but lacks most elements; the next one does not parse at all.
  EXPECT_FALSE(WriteSavedGame(game, "<GameProgress><ModeName/></GameProgress>"));
  EXPECT_FALSE(WriteSavedGame(game, "<broken"));
}

}  // namespace
}  // namespace kk::blocks
