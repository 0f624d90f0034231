#include "puzzles/blocks/scoreboard.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/tween/tween.h"
#include "puzzles/blocks/saved_game.h"
#include "puzzles/blocks/stored_int.h"

namespace kk::blocks {
namespace {

std::string Grouped(int value) {
  if (value == 0) return "";
  std::string digits = std::to_string(value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

}  // namespace

void Scoreboard::Show(const Game& game) {
  if (score) {
    const int from = shownScore_;
    const int to = game.score();
    shownScore_ = to;
    tween::Kill(score);
    tween::Value(*score, static_cast<float>(from), static_cast<float>(to), 0.17s,
                 [text = score](float value) {
                   const std::string shown = Grouped(static_cast<int>(value));
                   text->SetText(shown.empty() ? "0" : shown);
                 });
  }
  if (best) best->SetText(StoredInt(BestScoreKey(game.mode()), 0, 0, INT_MAX));
}

}  // namespace kk::blocks
