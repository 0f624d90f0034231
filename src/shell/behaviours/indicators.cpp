/*
 * Runs sprite sequences, a text blink and a loading display as routines that wait between steps,
 * and image fades as tweens. Loading starts two independent routines: one cycles the picture
 * through num, the other raises Filing, which OnFrame copies to the bar.
 */
#include "shell/behaviours/indicators.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "shell/behaviours/lookup.h"

namespace kk::shell {

Routine BlinkAnimation::PlayForwards() {
  // The test for an empty array matters when looping: with no sprites there is no wait, and the
  // loop would never yield.
  do {
    for (std::size_t i = 0; i < animArray.size(); ++i) {
      co_await Wait(time);
      node().Get<SpriteRenderer>()->SetSprite(animArray[i]);
    }
  } while (loop && !animArray.empty());
}

Routine BlinkAnimation::PlayBackwards(std::string name) {
  constexpr std::size_t kCardFrames = 14;
  // Counts from the size down to 1 and subtracts 1 for the index, as an unsigned counter can't go
  // below 0. With 20 sprites it shows 13 down to 0.
  for (std::size_t left = std::min(kCardFrames, animArray.size()); left > 0; --left) {
    co_await Wait(time);
    if (const auto card = FindComponent<SpriteRenderer>(name)) card->SetSprite(animArray[left - 1]);
  }
}

Routine FadeOut::Blink() {
  constexpr int kSteps = 16;
  const Ref<ui::Text> label = node().Get<ui::Text>();
  for (int step = 0; step <= kSteps; ++step) {
    co_await Wait(0.1s);
    // Seventeen passes take 1.7 s: even steps are dimmed, odd ones full, and the last is fully
    // transparent.
    label->SetColor(kWhite.WithAlpha(step == kSteps ? 0 : step % 2 == 0 ? 0.7f : 1));
  }
}

void FadeScreen::FadeTo(float alpha, Seconds time) {
  for (const char* path : {"Panel/LoadingImg", "Panel/LoadingImg/Image"}) {
    tween::Fade(node().Find(path)->Get<ui::Image>(), alpha, time);
  }
}

void Loading::OnStart() {
  Start(loadReload());
  Start(BarFil());
}

Routine Loading::loadReload() {
  while (!loadimg.empty()) {
    if (num >= 0 && num < std::ssize(loadimg)) {
      Load->SetSprite(loadimg[num]);
      co_await Wait(0.3s);
      ++num;
    } else {
      Load->SetSprite(loadimg[0]);
      co_await Wait(0.3s);
      // Sprite 0 was just shown here, so the cycle goes on from 1. Three sprites run 0, 1, 2, 0, 1
      // and so on.
      num = 1;
    }
  }
}

Routine Loading::BarFil() {
  constexpr float kNearlyFull = 0.9f;
  while (Filing < kNearlyFull) {
    // MoveTowards stops exactly on the target, which ends the loop after about 1.8 s.
    Filing = MoveTowards(Filing, kNearlyFull, 0.05f);
    co_await Wait(0.1s);
  }
}

}  // namespace kk::shell
