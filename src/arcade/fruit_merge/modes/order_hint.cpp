#include "arcade/fruit_merge/modes/order_hint.h"

#include "arcade/fruit_merge/board/game_manager.h"
#include "arcade/fruit_merge/board/theme_manager.h"
#include "engine/tween/tween.h"
#include "kit/widgets.h"

namespace kk::fruit_merge {

void OrderHint::Ask(int step, int count) {
  fruitValue_ = ValueOf(step);
  wanted_ = count;
  hintFruit->SetSprite(ThemeManager::instance->activeBundleSprites.at(step));
  hintText->SetText(count);
}

bool OrderHint::Deliver(int value) {
  if (value != fruitValue_ || wanted_ == 0) return false;
  hintText->SetText(--wanted_);
  Sequence(*this)
      .Then(tween::Scale(node(), 1.5f, 0.35s).Ease(Ease::Linear))
      .Then(tween::Scale(node(), 1, 0.2s).Ease(Ease::Linear));
  auto& sounds = *GameManagerFruitMerge::Instance->sounds;
  sounds.PlayOneShot("fruit_merge/deliver");
  if (wanted_ > 0) return false;

  Log("CustomerDone");
  sounds.PlayOneShot("fruit_merge/served");
  completeTick->SetActive(true);
  return true;
}

OrderHint& AddOrderHint(ui::NodeArg parent, Vec2 at) {
  auto& hint = ui::AddImage(parent, "Order", "fruit_merge/bubble").At(at).Touchable(false).With<OrderHint>();
  hint.hintFruit = ui::AddImage(hint, "Fruit").Size(132, 132).At(3, 28).Touchable(false);
  hint.hintText = kit::AddLabel(hint, "Wanted", "", 58).At(3, -56);
  auto& tick = kit::AddIconBadge(hint, "Tick", "kit/icon_check", kit::Tone::Green);
  hint.completeTick = tick.Anchor(ui::Center, {3, -58}).Hidden().node();
  return hint;
}

}  // namespace kk::fruit_merge
