/*
 * Plays the block puzzle in a running scene with simulated fingers and judges it from four sides:
 * the live game state, the nodes on screen, the stored keys and the log of sounds, links and
 * analytics. Most tests seed the store first, open the scene, then play by letting a small greedy
 * chooser pick moves that are carried out as real drags. Waits are part of what is tested, since
 * drops, board checks, dialogs, rescues and exits happen at set delays, so changing a wait can
 * change which moment an expectation looks at. A few tests build tiny scenes of their own to check
 * the window stack, the shape reader and the singleton base without the full game.
 */
#include <fmt/format.h>
#include <climits>

#include "engine/device/device.h"
#include "engine/device/simulated_device.h"
#include "kit/dialog.h"
#include "puzzles/blocks/blocks_game.h"
#include "puzzles/blocks/currency.h"
#include "puzzles/blocks/popup_animation.h"
#include "puzzles/blocks/saved_game.h"
#include "puzzles/blocks/singleton.h"
#include "puzzles/blocks/stack_manager.h"
#include "shell/gates.h"
#include "shell/links.h"
#include "support/play_test.h"

namespace kk::blocks {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The name serves twice: it opens the game, and compared with SceneName() it tells whether the
// game has been left.
constexpr const char* kScene = "61 BlocksGame";

// The helpers look nodes up afresh on each call, because a replay or a change of mode replaces the
// whole play screen and a reference kept from before would point at the old one.
class BlocksTest : public PlayTest {
 protected:
  // The help key must be stored before the scene opens, or the first help comes up over the board.
  // Passing false only leaves the key alone; it does not clear one stored earlier. The second of
  // waiting lets the tray fill and kept shapes slide into place.
  void Begin(bool helpSeen = true) {
    if (helpSeen) store::SetInt("isBasicHelpShown", 1);
    Open(kScene);
    Wait(1s);
  }

  /// Taps a dialog's button once the dialog has come in.
  void PressButton(const char* button) {
    WaitFor(button);
    // Besides letting the dialog come in, 0.4 s outlasts the quarter second after a button in
    // which a further press is ignored. That is why calls to this helper can follow one another
    // directly, while a bare Tap right after another press may do nothing.
    Wait(0.4s);
    Tap(button);
  }

  // Valid only while a play screen exists: for 0.1 s after a replay there is none.
  static GamePlay& Blocks() { return *Find("Blocks").Get<GamePlay>(); }
  static const Game& Current() { return *Blocks().game(); }

  // The number means the container, not a particular shape. After a drop the remaining shapes move
  // up, so slot 0 soon holds what was in slot 1. The slot must be filled when this is called.
  static Node& ShapeIn(int slot) { return Find(fmt::format("Slot {}/Shape(Clone)", slot)); }
  static Node& BoardCell(int row, int column) { return Find(fmt::format("Board/Block-{}-{}", row, column)); }

  /// Picks up the slot's shape and lets go of it with its first cell over that board cell.
  void DragShape(int slot, int row, int column, bool wait = true) {
    // An empty slot gives null here, so callers pass a slot that ChooseMove returned or one they
    // know is filled.
    const Shape& shape = *Current().tray().At(slot);
    Node& held = ShapeIn(slot);
    const Vec2 finger = playtest::Target(held).point();
    Down(0, finger);
    // A small first move picks the shape up. The anchor below is measured only afterwards, so that
    // the distance between finger and cell is that of the held shape and not of the one lying in
    // the tray.
    Move(0, finger + Vec2(0, 12));
    const Vec2 anchor =
        playtest::Target(*held.Find(fmt::format("Block-{}-{}", shape.cells[0].row, shape.cells[0].column)))
            .point();
    const Vec2 cell = playtest::Target(BoardCell(row, column)).point();
    // The finger travels by the gap between the shape's first cell and the target, not to the
    // target itself. With the anchor at (300, 500) and the cell at (420, 900) the gap is (120,
    // 400), so the finger goes (60, 200) and then the full way.
    Move(0, finger + Vec2(0, 12) + (cell - anchor) * 0.5f);
    Move(0, finger + Vec2(0, 12) + (cell - anchor));
    Up(0);
    // Lines go and new shapes slide in before the next move.
    if (wait) Wait(0.8s);
  }

  // Row and column name the board cell that the shape's first cell lands on, the same meaning
  // DragShape gives them.
  struct Choice {
    int slot = -1, row = 0, column = 0;
  };

  /// A simple player: the move that clears the most lines, else the first that fits.
  static std::optional<Choice> ChooseMove() {
    // An empty result means that no shape in the tray fits anywhere, which the tests use as their
    // own independent definition of a stuck game.
    const Game& game = Current();
    std::optional<Choice> best;
    // Starting at -1 lets a move that clears nothing be accepted. Later moves must clear strictly
    // more, so among equals the first in order of slot, row and column wins: line counts of 0, 0,
    // 2, 2 choose the third.
    int bestLines = -1;
    for (int slot = 0; slot < Tray::kSlots; ++slot) {
      const Shape* shape = game.tray().At(slot);
      if (!shape) continue;
      for (int row = 0; row < game.board().rows(); ++row) {
        for (int column = 0; column < game.board().columns(); ++column) {
          // Footprint gives nothing where the shape does not fit, so only legal places are tried.
          const auto cells = game.board().Footprint(*shape, row, column);
          if (!cells) continue;
          // Placing happens on a copy, because Place changes the board it is called on and the
          // running game must not notice that moves are being weighed.
          Board trial = game.board();
          const int lines = trial.Place(*shape, *cells).count();
          if (lines > bestLines) {
            bestLines = lines;
            best = Choice{slot, row, column};
          }
        }
      }
    }
    return best;
  }

  // Kept in a member because the alert has gone from the screen by the time PlayToTheEnd returns.
  std::string alertTitle;

