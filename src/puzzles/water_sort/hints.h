#pragma once

#include <optional>

#include "engine/core.h"
#include "engine/ui/box.h"
#include "engine/ui/button.h"
#include "puzzles/water_sort/rules.h"

namespace kk::water_sort {

class LevelManager;

/// Marks one useful pour: the tube to pour from and the tube to pour into.
class WaterSortHintManager final : public Component {
 public:
  static inline Ref<WaterSortHintManager> Instance;
  static inline int& WaterSortHintClickCounter = PerRun(0);

  Ref<LevelManager> levelManager;
  Ref<ui::Button> hintButton;

  void OnHintPressed();
  /// A counted tap on a tube: every second one gives the hint button back.
  void OnTubeTapped();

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
