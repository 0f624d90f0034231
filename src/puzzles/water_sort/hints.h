#pragma once

#include <optional>

#include "engine/core.h"
#include "engine/ui/box.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "puzzles/water_sort/rules.h"

namespace kk::water_sort {

class LevelManager;

/// Marks one useful pour: the tube to pour from and the tube to pour into.
class WaterSortHintManager final : public Component {
 public:
  static inline Ref<WaterSortHintManager> Instance;
  static inline int& WaterSortHintClickCounter = PerRun(0);

  Ref<LevelManager> levelManager;
  /// The hint count, and its offer of an ad once none is left.
  Ref<ui::Text> amountText;
  Ref<Node> rewardIcon;
  Ref<ui::Button> hintButton;

  void OnHintPressed();
  /// A counted tap on a tube: every second one gives the hint button back.
  void OnTubeTapped();

  /// The first useful pour from a tube holding `k` units, then `k` - 1 and so on down to 1; each
  /// fullness in board order.
  static std::optional<rules::Move> HintChecker(const rules::Columns& tubes, int k);
  /// The tube, other than `source`, that takes a top run of `v` units of colour `g` whole: onto the same
  /// colour in the fullest tube that has room, else an empty one.
  static std::optional<int> CheckSpaceAvailableOrNot(const rules::Columns& tubes, int v, int g, int source);
  /// The four kinds of target, tried in this order.
  static bool HolderSpaceCheckerForFourth(const rules::Column& tube, int v, int g);
  static bool HolderSpaceCheckerForThird(const rules::Column& tube, int v, int g);
  static bool HolderSpaceCheckerForSecond(const rules::Column& tube, int v, int g);
  static bool HolderSpaceCheckerForFirst(const rules::Column& tube, int v);

 private:
  void OnCreate() override { Instance = *this; }
};

/// On the first level, a hand shows which tube to tap, then where to pour, until the first pour.
class TutorialHand final : public Component {
 public:
  Ref<LevelManager> board;
  Ref<ui::Box> hand;

 private:
  void OnStart() override;
  void OnFrame() override;

  std::optional<rules::Move> move_;
  bool done_ = false;
};

}  // namespace kk::water_sort