  /// Plays until the game-over screen opens, turning a rescue down; returns the number of shapes placed.
  int PlayToTheEnd(int limit = 400) {
    // Counts the drags made. The limit keeps a game that never ends from looping for ever.
    int moves = 0;
    while (!IsShowing("Gameover") && moves < limit) {
      const auto move = ChooseMove();
      // This exit comes before the check on over(), so an ordinary end without moves never reaches
      // the expectation below.
      if (!move) break;
      if (Current().over()) {
        // With a move left, only a bomb or the clock may have ended it.
        EXPECT_NE(Current().reason(), GameOverReason::OUT_OF_MOVES) << "after " << moves << " moves";
        break;
      }
      DragShape(move->slot, move->row, move->column);
      ++moves;
    }
    // The end is announced for a moment before the game-over screen.
    WaitFor("Alert");
    alertTitle = TextOf("Alert");
    // Two seconds cover the alert and the opening of the rescue offer, if one is left. Without
    // turning it down the game-over screen would not follow.
    Wait(2s);
    if (IsShowing("Rescue")) PressButton("No Thanks");
    // The replay button shows that the game-over screen is really there, so callers can read the
    // final score and the coins at once.
    WaitFor("Replay");
    return moves;
  }
};

// The expected 110 coins are the 100 a new player starts with and 10 for the finished game. The
// second half follows the replay, in which the old screens go first and the new one arrives after
// a short gap.
TEST_F(BlocksTest, ABotPlaysAClassicGameToATrueEnd) {
  Begin();
  const int moves = PlayToTheEnd();
  ASSERT_GT(moves, 8);
  EXPECT_EQ(Current().moves(), moves);
  // The chooser runs again on the final board and tray, so an end declared too early would be
  // caught here.
  EXPECT_FALSE(ChooseMove()) << "the game ended while a shape still fitted";
  EXPECT_EQ(Count("sound", "blocks/place"), moves);
  const int score = Current().score();
  EXPECT_EQ(TextOf("Final Score"), std::to_string(score));
  EXPECT_EQ(store::GetInt("BestScore_CLASSIC"), score);
  EXPECT_EQ(store::GetInt("coinBalance"), 110);
  EXPECT_EQ(FindAll("Gameover").size(), 1u);
  EXPECT_EQ(alertTitle, "No more moves!");
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Alert"));

  PressButton("Replay");
  // Two frames are enough for the old screens to be removed, yet far short of the 0.1 s after
  // which the new one is made.
  Step(2);
  EXPECT_TRUE(FindAll("Gameplay").empty()) << "the new play screen comes 0.1 s later";
  EXPECT_TRUE(IsShowing("Ad Countdown"));
  Wait(0.1s);
  EXPECT_EQ(FindAll("Gameplay").size(), 1u);
  Wait(0.5s);
  EXPECT_EQ(Current().moves(), 0);
  const auto& stack = StackManager::Instance().WindowStack;
  // Had the old screens stayed on the stack, the back action would later try to close windows that
  // are no longer shown.
  ASSERT_EQ(stack.size(), 1u) << "the game over and the old play screen left the stack";
  EXPECT_EQ(stack.back()->name(), "Gameplay");
  EXPECT_THAT(Logged("analytics"), Contains("BP_Restart"));
}

TEST_F(BlocksTest, AShapeDroppedOffTheBoardGoesBack) {
  Begin();
  Node& shape = ShapeIn(0);
  // Taken as a point before the drag, since the node itself moves with the finger.
  const Vec2 home = playtest::Target(shape).point();
  Drag(shape, Vec2(540, 2000));
  Wait(0.6s);
  EXPECT_EQ(Current().moves(), 0);
  EXPECT_NEAR(playtest::Target(ShapeIn(0)).point().x, home.x, 1);
  EXPECT_EQ(Count("sound", "blocks/miss"), 1);
}

// Counting from the press on Resume, the first drag runs from about 0.15 s to 0.20 s, inside the
// quarter second. The second starts after a further 0.3 s, at about 0.50 s, and is accepted.
TEST_F(BlocksTest, AShapeCannotBeTakenInTheQuarterSecondAfterAButton) {
  Begin();
  Tap("Pause");
  PressButton("Resume");
  // The card is gone before the gate opens again.
  Wait(0.15s);
  // Makes sure the refusal below comes from the gate and not from the card still covering the
  // shape.
  ASSERT_FALSE(IsShowing("Paused"));
  Node& shape = ShapeIn(0);
  const Vec2 home = playtest::Target(shape).point();
  Drag(shape, Vec2(540, 1200), 0.05s);
  EXPECT_EQ(Count("sound", "blocks/pick"), 0);
  EXPECT_NEAR(playtest::Target(ShapeIn(0)).point().y, home.y, 1);
  Wait(0.3s);
  Drag(ShapeIn(0), Vec2(540, 1200), 0.05s);
  EXPECT_EQ(Count("sound", "blocks/pick"), 1) << "the gate is open again";
}

TEST_F(BlocksTest, TheShapesLeftMoveIntoTheFirstContainers) {
  Begin();
  // The tray's slots hold shape ids, with -1 for an empty one. Taking the id before the drop lets
  // the test follow that shape into slot 0.
  const int second = Current().tray().slots()[1];
  // This reference stays good across the move because the same node is given a new parent, not
  // rebuilt; the parent check below relies on that.
  Node& moving = ShapeIn(1);
  DragShape(0, 0, 0);
  ASSERT_EQ(Current().tray().slots()[0], second);
  EXPECT_EQ(moving.parent().get(), &Find("Slot 0"));
  EXPECT_NEAR(moving.localPosition().x, 0, 0.5f);
  EXPECT_NEAR(playtest::Target(moving).point().x, playtest::Target(Find("Slot 0")).point().x, 1);
}

TEST_F(BlocksTest, ADragRightAfterADropKeepsThePlacedPictures) {
  Begin();
  // Copied by value, because the tray gives up this shape as soon as it is dropped.
  const Shape first = *Current().tray().At(0);
  DragShape(0, 2, 2, false);
  // The next shape is picked up and shown over the board before the last drop has settled.
  const Vec2 finger = playtest::Target(ShapeIn(0)).point();
  Down(0, finger);
  Move(0, playtest::Target(BoardCell(6, 6)).point());
  Step(3);
  for (const Cell& cell : first.cells) {
    // The drop puts the first cell on (2, 2), so the others lie relative to it. If the first cell
    // is (0, 1) and another is (1, 0), that one lands on row 2 + 1 - 0 = 3 and column 2 + 0 - 1 =
    // 1.
    const int row = 2 + cell.row - first.cells[0].row;
    const int column = 2 + cell.column - first.cells[0].column;
    EXPECT_TRUE(IsShowing(fmt::format("Block-{}-{}/Tile", row, column))) << row << "," << column;
  }
  // Lets go only after the checks, since the case needs the second shape still hovering while the
  // first drop settles.
  Up(0);
}

TEST_F(BlocksTest, TheModesAreReachedFromTheMainMenu) {
  Begin();
  Tap("Pause");
  WaitFor("Modes");
  Tap("Modes");
  // A bare Tap is used on purpose here, as PressButton would wait until the press counts. The same
  // button works in the next step only because of that wait.
  EXPECT_TRUE(IsShowing("Paused")) << "a second press within a quarter second does nothing";
  PressButton("Modes");
  WaitFor("btn-blast");
  PressButton("btn-blast");
  WaitFor("Got it");
  EXPECT_EQ(FindAll("Gameplay").size(), 1u) << "the old play screen went with the menu";
  // Written when the help is shown, which is what keeps it away on the second visit further down.
  EXPECT_EQ(store::GetInt("isHelpShown_BLAST"), 1);
  PressButton("Got it");
  Wait(0.5s);
  EXPECT_EQ(GameController::gameMode, GameMode::BLAST);
  for (int move = 0; move < 6 && !IsShowing("Gameover"); ++move) {
    const auto next = ChooseMove();
    ASSERT_TRUE(next);
    DragShape(next->slot, next->row, next->column);
    Wait(0.2s);
  }
  EXPECT_FALSE(FindAll("Bomb").empty()) << "a bomb comes after the fifth shape";
  // Unlike the classic game, where a used shape leaves its container empty while others wait, a
  // bomb game refills at once, so no -1 may remain.
  EXPECT_EQ(std::ranges::count(Current().tray().slots(), -1), 0) << "bomb games keep every container full";

  // The help shows once.
  Tap("Pause");
  PressButton("Modes");
  PressButton("btn-blast");
  Wait(1.2s);
  EXPECT_FALSE(IsShowing("HelpBomb"));

  // The menu dims the top bar, so it has a way home of its own, after a question.
  Tap("Pause");
  PressButton("Modes");
  PressButton("Leave");
  PressButton("Stay");
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Quit"));
  EXPECT_TRUE(IsShowing("Main menu"));
  // Clears the earlier clicks, so that the 2 counted at the end are exactly Leave and Quit Game.
  ClearLog();
  PressButton("Leave");
  PressButton("Quit Game");
  // Stops just short of the half second, so the scene must still be the game.
  Wait(0.4s);
  EXPECT_EQ(SceneName(), kScene) << "the game is left half a second after the answer";
  WaitForScene("NewSelectionMenu");
  EXPECT_EQ(Count("sound", "kit/click"), 2);
}

TEST_F(BlocksTest, EveryModeCanBePlayedToItsEnd) {
  // With the help keys stored beforehand, no help screen stands between choosing a mode and
  // playing it.
  for (const char* mode : {"CLASSIC", "TIMED", "BLAST", "ADVANCE", "CHALLENGE"}) {
    store::SetInt(fmt::format("isHelpShown_{}", mode), 1);
  }
  Begin();
  for (const char* button : {"btn-timed", "btn-blast", "btn-advance", "btn-challenge"}) {
    // The first mode is reached from the running classic game through its pause screen, the later
    // ones from the game-over screen that the previous round left open.
    if (IsShowing("Gameover")) {
      PressButton("Menu");
    } else {
      Tap("Pause");
      PressButton("Modes");
    }
    PressButton(button);
    Wait(0.6s);
    PlayToTheEnd();
    EXPECT_TRUE(IsShowing("Final Score")) << button;
    EXPECT_EQ(FindAll("Gameplay").size(), 1u);
  }
  // Four games are finished at 10 coins each, so 100 becomes 140. The classic game opened at the
  // start is only abandoned and adds nothing.
  EXPECT_EQ(store::GetInt("coinBalance"), 140) << "each game pays once";
}

// A timed game starts with 60 s. Thirty run off, then 40 s pass on the pause screen; if the clock
// ran there, the alert would already show. The free rescue sets about 30 s, of which 29 are left
// after one second and about 2 after another 27.
TEST_F(BlocksTest, TheClockEndsATimedGameOnceAndARescueBuysHalfAMinute) {
  store::SetInt("isHelpShown_TIMED", 1);
  Begin();
  Tap("Pause");
  PressButton("Modes");
  PressButton("btn-timed");
  Wait(30s);
  EXPECT_FALSE(IsShowing("Alert"));
  // The pause screen holds the clock.
  Tap("Pause");
  Wait(40s);
  EXPECT_FALSE(IsShowing("Alert"));
  PressButton("Resume");
  WaitFor("Alert", 40s);
  EXPECT_EQ(TextOf("Alert"), "Time's up!");
  WaitFor("Rescue");
  EXPECT_TRUE(IsShowing("Free Rescue"));
  EXPECT_FALSE(IsShowing("Paid Rescue"));
  PressButton("Free Rescue");
  Wait(1s);
  EXPECT_FALSE(Current().over());
  EXPECT_NEAR(Blocks().timeSlider->timeRemaining, 29, 1);
  Wait(27s);
  EXPECT_FALSE(IsShowing("Alert"));

  // The free rescue is used up; the paid one is offered, and the cross turns it down.
  WaitFor("Rescue", 10s);
  EXPECT_FALSE(IsShowing("Free Rescue"));
  EXPECT_TRUE(IsShowing("Paid Rescue"));
  PressButton("Close");
  WaitFor("Replay");
  EXPECT_EQ(Current().reason(), GameOverReason::TIME_OVER);
  // The starting 100 and 10 for the finished game: the free rescue cost nothing and the paid one
  // was refused. The check is repeated 5 s later, because a clock still ticking at zero could end
  // the game, and pay for it, again.
  EXPECT_EQ(store::GetInt("coinBalance"), 110);
  Wait(5s);
  EXPECT_EQ(store::GetInt("coinBalance"), 110);
  EXPECT_EQ(FindAll("Gameover").size(), 1u);
}

TEST_F(BlocksTest, LeavingATimedGameForTheMenuKeepsItsClockStopped) {
  store::SetInt("isHelpShown_TIMED", 1);
  Begin();
  Tap("Pause");
  PressButton("Modes");
  PressButton("btn-timed");
  Wait(10s);
  Tap("Pause");
  PressButton("Modes");
  WaitFor("btn-classic");
  // Longer than the 50 s left on the clock, so a clock that ran on under the menu would have ended
  // the game.
  Wait(70s);
  EXPECT_FALSE(IsShowing("Alert")) << "the game under the menu has not run out of time";
  EXPECT_NEAR(Blocks().timeSlider->timeRemaining, 50, 0.5f);
}

TEST_F(BlocksTest, AStuckGameIsRescuedByClearingTheMiddleOfTheBoard) {
  Begin();
  // Each drag waits for lines to go and new shapes to arrive, so the next choice is made on a
  // settled board.
  const auto playUntilStuck = [this] {
    while (const auto move = ChooseMove()) DragShape(move->slot, move->row, move->column);
  };
  playUntilStuck();
  WaitFor("Alert");
  EXPECT_EQ(TextOf("Alert"), "No more moves!");
  WaitFor("Rescue");
  // Read once the rescue is offered, when the last drop has been scored, so the difference
  // afterwards belongs to the rescue alone.
  const int score = Current().score();
  ClearLog();
  PressButton("Free Rescue");
  Wait(1s);
  EXPECT_FALSE(Current().over());
  EXPECT_EQ(Current().score(), score + 1800) << "six lines";
  EXPECT_EQ(Count("sound", "blocks/clear_4"), 1) << "the sound of four lines and more";
  for (int i = 0; i < 10; ++i) {
    // Rows 3 to 5 and columns 3 to 5 are emptied whole. They cross in nine cells, so the rescue
    // frees 30 + 30 - 9 = 51 cells while counting as six lines.
    for (int middle = 3; middle <= 5; ++middle) {
      EXPECT_FALSE(Current().board().Filled(middle, i)) << "row " << middle;
      EXPECT_FALSE(Current().board().Filled(i, middle)) << "column " << middle;
      EXPECT_FALSE(IsShowing(fmt::format("Block-{}-{}/Tile", middle, i)));
    }
  }
  EXPECT_TRUE(ChooseMove()) << "the rescue left room for a shape";

  // The next time, the rescue costs coins.
  playUntilStuck();
  WaitFor("Rescue");
  EXPECT_TRUE(IsShowing("Paid Rescue"));
  PressButton("Paid Rescue");
  Wait(1s);
  // The game has not ended yet, so the price comes off the starting 100. The 10 coins for
  // finishing are added only with the third end, as the later figure of 110 less the price shows.
  EXPECT_EQ(store::GetInt("coinBalance"), 100 - kRescuePrice);
  EXPECT_FALSE(Current().over());

  // No rescue is left, so the third end goes straight to the game-over screen.
  playUntilStuck();
  ClearLog();
  WaitFor("Replay");
  EXPECT_THAT(Logged("log"), Not(Contains("Alert")));
  EXPECT_FALSE(IsShowing("Alert"));
  EXPECT_EQ(store::GetInt("coinBalance"), 110 - kRescuePrice);
  EXPECT_EQ(store::GetInt("BestScore_CLASSIC"), Current().score());
}

TEST_F(BlocksTest, RestartingWithTheFirstHelpOpenLeavesOnePlayScreen) {
  Begin(false);
  WaitFor("Help-Classic");
  Tap("Pause");
  PressButton("Reset");
  Wait(1s);
  EXPECT_THAT(Logged("analytics"), Not(Contains("BP_Restart")))
      << "only the game-over screen's replay counts";
  EXPECT_EQ(FindAll("Gameplay").size(), 1u);
  // The help may or may not come back with the new screen, but a second copy would mean that the
  // old one outlived the restart.
  EXPECT_LE(FindAll("Help-Classic").size(), 1u);
  EXPECT_FALSE(IsShowing("Paused"));
  const auto move = ChooseMove();
  ASSERT_TRUE(move);
  DragShape(move->slot, move->row, move->column);
  EXPECT_EQ(Current().moves(), 1);
  EXPECT_TRUE(FindAll("Help-Classic").empty()) << "picking up a shape puts the help away";
  EXPECT_EQ(store::GetInt("isBasicHelpShown"), 1);
}

TEST_F(BlocksTest, TheHandPointsASecondAfterTheFirstHelpOpens) {
  // Opens the scene without Begin, whose full second of waiting would leave too little time to see
  // the help without its hand.
  Open(kScene);
  Wait(0.7s);
  EXPECT_TRUE(IsShowing("Help-Classic"));
  EXPECT_FALSE(IsShowing("Help-Classic/Hand"));
  Wait(0.9s);
  EXPECT_TRUE(IsShowing("Help-Classic/Hand"));
}

TEST_F(BlocksTest, AGameLeftMidwayIsThereOnTheNextVisit) {
  Begin();
  DragShape(0, 0, 0);
  DragShape(0, 5, 5);
  // Copied by value, because leaving the scene takes the game and its board away.
  const Board board = Current().board();
  const int score = Current().score();
  Press(Key::Back);
  Wait(1s);
  EXPECT_NE(SceneName(), kScene);
  EXPECT_TRUE(store::Has("GameProgressCLASSIC"));

  Open(kScene);
  Wait(1s);
  EXPECT_EQ(Current().score(), score);
  EXPECT_EQ(Current().moves(), 2);
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) {
      ASSERT_EQ(Current().board().Id(row, column), board.Id(row, column)) << row << "," << column;
      // Ties the pictures to the data in both directions: a filled cell must show its tile and an
      // empty one, with id -1, must not.
      EXPECT_EQ(IsShowing(fmt::format("Block-{}-{}/Tile", row, column)), board.Id(row, column) >= 0);
    }
  }
  EXPECT_FALSE(store::Has("GameProgressCLASSIC")) << "a saved game is used up by one start";
}

