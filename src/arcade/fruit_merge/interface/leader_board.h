#pragma once

#include <string>

#include "engine/core.h"
#include "engine/ui/scroll_view.h"

namespace kk::fruit_merge {

/// One row of the leaderboard.
struct Board {
  std::string name;
  int score = 0;
  /// The rank.
  int number = 0;

  int goldenStars() const { return std::max(0, 4 - number); }
};

/// The player in last place, and then ever better made-up rivals up to the first.
std::vector<Board> SpawnRandomLeaderBoard(int playerScore);

/// Fills the scroll view on its node when it is first shown.
class LeaderBoard final : public Component {
 private:
  void OnStart() override;
};

}  // namespace kk::fruit_merge
