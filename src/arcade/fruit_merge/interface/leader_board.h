#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace kk::fruit_merge {

/// One row of the leaderboard.
class Board final : public Component {
 public:
  Ref<ui::Text> name;
  Ref<ui::Text> score;
  /// The rank.
  Ref<ui::Text> number;
  Ref<ui::Image> star1, star2, star3;
  Sprite silverStar;
  Sprite goldenStar;
  /// Marks the player's row.
  Ref<Node> highLight;
};

/// The player in last place under the best score, and above it ever better made-up rivals up to the first.
class LeaderBoard final : public Component {
 public:
  /// The parent of the rows.
  Ref<ui::Box> content;
  Template boardPrefab;
  std::vector<std::string> _randomNames;
  /// The scores given out so far, the player's first.
  std::vector<int> _scores;
  int _playerScore = 0;

  /// Makes the rows of the rivals.
  void SpawnRandomLeaderBoard();

 private:
  void OnStart() override;

  /// A row under `content` at the place of its rank.
  Ref<Board> AddRow(int rank);
};

/// What the rows are made from.
Template BoardRow();
/// The names that the rivals are given.
std::vector<std::string> RandomNames();

}  // namespace kk::fruit_merge
