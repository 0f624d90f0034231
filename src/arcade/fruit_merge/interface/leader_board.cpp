#include "arcade/fruit_merge/interface/leader_board.h"

#include "arcade/fruit_merge/board/saved_board.h"
#include "kit/widgets.h"

namespace kk::fruit_merge {
namespace {

constexpr int kRanks = 20;
constexpr int kLeastSpread = 10;
constexpr int kMostSpread = 149;
constexpr float kRowHeight = 116;
constexpr Color kSilver = Color::Hex(0xc3c0d4);
constexpr Color kGold = Color::Hex(0xffb81f);

constexpr std::array kRandomNames{"Pip",    "Clementine", "Mango",  "Juniper", "Basil",  "Olive",
                                  "Hazel",  "Figgy",      "Quince", "Damson",  "Sorrel", "Nutmeg",
                                  "Poppy",  "Tamarind",   "Maple",  "Rhubarb", "Ginger", "Bramble",
                                  "Lychee", "Saffron",    "Guava",  "Pepper",  "Clover", "Papaya"};

void AddRow(ui::Box& content, const Board& board) {
  auto& row = ui::AddImage(content, fmt::format("Rank {}", board.number), "kit/rounded");
  row.Tint(board.number == kRanks ? kit::kYellow.Lighter(0.45f) : Color::Hex(0xf1eaf6));
  row.Size(800, kRowHeight - 12).Anchor(ui::Top, {0, -kRowHeight * (board.number - 1)});
  kit::AddLabel(row, "Number", std::to_string(board.number)).Tint(kit::kSoftInk).At(-338, 0);
  kit::AddLabel(row, "Name", board.name).Align(ui::Left).SingleLine().Size(290, 80).At(-130, 0);
  for (int i = 0; i < 3; ++i) {
    auto& star = ui::AddImage(row, "Star", "kit/icon_star").Size(54, 54).At(58 + 52 * i, 0);
    star.Tint(i < board.goldenStars() ? kGold : kSilver);
  }
  kit::AddLabel(row, "Score", std::to_string(board.score))
      .Align(ui::Right)
      .SingleLine()
      .Size(160, 80)
      .At(288, 0);
}

}  // namespace

std::vector<Board> SpawnRandomLeaderBoard(int playerScore) {
  std::vector<Board> rows{{"You", playerScore, kRanks}};
  for (int rank = kRanks - 1; rank > 0; --rank) {
    const char* name = rng::Pick(kRandomNames);
    const int spread = rng::Range(kLeastSpread, kMostSpread + 1);
    rows.push_back({name, rows.back().score + rng::Range(0, spread), rank});
  }
  return rows;
}

void LeaderBoard::OnStart() {
  auto& list = *node().Get<ui::ScrollView>();
  list.content().Height(kRanks * kRowHeight);
  for (const Board& board : SpawnRandomLeaderBoard(StoredCount(kHighScoreKey))) AddRow(list.content(), board);
  list.SetNormalizedPosition({0, 0});
}

}  // namespace kk::fruit_merge
