#pragma once

#include "engine/core.h"
#include "engine/ui/box.h"
#include "engine/ui/text.h"

namespace kk::water_sort {

/// Shows the coin balance as it changes.
class CoinsDisplay final : public Component {
 public:
  Ref<ui::Text> text;

 private:
  void OnFrame() override;
};

/// Coins that burst from `from` and fly into `to`, with the coins' sound; each of `count` is a small image on
/// `canvas` that goes when it lands.
void FlyCoins(ui::Box& canvas, Vec2 from, const Ref<Node>& to, int count);

}  // namespace kk::water_sort