// As the game wrote it before the rescue came: the counters were always 0.
constexpr char kEarlierSave[] = R"(<GameProgress>
  <ModeName>CLASSIC</ModeName>
  <BlockData>
    <Row>-1,-1,-1,-1,-1,-1,-1,-1,-1,-1</Row>
    <Row>4,4,4,-1,-1,-1,-1,-1,-1,-1</Row>
    <Row>-1,-1,-1,-1,-1,-1,-1,-1,-1,-1</Row>
    <Row>-1,-1,-1,-1,-1,-1,-1,-1,-1,-1</Row>
    <Row>-1,-1,-1,-1,-1,-1,-1,-1,-1,-1</Row>
    <Row>-1,-1,-1,-1,-1,-1,-1,-1,-1,-1</Row>
    <Row>-1,-1,-1,-1,-1,-1,-1,-1,-1,-1</Row>
    <Row>-1,-1,-1,-1,-1,-1,-1,-1,-1,-1</Row>
    <Row>-1,-1,-1,-1,-1,-1,-1,-1,-1,-1</Row>
    <Row>-1,-1,-1,-1,-1,-1,-1,-1,-1,10</Row>
  </BlockData>
  <ShapeInfo>5,-1,7</ShapeInfo>
  <Score>70</Score>
  <TotalRescueDone>0</TotalRescueDone>
  <TotalFreeRescueDone>0</TotalFreeRescueDone>
  <PlacedBombs />
  <RemainingTime>60</RemainingTime>
  <MovesCount>2</MovesCount>
