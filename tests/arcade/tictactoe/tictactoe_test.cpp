#include "arcade/tictactoe/tic_tac.h"
#include "engine/ui/image.h"
#include "shell/ads/scene_ad_manager.h"
#include "shell/gates.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::tictactoe {
namespace {

using testing::Contains;

constexpr char kScene[] = "tictactoe";

class TicTacToeTest : public PlayTest {
 protected:
  /// Plays the cells in turn, X first, as two players would.
  void Play(std::initializer_list<int> cells) {
    for (const int cell : cells) {
      Tap(fmt::format("Cell {}", cell));
      Wait(0.2s);
    }
  }

  /// The sign that a cell shows: "X", "O", or "" while it is clear.
  static std::string SignIn(int cell) {
    const auto image = Find(fmt::format("Cell {}", cell)).Get<ui::Image>();
    if (image->color().a == 0) return "";
    return image->sprite().name() == "x" ? "X" : "O";
  }

  /// What the result panel says, by its caption picture.
  static std::string ResultCaption() {
    const auto pictures = Find("Game Over").GetAllInChildren<ui::Image>();
    for (const Ref<ui::Image>& picture : pictures) {
      const std::string name = picture->sprite().name();
      if (name.ends_with("_winner_text")) return name;
    }
    return "";
  }

  void ExpectTallies(const char* x, const char* draws, const char* o) {
    EXPECT_EQ(TextOf("X Wins/Value"), x);
    EXPECT_EQ(TextOf("Draws/Value"), draws);
    EXPECT_EQ(TextOf("O Wins/Value"), o);
  }

  void Restart() {
    Tap("Restart");
    Wait(0.5s);
  }
};

TEST_F(TicTacToeTest, EachSideWinsAndADrawIsCountedInTheTallies) {
  Open(kScene);
  WaitForAds(*this);
  ClearLog();
  EXPECT_EQ(TextOf("Side"), "X");
  ExpectTallies("0", "0", "0");

  // X takes the top row.
  Play({0, 3, 1, 4});
  EXPECT_EQ(SignIn(0), "X");
  EXPECT_EQ(SignIn(3), "O");
  EXPECT_EQ(TextOf("Side"), "X");
  EXPECT_EQ(Count("sound", "tictactoe/x_place"), 2);
  EXPECT_EQ(Count("sound", "tictactoe/o_place"), 2);
  EXPECT_EQ(Count("haptic", "medium"), 4);
  // A played cell takes no second sign.
  Tap("Cell 0");
  Wait(0.2s);
  EXPECT_EQ(SignIn(0), "X");
  EXPECT_EQ(TextOf("Side"), "X");
  Play({2});
  EXPECT_EQ(ResultCaption(), "x_winner_text");
  EXPECT_TRUE(IsShowing("Restart"));
  EXPECT_EQ(Count("sound", "tictactoe/win"), 1);
  ExpectTallies("1", "0", "0");
  // The board is shut until the restart.
  Tap("Cell 8");
  EXPECT_EQ(SignIn(8), "");

  Restart();
  EXPECT_FALSE(IsShowing("Game Over"));
  EXPECT_THAT(Logged("analytics"), Contains("TT_Restart"));
  EXPECT_THAT(Logged("sound"), Contains("tictactoe/click"));
  for (int cell = 0; cell < 9; ++cell) EXPECT_EQ(SignIn(cell), "") << cell;
  EXPECT_EQ(TextOf("Side"), "X");

  // O takes the falling diagonal.
  Play({1, 0, 2, 4, 5, 8});
  EXPECT_EQ(ResultCaption(), "o_winner_text");
  ExpectTallies("1", "0", "1");

  // The next game still begins with X; this one fills the board without a line. Every second restart
  // brings an ad first.
  Restart();
  CloseAd(*this);
  ClearLog();
  Play({0, 1, 2, 4, 3, 5, 7, 6, 8});
  EXPECT_EQ(ResultCaption(), "draw_winner_text");
  EXPECT_EQ(SignIn(0), "X");
  EXPECT_EQ(Count("sound", "tictactoe/draw"), 1);
  EXPECT_EQ(Count("sound", "tictactoe/win"), 0);
  ExpectTallies("1", "1", "1");

  // The tallies last as long as the scene.
  Restart();
  ExpectTallies("1", "1", "1");
  Open(kScene);
  ExpectTallies("0", "0", "0");
}

TEST_F(TicTacToeTest, ANinthMoveThatMakesTwoLinesIsOneWin) {
  Open(kScene);
  Wait(0.5s);
  // X's last move, the ninth, in the middle completes a column and a diagonal at once.
  Play({1, 0, 7, 3, 2, 5, 6, 8, 4});
  EXPECT_EQ(ResultCaption(), "x_winner_text");
  ExpectTallies("1", "0", "0");
  EXPECT_EQ(Count("sound", "tictactoe/win"), 1);
  EXPECT_EQ(Count("sound", "tictactoe/draw"), 0);
}

// The counter of rounds is shared by every toy: a restart asks for an ad only when it was odd before.
TEST_F(TicTacToeTest, ARestartAsksForAnAdOnEverySecondSharedRound) {
  Open(kScene);
  WaitForAds(*this);
  for (const int before : {0, 1}) {
    shell::SceneAdManager::instance->adCounter = before;
    Play({0, 3, 1, 4, 2});
    Restart();
    EXPECT_EQ(shell::SceneAdManager::instance->adCounter, before + 1);
    EXPECT_EQ(shell::StaticScript::canTouchItem, before == 0) << before;
  }
  CloseAd(*this);
  EXPECT_TRUE(shell::StaticScript::canTouchItem);
  ExpectTallies("2", "0", "0");
}

}  // namespace
}  // namespace kk::tictactoe
