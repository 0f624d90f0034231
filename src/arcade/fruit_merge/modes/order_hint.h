#pragma once

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kk::fruit_merge {

/// A speech bubble that asks for a number of one fruit, and counts them off.
class OrderHint final : public Component {
 public:
  Ref<ui::Image> hintFruit;
  Ref<ui::Text> hintText;
  Ref<Node> completeTick;

  void Ask(int step, int count);
  /// Counts the fruit if it is the wanted one. True for the fruit that completes the order.
  bool Deliver(int value);

 private:
  int fruitValue_ = 0;
  int wanted_ = 0;
};

OrderHint& AddOrderHint(ui::NodeArg parent, Vec2 at);

}  // namespace kk::fruit_merge