</GameProgress>
)";

// The shapes come back in two steps. At 0.25 s the tray is as saved, 5, -1, 7; half a second later
// the last shape has moved into the gap, giving 5, 7, -1, and the free container stays empty.
TEST_F(BlocksTest, AnEarlierSaveComesBackWithItsShapesMovedUp) {
  store::SetString("GameProgressCLASSIC", kEarlierSave);
  store::SetInt("isBasicHelpShown", 1);
  Open(kScene);
  Wait(0.1s);
  EXPECT_TRUE(FindAll("Shape(Clone)").empty()) << "the shapes come a moment after the board";
  EXPECT_TRUE(IsShowing("Block-1-0/Tile"));
  EXPECT_TRUE(IsShowing("Block-9-9/Tile"));
  Wait(0.15s);
  EXPECT_EQ(Current().tray().slots(), (std::vector{5, -1, 7}));
  Wait(0.5s);
  EXPECT_EQ(Current().tray().slots(), (std::vector{5, 7, -1})) << "nothing new while kept shapes wait";
  EXPECT_EQ(FindAll("Shape(Clone)").size(), 2u);
  EXPECT_EQ(Current().score(), 70);
  EXPECT_EQ(Current().moves(), 2);
  EXPECT_FALSE(store::Has("GameProgressCLASSIC"));
}

// The earlier save with the bottom row full but for its last cell, where the waiting upright three ends.
std::string SaveWithABottomRowToFinish() {
  // The search text is nine times "-1," and then "10", 27 + 2 = 29 characters, and matches only
  // the last row, the one ending in 10. The replacement leaves column 9 as that row's single gap.
  std::string save = kEarlierSave;
  save.replace(save.find("-1,-1,-1,-1,-1,-1,-1,-1,-1,10"), 29, "1,1,1,1,1,1,1,1,1,-1");
  return save;
}

