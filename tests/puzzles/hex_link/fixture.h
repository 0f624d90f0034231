#pragma once

#include <optional>
#include <vector>

#include "engine/storage/store.h"
#include "puzzles/hex_link/game_hexa.h"
#include "puzzles/hex_link/hexa_root.h"
#include "puzzles/hex_link/storage.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::hex_link {

class HexLinkTest : public PlayTest {
 protected:
  using PlayTest::PlayTest;

  static constexpr char kScene[] = "HexaPuzzle";
  static constexpr int kColumns = 7, kRows = 6;

  static GameHexa& board() { return *GameHexa::main; }

  /// The salt that the game itself uses, for writing the store as the game would.
  static void UseGameSalt() { Storage::Init(Storage::FixedText()); }

  /// Leaves a player record for the next start, as the game writes it.
  static void StoreRecord(const GameUser& record) {
    UseGameSalt();
    record.Save();
  }

  static GameUser Played(std::vector<int> lastGames = {}) {
    GameUser user;
    user.guideStep = 4;
    user.lastGames = std::move(lastGames);
    return user;
  }

  /// A full board in which no two neighbours are equal, from levels 7 up, except where `fixed` says.
  static std::vector<int> DeadBoard(const std::vector<std::pair<Cell, int>>& fixed = {}) {
    Grid grid(kColumns, kRows);
    for (const auto& [cell, level] : fixed) grid.at(cell) = level;
    for (int x = 0; x < kColumns; ++x) {
      for (int y = 0; y < kRows; ++y) {
        if (grid.at({x, y}) >= 0) continue;
        for (int level = 7;; ++level) {
          const auto near = grid.Neighbours({x, y});
          const bool clash = std::ranges::any_of(near, [&](Cell c) {
            const int other = grid.at(c);
            return other == level || std::ranges::any_of(fixed, [&](const auto& f) {
                     return f.first == c && (level == f.second || level == f.second + 1);
                   });
          });
          if (!clash) {
            grid.at({x, y}) = level;
            break;
          }
        }
      }
    }
    return grid.levels();
  }

  /// Draws one chain through the cells' dots.
  void Link(const std::vector<Cell>& cells, Seconds perLink = 0.12s) {
    std::vector<Vec2> points;
    for (const Cell cell : cells) points.push_back(board().ScreenPointOf(cell));
    Stroke(points, perLink * static_cast<float>(cells.size() - 1));
  }

  static bool Ready() { return board().node().active() && board().Settled() && !board().inputHeld(); }
  void WaitReady() {
    ASSERT_TRUE(WaitUntil([this] { return Ready() || Ended(); }, 5s));
  }
  static bool Ended() {
    const auto& root = *HexaPuzzleUIManager::selfInstance;
    return root.IsOpen(HexaPuzzleUIManager::kRevive) || root.IsOpen(HexaPuzzleUIManager::kPass);
  }

  /// Two equal neighbours, the highest there are.
  static std::optional<std::vector<Cell>> BestPair() {
    const Grid grid = board().Levels();
    std::optional<std::vector<Cell>> best;
    int bestLevel = -1;
    for (int x = 0; x < grid.columns(); ++x) {
      for (int y = 0; y < grid.rows(); ++y) {
        const int level = grid.at({x, y});
        for (const Cell next : grid.Neighbours({x, y})) {
          if (grid.at(next) == level && level > bestLevel) {
            bestLevel = level;
            best = std::vector<Cell>{{x, y}, next};
          }
        }
      }
    }
    return best;
  }

  /// Merges pairs until the game ends, checking that it ends exactly when no move is left.
  int PlayToEnd(int mostMoves = 800) {
    int moves = 0;
    for (; moves < mostMoves && !Ended(); ++moves) {
      WaitReady();
      if (Ended()) break;
      const auto pair = BestPair();
      if (!pair) {
        EXPECT_TRUE(WaitUntil(&HexLinkTest::Ended, 3s)) << "a board without moves must end the game";
        break;
      }
      Link(*pair);
      EXPECT_FALSE(IsShowing("Revive Offer") && board().Levels().HasMove());
    }
    EXPECT_TRUE(WaitUntil(&HexLinkTest::Ended, 3s));
    EXPECT_FALSE(board().Levels().HasMove()) << "the game ended while a move was left";
    return moves;
  }
};

}  // namespace kk::hex_link
