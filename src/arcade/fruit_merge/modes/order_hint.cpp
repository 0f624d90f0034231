/*
 * Builds the bubble that shows an order, pulses it, and supplies the fruit values and pictures
 * that both level controllers look up by place.
 */
#include "arcade/fruit_merge/modes/order_hint.h"

#include "arcade/fruit_merge/board/fruits.h"
#include "arcade/fruit_merge/board/theme_manager.h"
#include "engine/tween/tween.h"
#include "kit/widgets.h"

namespace kk::fruit_merge {

OrderBubble AddOrderBubble(ui::NodeArg parent, Vec2 at) {
  auto& bubble = ui::AddImage(parent, "Order", "fruit_merge/bubble").At(at).Touchable(false);
  OrderBubble order;
  order.hint = bubble.node();
  order.hintFruit = ui::AddImage(bubble, "Fruit").Size(132, 132).At(3, 28).Touchable(false);
  order.hintText = kit::AddLabel(bubble, "Wanted", "", 58).At(3, -56);
  // The tick sits almost exactly on the number and stays hidden until the controller shows it for
  // a finished order.
  auto& tick = kit::AddIconBadge(bubble, "Tick", "kit/icon_check", kit::Tone::Green);
  order.completeTick = tick.Anchor(ui::Center, {3, -58}).Hidden().node();
  return order;
}

void PulseHint(Node& hint) {
  Sequence(hint)
      .Then(tween::Scale(hint, 1.5f, 0.35s).Ease(Ease::Linear))
      .Then(tween::Scale(hint, 1, 0.2s).Ease(Ease::Linear));
}

std::vector<int> FruitValues() {
  std::vector<int> values;
  for (int step = 0; step < std::ssize(kFruits); ++step) values.push_back(ValueOf(step));
  return values;
}

std::vector<Sprite> OrderPictures() { return FruitPictures("fruit"); }

// Must run before orders are drawn, because DrawOrders erases entries and the places then no
// longer match the bundle's. The bundle needs at least as many pictures as the list, or at()
// throws.
void TakeBundlePictures(std::vector<Sprite>& fruits) {
  const std::vector<Sprite>& bundle = ThemeManager::instance->activeBundleSprites;
  for (size_t i = 0; i < fruits.size(); ++i) fruits[i] = bundle.at(i);
}

}  // namespace kk::fruit_merge