TEST_F(BlocksTest, TheBoardIsCheckedATenthOfASecondAfterADrop) {
  store::SetString("GameProgressCLASSIC", SaveWithABottomRowToFinish());
  Begin();
  ClearLog();
  // The upright three covers rows 7 to 9 of column 9 and so fills the gap. The helper must not
  // wait, or the check a tenth of a second later would be over before the first expectation.
  DragShape(0, 7, 9, false);
  // The cells take the shape at once; the line, its sound and its points come with the check.
  EXPECT_TRUE(IsShowing("Block-9-9/Tile"));
  EXPECT_EQ(Count("sound", "blocks/place"), 1);
  // At 0.05 s the shape lies on the board but the line is still there. After the next 0.1 s the
  // check has run, and the score goes from 70 to 70 + 100 + 30 = 200.
  Wait(0.05s);
  EXPECT_EQ(Count("sound", "blocks/clear_1"), 0);
  EXPECT_EQ(Current().score(), 70);
  EXPECT_TRUE(IsShowing("Block-9-0/Tile"));
  Wait(0.1s);
  EXPECT_EQ(Count("sound", "blocks/clear_1"), 1);
  EXPECT_EQ(Current().score(), 200) << "100 for the line and 10 for each of the three cells";
  EXPECT_TRUE(IsShowing("Points"));
  EXPECT_EQ(TextOf("Points"), "+130");
  Wait(0.6s);
  EXPECT_EQ(TextOf("Score"), "200");
  for (int column = 0; column < 10; ++column) EXPECT_FALSE(IsShowing(fmt::format("Block-9-{}/Tile", column)));
  // Only the bottom row goes; the shape's cells above it stay.
  EXPECT_TRUE(IsShowing("Block-8-9/Tile"));
  Wait(1s);
  EXPECT_FALSE(IsShowing("Points")) << "the points go a second after the count";
}

TEST_F(BlocksTest, AGameLeftJustAfterADropComesBackAsItsBoardCheckLeavesIt) {
  store::SetString("GameProgressCLASSIC", SaveWithABottomRowToFinish());
  Begin();
  DragShape(0, 7, 9, false);
  // The back key comes before the delayed check has run. The save must still hold its outcome,
  // otherwise the next visit would open on a full row that no drop is left to clear.
  Press(Key::Back);
  Wait(1s);
  ASSERT_NE(SceneName(), kScene);
  ASSERT_TRUE(store::Has("GameProgressCLASSIC"));

  Open(kScene);
  Wait(1s);
  EXPECT_EQ(Current().score(), 200);
  EXPECT_EQ(Current().moves(), 3);
  for (int column = 0; column < 10; ++column) {
    EXPECT_FALSE(Current().board().Filled(9, column)) << "no full row comes back, " << column;
  }
  EXPECT_TRUE(Current().board().Filled(8, 9));
  // The save began as 5, -1, 7. Shape 5 was placed, and 7 has moved from the third container to
  // the first.
  EXPECT_EQ(Current().tray().slots(), (std::vector{7, -1, -1})) << "the shape left waits in the first";
}

TEST_F(BlocksTest, TwoLinesBuyTenSecondsButNoMoreThanTheFullMinute) {
  // The right column and the bottom row each lack the three cells the waiting upright three fills.
  std::string rows;
  for (int row = 0; row < 10; ++row) {
    // Rows 0 to 6 fill only the last column, rows 7 and 8 are empty, and row 9 lacks only its last
    // cell. One upright three at (7, 9) therefore completes column 9 and row 9 together.
    rows += row < 7   ? "<Row>-1,-1,-1,-1,-1,-1,-1,-1,-1,1</Row>"
            : row < 9 ? "<Row>-1,-1,-1,-1,-1,-1,-1,-1,-1,-1</Row>"
                      : "<Row>1,1,1,1,1,1,1,1,1,-1</Row>";
  }
  const std::string save = "<GameProgress><ModeName>TIMED</ModeName><BlockData>" + rows +
                           "</BlockData><ShapeInfo>5,-1,7</ShapeInfo><Score>70</Score>"
                           "<TotalRescueDone>0</TotalRescueDone><TotalFreeRescueDone>0</TotalFreeRescueDone>"
                           "<PlacedBombs/><RemainingTime>58</RemainingTime><MovesCount>2</MovesCount>"
                           "</GameProgress>";
  store::SetString("GameProgressTIMED", save);
  store::SetInt("isHelpShown_TIMED", 1);
  Begin();
  Tap("Pause");
  PressButton("Modes");
  PressButton("btn-timed");
  Wait(0.8s);
  const BlockPuzzleTimer& timer = *Blocks().timeSlider;
  // 58 s less the 0.8 s waited since the mode was chosen.
  EXPECT_NEAR(timer.timeRemaining, 57.2f, 0.15f) << "the saved 58 s, running";
  DragShape(0, 7, 9, false);
  Wait(0.3s);
  EXPECT_EQ(Current().score(), 70 + 300 + 30) << "a row and a column";
  // About 57 + 10 would make 67, but the clock is capped at 60 and has run for some 0.2 s since.
  // The whole-second reading drops the fraction, hence 59.
  EXPECT_NEAR(timer.timeRemaining, 59.8f, 0.15f) << "60 at most, not 67";
  EXPECT_EQ(timer.GetRemainingTime(), 59);
}

TEST_F(BlocksTest, ATimedSaveWithNoTimeLeftEndsAtTheFirstTick) {
  std::string save = kEarlierSave;
  // Both replacements depend on exact lengths: "CLASSIC" has 7 characters, and "<RemainingTime>60"
  // has 15 + 2 = 17. The first CLASSIC in the text is the mode name.
  save.replace(save.find("CLASSIC"), 7, "TIMED");
  save.replace(save.find("<RemainingTime>60"), 17, "<RemainingTime>0");
  store::SetString("GameProgressTIMED", save);
  store::SetInt("isHelpShown_TIMED", 1);
  store::SetInt("isBasicHelpShown", 1);
  Begin();
  Tap("Pause");
  PressButton("Modes");
  PressButton("btn-timed");
  WaitFor("Alert", 2s);
  EXPECT_EQ(TextOf("Alert"), "Time's up!");
  // A save thrown away would also give a timed game, but with a score of 0 and a full minute on
  // the clock.
  EXPECT_EQ(Current().score(), 70) << "the saved game was restored";
}

// Three kinds of damage are stored: a save cut off in the middle, text where a number belongs, and
// a negative best score. Each falls back to its default by itself and leaves its own warning, and
// the unreadable save is removed as well.
TEST_F(BlocksTest, BadStoredDataGivesTheDefaults) {
  store::SetString("GameProgressCLASSIC",
                   "<GameProgress><ModeName>CLASSIC</ModeName><BlockData><Row>1,2</Row><Row>3");
  store::SetString("coinBalance", "plenty");
  store::SetInt("BestScore_CLASSIC", -40);
  Begin();
  EXPECT_EQ(Current().board().rows(), 10);
  EXPECT_EQ(Current().moves(), 0);
  EXPECT_FALSE(store::Has("GameProgressCLASSIC"));
  EXPECT_EQ(TextOf("Coins"), "100");
  // Zero is written out here, whereas the coin counter shows an empty text for it.
  EXPECT_EQ(TextOf("Best"), "0");
  const auto logged = Logged("warning");
  EXPECT_THAT(logged, Contains(HasSubstr("saved block game cannot be read")));
  EXPECT_THAT(logged, Contains(HasSubstr("coinBalance is not a number")));
  EXPECT_THAT(logged, Contains(HasSubstr("BestScore_CLASSIC holds -40")));
}

