/*
 * Fills a ranking of twenty rows in which only the player's score is real: it is read from the
 * store, and the rest is rolled anew whenever the component starts. The player's row is made
 * first, at the bottom, and the rivals are then built upward from rank 19 to rank 1. They have to
 * come in that order, since each rival's score is rolled from the one just below it, kept in
 * `_scores`. AddRow places every row by its rank, so the order of creation doesn't affect the
 * layout.
 */
#include "arcade/fruit_merge/interface/leader_board.h"

#include "arcade/fruit_merge/board/saved_board.h"
#include "engine/ui/scroll_view.h"
#include "kit/widgets.h"

namespace kk::fruit_merge {
namespace {

constexpr int kPlayerRank = 20;
constexpr int kRivals = 19;
constexpr int kLeastSpread = 10;
constexpr int kMostSpread = 149;
/// The rows are as tall as this, from rank 1 at the top.
constexpr float kRowHeight = 116;

}  // namespace

Template BoardRow() {
  return {
      "Rank", [](Node& node) {
        auto& row = ui::Box::Of(node).Size(800, kRowHeight - 12);
        auto& board = node.With<Board>();
        ui::AddImage(row, "Plate", "kit/rounded").Stretch().Tint(Color::Hex(0xf1eaf6)).Touchable(false);
        board.highLight = ui::AddImage(row, "Highlight", "kit/rounded")
                              .Stretch()
                              .Tint(kit::kYellow.Lighter(0.45f))
                              .Touchable(false)
                              .Hidden()
                              .node();
        board.number = kit::AddLabel(row, "Number", "").Tint(kit::kSoftInk).At(-338, 0);
        board.name = kit::AddLabel(row, "Name", "").Align(ui::Left).SingleLine().Size(290, 80).At(-130, 0);
        board.silverStar = "fruit_merge/silver_star";
        board.goldenStar = "kit/star_full";
        board.star1 = ui::AddImage(row, "Star 1").Size(54, 54).At(58, 0);
        board.star2 = ui::AddImage(row, "Star 2").Size(54, 54).At(110, 0);
        board.star3 = ui::AddImage(row, "Star 3").Size(54, 54).At(162, 0);
        board.score = kit::AddLabel(row, "Score", "").Align(ui::Right).SingleLine().Size(160, 80).At(288, 0);
      }};
}

// There are more names than rivals, but nothing here takes a picked name off the list, so two
// rivals can share one.
std::vector<std::string> RandomNames() {
  return {"Pip",    "Clementine", "Mango",  "Juniper", "Basil", "Olive",    "Hazel",  "Figgy",
          "Quince", "Damson",     "Sorrel", "Nutmeg",  "Poppy", "Tamarind", "Maple",  "Rhubarb",
          "Ginger", "Bramble",    "Lychee", "Saffron", "Guava", "Pepper",   "Clover", "Papaya"};
}

Ref<Board> LeaderBoard::AddRow(int rank) {
  Node& row = Spawn(boardPrefab, content->node());
  row.SetName(fmt::format("Rank {}", rank));
  row.SetLocalScale(1);
  // The offset runs down from the top edge: rank 1 sits at 0 and rank 20 at -116 * 19 = -2204,
  // which just fills the 2320 that OnStart gives to `content`.
  ui::Box::Of(row).Anchor(ui::Top, {0, -kRowHeight * (rank - 1)});
  const Ref<Board> board = row.Get<Board>();
  if (board) board->number->SetText(rank);
  return board;
}

void LeaderBoard::OnStart() {
  content->Height(kPlayerRank * kRowHeight);
  const Ref<Board> player = AddRow(kPlayerRank);
  // Without a Board on the row there is nothing to write to, and the rivals are left out too.
  if (!player) return;
  const int best = StoredCount(kHighScoreKey);
  player->name->SetText("You");
  player->score->SetText(best);
  for (const Ref<ui::Image>& star : {player->star1, player->star2, player->star3})
    star->SetSprite(player->silverStar);
  player->highLight->SetActive(true);
  _playerScore = best;
  SpawnRandomLeaderBoard();
  // The player's row is at the bottom, so the list opens there.
  if (const Ref<ui::ScrollView> list = node().Get<ui::ScrollView>()) list->SetNormalizedPosition({0, 0});
}

void LeaderBoard::SpawnRandomLeaderBoard() {
  _scores.push_back(_playerScore);
  for (int i = 0; i < kRivals; ++i) {
    const int rank = kRivals - i;
    const Ref<Board> board = AddRow(rank);
    // Before this round `_scores` holds i + 1 entries, so entry i is the row just below. With 100
    // below and a spread of 30, the roll starts at 100 and is bounded by 130, so a rival never
    // scores less than the row under it.
    const int below = _scores[i];
    const int spread = rng::Range(kLeastSpread, kMostSpread + 1);
    _scores.push_back(rng::Range(below, below + spread));
    // Checked only after the score is pushed, because a skipped push would shift the indices of
    // all later rounds.
    if (!board) continue;
    board->name->SetText(rng::Pick(_randomNames));
    board->score->SetText(_scores.back());
    // Golden stars from the left, one for the third, two for the second and three for the first.
    const int golden = std::max(0, 4 - rank);
    const std::array stars{board->star1, board->star2, board->star3};
    for (int star = 0; star < 3; ++star)
      stars[star]->SetSprite(star < golden ? board->goldenStar : board->silverStar);
  }
}

}  // namespace kk::fruit_merge
