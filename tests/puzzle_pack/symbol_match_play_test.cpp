#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <tuple>

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "support/play_test.h"

namespace kk {
namespace {

using testing::Contains;

constexpr char kScene[] = "PackSymbolMatch";

constexpr std::array kNames{"one",     "two",     "three",     "four",     "five",     "six",      "seven",
                            "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen", "fourteen",
                            "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};

/// The number a picture shows, or 0.
int NumberOf(const Sprite& picture, std::string_view family) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (picture.name() == fmt::format("{}_{}", family, kNames[i])) return static_cast<int>(i) + 1;
  return 0;
}

class SymbolMatchPlayTest : public PlayTest {
 protected:
  /// What the player sees: the number on each cell of the grid, 0 where none has settled.
  std::array<std::array<int, 5>, 5> Grid() {
    std::array<std::array<int, 5>, 5> grid{};
    for (const Ref<Node>& piece : FindAll("Piece(Clone)")) {
      const Vec2 at = ScreenRectOf(*piece).center();
      for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
          if (glm::distance(at, ScreenRectOf(Find(fmt::format("Cell {} {}", x, y))).center()) < 4)
            grid[x][y] = NumberOf(piece->Find("number")->Get<ui::Image>()->sprite(), "number");
    }
    return grid;
  }
  /// The coin about to fly: the largest one.
  int Coin() {
    int coin = 0;
    float largest = 0;
    for (const Ref<Node>& symbol : FindAll("Symbol(Clone)"))
      if (const float size = ScreenRectOf(*symbol).size().x; size > largest) {
        largest = size;
        coin = NumberOf(symbol->Find("number")->Get<ui::Image>()->sprite(), "symbol");
      }
    return coin;
  }
};

/// Whether a piece of this number at (x, y) would line up three or more with its equal neighbours.
bool Lines(const std::array<std::array<int, 5>, 5>& grid, int x, int y, int number) {
  int beside = 0;
  for (const auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
    for (int i = x + dx, j = y + dy; i >= 0 && i < 5 && j >= 0 && j < 5 && grid[i][j] == number;
         i += dx, j += dy)
      ++beside;
  return beside >= 2;
}

/// Every stored key with what it holds, read as each kind.
std::map<std::string, std::tuple<int, float, std::string>> Stored() {
  std::map<std::string, std::tuple<int, float, std::string>> stored;
  for (const std::string& key : store::Keys())
    stored[key] = {store::GetInt(key), store::GetFloat(key), store::GetString(key)};
  return stored;
}

TEST_F(SymbolMatchPlayTest, CoinsAreSpentOnOnePieceUntilTheGameIsLostAndItCanBePlayedAgain) {
  Open(kScene);
  Wait(1.5s);  // The grid falls in.
  EXPECT_EQ(FindAll("Symbol(Clone)").size(), 5u);
  EXPECT_EQ(FindAll("Piece(Clone)").size(), 25u);
  const auto before = Stored();
  ClearLog();

  // One piece takes every coin: once it passes the falling numbers it can match nothing, and no coin comes
  // back.
  int taps = 0;
  for (; taps < 60 && !IsShowing("Game Over"); ++taps) {
    Tap("Cell 2 2");
    Wait(0.6s);
  }
  ASSERT_TRUE(WaitUntil([] { return IsShowing("Game Over"); }, 2s));
  EXPECT_GE(taps, 5);
  EXPECT_EQ(Count("sound", "puzzle_pack/match/fly"), Count("sound", "puzzle_pack/match/land"));
  EXPECT_EQ(Count("sound", "kit/lose"), 1);
  EXPECT_EQ(Count("log", "游戏失败！！！！"), 1);
  EXPECT_TRUE(FindAll("Symbol(Clone)").empty());
  // The piece that took the coins shows the sum it was last given.
  const std::vector<std::string> logged = Logged("log");
  const auto last = std::find(logged.begin(), logged.end(), "游戏失败！！！！");
  ASSERT_NE(last, logged.begin());
  EXPECT_EQ(Grid()[2][2], std::min(20, std::stoi(*(last - 1))));

  // Under the end, the board answers no more than by saying so.
  Wait(1s);
  EXPECT_EQ(Count("sound", "kit/lose"), 1);
  // The game keeps no score, level or progress: the store is as it was.
  EXPECT_EQ(Stored(), before);

  Tap("Restart");
  WaitForScene(kScene);
  Wait(1.5s);
  EXPECT_FALSE(IsShowing("Game Over"));
  EXPECT_EQ(FindAll("Symbol(Clone)").size(), 5u);
}

TEST_F(SymbolMatchPlayTest, EqualNumbersClearAndEarnACoinBack) {
  Open(kScene);
  Wait(1.5s);
  ClearLog();
  // The player looks for a piece that the coin would make equal to two in line with it.
  const auto grid = Grid();
  const int coin = Coin();
  ASSERT_GE(coin, 1);
  std::optional<std::pair<int, int>> chosen;
  for (int x = 0; x < 5 && !chosen; ++x)
    for (int y = 0; y < 5 && !chosen; ++y)
      if (grid[x][y] > 0 && Lines(grid, x, y, grid[x][y] + coin)) chosen = {x, y};
  ASSERT_TRUE(chosen) << "this seed's board offers no match";
  const size_t coins = FindAll("Symbol(Clone)").size();
  Tap(fmt::format("Cell {} {}", chosen->first, chosen->second));
  Wait(1s);
  EXPECT_GE(Count("sound", "puzzle_pack/match/clear"), 1);
  // Spent one, and got one back for the match: no more than five are ever held.
  EXPECT_EQ(FindAll("Symbol(Clone)").size(), std::min<size_t>(coins, 5));
  Wait(1.5s);
  EXPECT_EQ(FindAll("Piece(Clone)").size(), 25u) << "the grid filled again";
  for (const auto& column : Grid())
    for (const int number : column) EXPECT_GT(number, 0);
}

TEST_F(SymbolMatchPlayTest, AVisitLeavesMultiTouchAndTheBackKeyAsTheyWere) {
  Boot();
  WaitForScene("NewSelectionMenu");
  const bool multiTouch = input::MultiTouch();
  Open(kScene);
  Wait(1s);
  Tap("Cell 0 0");
  Wait(0.2s);
  Press(Key::Back);
  WaitForScene("NewSelectionMenu");
  EXPECT_EQ(input::MultiTouch(), multiTouch);
  // The back key goes on doing in the menu what it did: another game is left by it as before.
  Open(kScene);
  Wait(0.5s);
  Press(Key::Back);
  WaitForScene("NewSelectionMenu");
  EXPECT_TRUE(IsShowing("Menu Canvas"));
}

TEST_F(SymbolMatchPlayTest, TwoFingersLiftedTogetherSendOneCoin) {
  Open(kScene);
  Wait(1.5s);
  ClearLog();
  Down({{0, "Cell 1 1"}, {1, "Cell 3 3"}});
  Up(0);
  Up(1);
  Wait(1s);
  EXPECT_EQ(Count("sound", "puzzle_pack/match/fly"), 1);
  EXPECT_EQ(Count("sound", "puzzle_pack/match/land"), 1);
}

}  // namespace
}  // namespace kk