TEST_F(BlocksTest, TheMenusSettingsShopAndLanguageScreensOpenAndCloseInTurn) {
  store::SetInt("coinBalance", 1234);
  Begin();
  Tap("Pause");
  PressButton("Modes");
  PressButton("btn-settings");
  WaitFor("Setting");
  // One switch for the effects, wherever it is shown.
  PressButton("Effects/Sound Switch");
  // The stored value runs against the key's name: 1 means that the effects are off, and a missing
  // key counts as on. The music key works the same way.
  EXPECT_EQ(store::GetInt("isSoundEnabled"), 1);
  PressButton("Language");
  WaitFor("English");
  Wait(0.3s);
  EXPECT_FALSE(IsShowing("Setting")) << "the settings make way for the languages";
  PressButton("Done");
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Language"));
  EXPECT_TRUE(IsShowing("btn-classic")) << "back on the mode menu";

  PressButton("btn-shop");
  WaitFor("Shop");
  // The shop's counter runs up to the balance, so its text is read only after the count has ended.
  Wait(1s);
  EXPECT_EQ(TextOf("Shop Coins"), "1,234");
  PressButton("Done");
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Shop"));

  PressButton("btn-classic");
  Wait(1s);
  Tap("Pause");
  WaitFor("Paused");
  // The switch was turned in the settings but is read here on the pause screen, which shows that
  // both follow the same stored value.
  EXPECT_FALSE(Find("Effects/Sound Switch").Get<ui::Toggle>()->isOn()) << "the pause screen's switch agrees";
}

TEST_F(BlocksTest, TheMenusRoundButtonsRateShareAnswerAndOpenTheLanguages) {
  Begin();
  Tap("Pause");
  PressButton("Modes");
  // Rating needs the network: offline the button does nothing.
  device::Simulated().online = false;
  PressButton("btn-rate");
  Wait(0.3s);
  EXPECT_THAT(Logged("link"), testing::IsEmpty());
  device::Simulated().online = true;
  PressButton("btn-rate");
  // Exactly one link: the press made offline must not be kept and sent once the network is back.
  EXPECT_THAT(Logged("link"), testing::ElementsAre(shell::links::StorePage()));

  PressButton("btn-share");
  ASSERT_EQ(Logged("share").size(), 1u);
  EXPECT_THAT(Logged("share")[0], HasSubstr(shell::links::StoreListing()));
  PressButton("btn-messages");
  Wait(0.2s);
  EXPECT_THAT(playtest::ShownTexts(), Contains("No messages yet."));

  PressButton("btn-language");
  WaitFor("English");
  // Opened from the menu this time and not from the settings, so closing it has to uncover the
  // menu in the same way.
  EXPECT_EQ(StackManager::Instance().PeekWindow()->name(), "Language");
  PressButton("Done");
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("btn-classic")) << "back on the mode menu";

  // The settings' own Rate goes to the store's web page, online or not.
  PressButton("btn-settings");
  PressButton("Setting/Card/Rate");
  EXPECT_THAT(Logged("link"), testing::ElementsAre(shell::links::StorePage(), shell::links::StoreListing()));
}

TEST_F(BlocksTest, LeavingFromTheQuestionGoesHomeHalfASecondLaterWithTheAppsFrameRate) {
  // Read before the game opens, because the game sets its own rate of 60 and must give this one
  // back on leaving.
  const int appRate = device::TargetFrameRate();
  Begin();
  EXPECT_EQ(device::TargetFrameRate(), 60);
  Tap("Pause");
  PressButton("Modes");
  PressButton("Leave");
  // Counting the scenes logged so far shows whether a change has begun: none at 0.4 s, at least
  // one at 0.9 s. The assertion that follows also keeps back() from being called on an empty list.
  const std::size_t scenes = Logged("scene").size();
  PressButton("Quit Game");
  Wait(0.4s);
  EXPECT_EQ(Logged("scene").size(), scenes) << "still in the game";
  Wait(0.5s);
  ASSERT_GT(Logged("scene").size(), scenes);
  EXPECT_NE(Logged("scene").back(), kScene) << "back in the app's menu";
  EXPECT_EQ(device::TargetFrameRate(), appRate);
}

TEST_F(BlocksTest, TheGamesOwnSoundSwitchSilencesItsEffects) {
  Begin();
  Tap("Pause");
  PressButton("Sound Switch");
  EXPECT_EQ(store::GetInt("isSoundEnabled"), 1);
  EXPECT_EQ(Find("Effects/Icon").Get<ui::Image>()->sprite().name(), "icon_sound_off");
  // Turning the switch off still clicks, so the log is cleared before counting the silence.
  ClearLog();
  PressButton("Resume");
  Wait(0.5s);
  DragShape(0, 0, 0);
  EXPECT_EQ(Count("sound", "blocks/place"), 0);
  EXPECT_EQ(Count("sound", "kit/click"), 0) << "a button's click is an effect too";
}

TEST_F(BlocksTest, TheMusicStartsAfterASecondAndItsSwitchIsKept) {
  Begin();
  EXPECT_EQ(Count("sound", "blocks/music"), 1);
  Tap("Pause");
  PressButton("Music Switch");
  EXPECT_EQ(store::GetInt("isMusicEnabled"), 1);
  EXPECT_FALSE(Find("Music").Get<AudioSource>()->playing());
  EXPECT_EQ(Find("Tune/Icon").Get<ui::Image>()->sprite().name(), "icon_music_off");

  ClearLog();
  // The store outlives the restart, so the second visit reads the switch as it was left. Two
  // seconds go well past the moment the music would have started.
  Restart();
  Open(kScene);
  Wait(2s);
  EXPECT_EQ(Count("sound", "blocks/music"), 0);
  Tap("Pause");
  PressButton("Music Switch");
  EXPECT_EQ(store::GetInt("isMusicEnabled"), 0);
  // Turning the music on starts it straight away, without leaving the scene.
  EXPECT_EQ(Count("sound", "blocks/music"), 1);
  EXPECT_EQ(Find("Tune/Icon").Get<ui::Image>()->sprite().name(), "icon_music");
}

TEST_F(BlocksTest, EachSwitchClicksOnceAndOnlyWhileEffectsAreOn) {
  Begin();
  Tap("Pause");
  const struct {
    const char* button;
    int clicks;
  } presses[] = {
      {"Music Switch", 1},  // music off
      {"Sound Switch", 1},  // effects off: the last click heard
      {"Music Switch", 0},  // music on, with effects off
      {"Sound Switch", 0},  // effects on
      {"Music Switch", 1},  // music off again
  };
  for (const auto& press : presses) {
    WaitFor(press.button);
    Wait(0.4s);
    ClearLog();
    Tap(press.button);
    Wait(0.2s);
    // The two sounds are added up, so a switch may use either one, but a switch that played both
    // would give 2 and fail.
    EXPECT_EQ(Count("sound", "kit/toggle") + Count("sound", "kit/click"), press.clicks) << press.button;
  }
}

