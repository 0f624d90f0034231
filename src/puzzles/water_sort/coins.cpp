#include "puzzles/water_sort/coins.h"

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "puzzles/water_sort/inventory.h"
#include "puzzles/water_sort/sound.h"

namespace kk::water_sort {

void FlyCoins(ui::Box& canvas, Vec2 from, const Ref<Node>& to, int count) {
  Vec2 target = from;
  if (to) {
    if (const Ref<ui::Box> box = to->Get<ui::Box>()) {
      const auto corners = box->worldCorners();
      target = (Vec2(corners[0]) + Vec2(corners[2])) / 2.f;
    }
  }
  const Vec2 middle = Vec2(canvas.node().position());
  for (int i = 0; i < count; ++i) {
    auto& coin = ui::AddImage(canvas, "Flying Coin", "kit/coin").Size(86, 86).Touchable(false);
    const Vec2 burst = from + Vec2(rng::Range(-110.f, 110.f), rng::Range(-80.f, 80.f));
    coin.SetAnchoredPosition(from - middle);
    const Ref<ui::Box> place = coin.box();
    const Seconds delay(0.06f * i);
    tween::MoveAnchored(place, burst - middle, 0.3s).Ease(Ease::OutBack).Delay(delay);
    tween::MoveAnchored(place, target - middle, 0.45s)
        .Ease(Ease::InQuad)
        .Delay(delay + 0.35s)
        .OnComplete(coin, [&coin] {
          Sounds::Play(Sound::Coins);
          coin.node().Destroy();
        });
  }
}

void CoinsDisplay::OnFrame() {
  if (text) text->SetText(SortingManager::Inventory().Coins);
}

}  // namespace kk::water_sort
