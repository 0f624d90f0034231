#pragma once

#include "engine/core.h"
#include "engine/ui/text.h"

namespace kk::races {

/// Two snails raced up the garden by two players, each mashing a button. Each press sets the snail's next
/// height a step higher and slides it to the last one; the press that finds the target at the finish wins.
class SnailRaceScene final : public Component {
 public:
  /// The next height of each snail.
  float Snail2 = 0;
  float Snail1 = 0;
  /// The victory panel's line.
  Ref<ui::Text> uiText;

  /// Moves "snail2", for player 2.
  void MoveForwardSnail1();
  /// Moves "snail1", for player 1.
  void MoveForwardSnail2();

  bool won() const { return won_; }

 private:
  void OnStart() override;
  void MoveForward(std::string_view snail, float& target, std::string_view victory);
  void Win(std::string_view victory);

  /// Set by the first win: from then on both buttons are ignored.
  bool won_ = false;
};

}  // namespace kk::races