TEST_F(BlocksTest, LeavingByHomeOrTheBackKeyInMidDragLeavesNothingBehind) {
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "Home");
    store::SetInt("isHelpShown_TIMED", 1);
    Begin();
    // A timed game, so that a clock and the music are running too.
    Tap("Pause");
    PressButton("Modes");
    PressButton("btn-timed");
    Wait(1s);
    DragShape(0, 0, 0);
    // The second shape is still held over the board while the game is being left. The finger is
    // lifted only afterwards, so its release arrives while the scene is going.
    Down(0, ShapeIn(0));
    Move(0, BoardCell(4, 4));
    if (byBackKey) {
      Press(Key::Back);
    } else {
      // A second finger is needed, as the first is busy with the shape.
      Down(1, "Home");
      Up(1);
    }
    Up(0);
    Wait(1.5s);
    EXPECT_NE(SceneName(), kScene);
    EXPECT_TRUE(FindAll("Gameplay").empty());
    EXPECT_TRUE(shell::GatesOpen());
    // Sounds made before this point are allowed; only what plays in the next two seconds, in the
    // menu, would show that something lived on.
    ClearLog();
    Wait(2s);
    EXPECT_THAT(Logged("sound"), Not(Contains(HasSubstr("blocks/")))) << "no sound of the game goes on";
    EXPECT_TRUE(store::Has("GameProgressTIMED")) << "the game is kept for the next visit";
  }
}

TEST_F(BlocksTest, APreviewNeverCoversABomb) {
  store::SetInt("isHelpShown_BLAST", 1);
  Begin();
  Tap("Pause");
  PressButton("Modes");
  PressButton("btn-blast");
  Wait(0.6s);
  int held = 0;
  for (int move = 0; move < 40 && !IsShowing("Gameover"); ++move) {
    const auto next = ChooseMove();
    ASSERT_TRUE(next);
    DragShape(next->slot, next->row, next->column, false);
    Wait(0.35s);
    // The next shape hovers over the board while the bombs count down.
    const auto hover = ChooseMove();
    // Without a place to hover, or with the game already ended by a bomb, there is nothing more to
    // watch.
    if (!hover || Current().over()) break;
    const Vec2 finger = playtest::Target(ShapeIn(hover->slot)).point();
    Down(0, finger);
    Move(0, playtest::Target(BoardCell(hover->row, hover->column)).point() - Vec2(0, 230));
    for (int frame = 0; frame < 40; ++frame) {
      // Looks after each single frame, since a preview and a bomb sharing a cell for one frame
      // only would slip past a longer wait.
      Step();
      for (const Ref<Node>& preview : FindAll("Preview")) {
        const Node& cell = *preview->parent();
        ASSERT_FALSE(cell.Find("Bomb")->active()) << cell.name() << " after move " << move + 1;
        // Counts the previews seen. Without the final check on it, the test would pass even if no
        // preview had ever appeared.
        ++held;
      }
    }
    Up(0);
    Wait(0.5s);
  }
  EXPECT_GT(held, 0) << "the hovering shape showed where it would land";
}

class Probe final : public Singleton<Probe> {};

// The first copy to arrive wins, and the second goes together with its whole node. In a scene
// without one, Instance() makes it on a node named Controller and returns that same one from then
// on.
TEST_F(BlocksTest, AOneOfAKindComponentIsFoundOrMadeAndASecondCopyGoes) {
  Open("Two probes", [](Scene& scene) {
    scene.Add("First").With<Probe>();
    scene.Add("Second").With<Probe>();
  });
  Step(2);
  EXPECT_EQ(&Probe::Instance().node(), &Find("First"));
  EXPECT_TRUE(FindAll("Second").empty());

  Open("No probe", [](Scene&) {});
  Step(2);
  // Has to be asked before Instance(), which would itself create the component.
  EXPECT_FALSE(Probe::Exists()) << "none outlives its scene";
  EXPECT_EQ(Probe::Instance().node().name(), "Controller");
  EXPECT_EQ(&Probe::Instance(), &Probe::Instance());
}

// Of the six pictures and boxes only two count. "Shadow", "Block-1" and "Frame" lack three parts
// and "Block-2-2" is hidden, which leaves "Block-0-1" and, one level deeper, "Block-x-2", read as
// row 0, column 2. The start offsets are the row and column of the first.
TEST_F(BlocksTest, AShapesCellsAreItsActiveDescendantsWithThreePartNames) {
  Open("One shape", [](Scene& scene) {
    auto& canvas = ui::AddCanvas(scene);
    Node& shape = canvas.node().Add("Shape");
    shape.With<ui::Box>();
    ui::AddImage(shape, "Shadow", "blocks/cell");
    ui::AddImage(shape, "Block-1", "blocks/cell");
    ui::AddImage(shape, "Block-0-1", BlockSprite(3));
    auto& frame = ui::AddBox(shape, "Frame");
    ui::AddImage(frame, "Block-x-2", BlockSprite(0));
    ui::AddImage(frame, "Block-2-2", BlockSprite(0)).Hidden();
    shape.With<ShapeInfo>().ShapeID = 12;
  });
  const ShapeInfo& info = *Find("Shape").Get<ShapeInfo>();
  ASSERT_EQ(info.ShapeBlocks.size(), 2u) << "a hidden cell and names of other parts are not cells";
  EXPECT_EQ(info.ShapeBlocks[1].rowID, 0) << "a part that is not a number reads as 0";
  EXPECT_EQ(info.ShapeBlocks[1].columnID, 2);
  EXPECT_EQ(info.firstBlock->name(), "Block-0-1");
  EXPECT_EQ(info.startOffsetX, 0);
  EXPECT_EQ(info.startOffsetY, 1);
  EXPECT_EQ(info.blockImage.name(), BlockSprite(3).name()) << "the shape wears its first cell's picture";
}

TEST_F(BlocksTest, AWindowWithItsAnimationGoesAfterItAndOneWithoutAtOnce) {
  // These references do not keep a window alive: one reads as false once its node is gone, and the
  // expectations on closing use exactly that.
  std::map<std::string, Ref<Node>> windows;
  Open("Windows", [&windows](Scene& scene) {
    auto& canvas = ui::AddCanvas(scene);
    auto& animated = kit::AddDialog(canvas, "Animated", "Hello");
    animated.node().With<PopupAnimation>();
    auto& sudden = kit::AddDialog(canvas, "Sudden", "Hello");
    sudden.node().With<PopupAnimation>().AnimateOnLoad = false;
    windows = {{"Animated", animated.node()},
               {"Sudden", sudden.node()},
               {"Plain", ui::AddPanel(canvas, "Plain").Hidden().node()}};
  });
  auto& stack = StackManager::Instance();
  for (const auto& [name, window] : windows) {
    // The stack gets its windows by name from such functions. Here each hands over a node built
    // beforehand, so the test can follow the very window that was opened.
    stack.screens[name] = [window] { return window; };
  }
  const auto cardScale = [](const char* window) {
    return Find(fmt::format("{}/Card", window)).localScale().x;
  };

  stack.SpawnUIScreen("Animated", true);
  // Short enough to catch the card before it has reached its full size.
  Wait(0.05s);
  EXPECT_LT(cardScale("Animated"), 0.99f) << "still popping in";
  stack.SpawnUIScreen("Sudden", true);
  EXPECT_FLOAT_EQ(cardScale("Sudden"), 1) << "in at once";
  stack.SpawnUIScreen("Plain", true);
  EXPECT_TRUE(IsShowing("Plain"));

  // The back action takes each away from the top: the plain one at once, the others after their close.
  stack.OnBackButtonPressed();
  EXPECT_THAT(playtest::FindAll("Plain"), testing::IsEmpty());
  Wait(0.3s);
  stack.OnBackButtonPressed();
  Wait(0.1s);
  // AnimateOnLoad only skips the way in; the close still runs, and the window lives until it ends,
  // somewhere between 0.1 s and 0.3 s after the back action.
  EXPECT_TRUE(windows["Sudden"]) << "its close takes a moment";
  Wait(0.2s);
  EXPECT_FALSE(windows["Sudden"]);
  ASSERT_EQ(stack.WindowStack.size(), 1u);
  EXPECT_EQ(stack.PeekWindow(), windows["Animated"]);
}

