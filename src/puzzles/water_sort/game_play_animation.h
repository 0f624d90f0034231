#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/ui/box.h"

namespace kk::water_sort {

/// Brings the game screen's controls in one after another as the level opens.
class GamePlayAnimation final : public Component {
 public:
  struct Step {
    Ref<ui::Box> element;
    /// Where it comes from, as an offset from its place.
    Vec2 away;
  };
  std::vector<Step> steps;

 private:
  void OnStart() override;
  Routine Open();
};

}  // namespace kk::water_sort