TEST_F(BlocksTest, WindowsCopiedFromTemplatesGoOnTheCanvasAndOnTheStackOnlyWhenAsked) {
  Open("Templates", [](Scene& scene) {
    auto& canvas = ui::AddCanvas(scene);
    scene.Add("Game").With<GameController>().UICanvas = canvas.node();
  });
  auto& stack = StackManager::Instance();
  const Template board{"Board", [](Node& node) { ui::AddPanel(node, "Body"); }};
  // The same template is listed under two paths. The gameplay call takes a bare name and finds it
  // under Prefabs/GamePlay, while the other call takes the full path.
  stack.templates["Prefabs/GamePlay/Board"] = board;
  stack.templates["Prefabs/Extras/Board"] = board;
  const Ref<Node> canvas = GameController::Instance().UICanvas;

  const Ref<Node> kept = stack.SpawnGamePlayScreen("Board", false);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->name(), "Board(Clone)");
  EXPECT_EQ(kept->parent(), canvas);
  EXPECT_THAT(stack.WindowStack, IsEmpty());
  const Ref<Node> pushed = stack.SpawnGamePlayScreen("Board", true);
  EXPECT_EQ(stack.PeekWindow(), pushed);

  const Ref<Node> byPath = stack.SpawnScreenAtPath("Prefabs/Extras/Board");
  ASSERT_TRUE(byPath);
  EXPECT_EQ(byPath->name(), "Board") << "a window copied by its path keeps the template's name";
  EXPECT_EQ(stack.PeekWindow(), pushed) << "and stays off the stack";

  // An unknown name gives nothing and pushes nothing, even when a place on the stack was asked
  // for; the stack still holds its one window.
  EXPECT_FALSE(stack.SpawnGamePlayScreen("Missing", true));
  EXPECT_FALSE(stack.SpawnScreenAtPath("Prefabs/GamePlay/Missing"));
  EXPECT_EQ(stack.WindowStack.size(), 1u);
}

TEST(BlocksCoinsTest, CountsAreWrittenWithGroupedThousandsAndNothingForZero) {
  const std::pair<int, const char*> counts[] = {{0, ""},          {7, "7"},          {999, "999"},
                                                {1000, "1,000"},  {12345, "12,345"}, {1234567, "1,234,567"},
                                                {-1500, "-1,500"}};
  // Zero gives an empty text rather than "0", a rule that the coin counter's expectations below
  // depend on.
  for (const auto& [value, text] : counts) EXPECT_EQ(CountText(value), text) << value;
}

// The step is the balance divided by 50 without the remainder: 12345 gives 246, so 25 steps reach
// 6,150, and the last frame jumps to the exact balance. For 30 the step is 0, so the counter stays
// blank until that jump.
TEST_F(BlocksTest, TheCoinCounterCountsToTheBalanceInFiftyFrames) {
  const struct {
    int stored;
    const char* midway;
    const char* end;
  } balances[] = {
      {30, "", "30"},  // less than 50 coins: steps of 0, then the balance at once
      {0, "", ""},
      {12345, "6,150", "12,345"},
  };
  for (const auto& balance : balances) {
    SCOPED_TRACE(balance.stored);
    // Each balance needs a fresh start, since the count being measured begins with the scene.
    Restart();
    store::SetInt("coinBalance", balance.stored);
    store::SetInt("isBasicHelpShown", 1);
    Open(kScene);
    // 25 of the 49 steps of 246.
    Step(24);
    EXPECT_EQ(TextOf("Coins"), balance.midway);
    // 24 + 30 = 54 frames, a little past the fifty.
    Step(30);
    EXPECT_EQ(TextOf("Coins"), balance.end);
  }
}

// Paying 50 of 60 leaves 10, so 11 is refused with the balance untouched, while exactly 10 is
// accepted and empties it.
TEST_F(BlocksTest, CoinsArePaidOnlyWhenThereAreEnough) {
  store::SetInt("coinBalance", 60);
  Begin();
  auto& coins = CurrencyManager::Instance();
  EXPECT_TRUE(coins.deductBalance(50));
  EXPECT_FALSE(coins.deductBalance(11));
  EXPECT_EQ(store::GetInt("coinBalance"), 10);
  EXPECT_TRUE(coins.deductBalance(10));
  EXPECT_EQ(coins.GetCoinBalance(), 0);
  Step(60);
  EXPECT_EQ(TextOf("Coins"), "");
  // From 0 the balance goes to five below the largest int. Ten more would overflow, so the sum has
  // to be held at the limit.
  coins.AddCoinBalance(INT_MAX - 5);
  coins.AddCoinBalance(10);
  EXPECT_EQ(store::GetInt("coinBalance"), INT_MAX) << "a reward stops at the limit";
}

// On every phone shape the board hangs right under the scoreboard, and the tray lies below it with
// its shapes wholly on screen.
TEST(BlocksLayoutTest, TheBoardSitsUnderTheScoreboardOnEveryShape) {
  // The width stays the same and only the height grows, so a layout that spread the spare height
  // between scoreboard and board would fail on the taller screen.
  for (const IVec2 size : {IVec2{540, 960}, IVec2{540, 1200}}) {
    SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
    // Each size gets its own driver, made before the store is written and the scene opened.
    playtest::Driver driver({.size = size});
    store::SetInt("isBasicHelpShown", 1);
    driver.Open(kScene);
    driver.Wait(1s);
    const Rect scoreboard = playtest::ScreenRectOf(playtest::Find("Scoreboard"));
    const Rect board = playtest::ScreenRectOf(playtest::Find("Gameplay/Game-Content/Board"));
    const Rect shelf = playtest::ScreenRectOf(playtest::Find("Shelf"));
    // Screen y grows upwards, so this is the scoreboard's lower edge less the board's upper edge:
    // above 0 they do not overlap, below 100 the board hangs close beneath.
    EXPECT_GT(scoreboard.min.y - board.max.y, 0);
    EXPECT_LT(scoreboard.min.y - board.max.y, 100) << "a strip left empty above the board";
    EXPECT_LT(shelf.max.y, board.min.y);
    // The lower edge of the shelf must stay above the bottom of the screen, or the waiting shapes
    // would be cut off.
    EXPECT_GT(shelf.min.y, 0);
  }
}

}  // namespace
}  // namespace kk::blocks
