/*
 * Small visual pieces that run by themselves once started: a coin flying to its target, a swaying
 * hand, an ad pane, a loading bar, a stretched background and a device label. Most are driven by
 * tweens; the coin instead moves frame by frame after PlayTweening.
 */
#include "arcade/fruit_merge/interface/small_effects.h"

#include "arcade/fruit_merge/board/game_manager.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "kit/theme.h"
#include "kit/widgets.h"
#include "shell/sound/sound_switch.h"

namespace kk::fruit_merge {

void TweeningCoin::PlayTweening() {
  // The target is read once, so a counter that moves later isn't followed.
  targetPosition = GameManagerFruitMerge::Instance->targetScoreObject->position();
  if (shell::SoundOn()) takeCash->Play();
  enableMovement = true;
}

void TweeningCoin::OnFrame() {
  if (!enableMovement) return;
  node().SetPosition(MoveTowards(node().position(), targetPosition, speed * timing::Delta()));
  if (glm::distance(node().position(), targetPosition) >= 0.00001f) return;
  // Stops the flight first, because the node lives on for 0.1 s and would otherwise ask to be
  // destroyed again each frame.
  enableMovement = false;
  node().Destroy(0.1s);
}

void TweeningCoin::OnDisable() {
  tween::Kill(node().Get<ui::Image>());
  tween::Kill(node());
}

Template FlyingCoin() {
  return {"Flying Coin", [](Node& coin) {
            coin.With<ui::Image>("kit/coin").Size(72, 72).Touchable(false);
            auto& flight = coin.With<TweeningCoin>();
            flight.takeCash = coin.With<AudioSource>("kit/coin", 0.18f);
          }};
}

void TweeningHand::OnStart() {
  tween::MoveLocalX(node(), EndValue, 1s).Ease(Ease::Linear).Forever(Loop::Yoyo);
}

void AdBreakTweening::OnStart() {
  // One second of fading and two more of waiting: the pane is gone about three seconds after it
  // starts.
  tween::Fade(BackgroundImage, 1, 1s).Ease(Ease::Linear).OnComplete(*this, [this] { node().Destroy(2s); });
  tween::RotateBy(LoadingIcon, {0, 0, 90}, 0.2s).Ease(Ease::Linear).Forever(Loop::Onward);
}

Template AdBreakPane() {
  return {"Ad Break", [](Node& pane) {
            auto& tweening = pane.With<AdBreakTweening>();
            tweening.BackgroundImage = pane.With<ui::Image>().Stretch().Tint(kit::kInk.WithAlpha(0));
            tweening.LoadingIcon = ui::AddImage(pane, "Loading", FruitPicture(2)).node();
            kit::AddHeadline(pane, "Title", "Ad break").At(0, 240);
          }};
}

void Splash::OnStart() {
  store::SetInt(kStartNameKey, 1);
  Start(Load());
}

// The bar follows the clock alone: 60% in three seconds, the rest in three more.
Routine Splash::Load() {
  tween::Fill(loadingBar, 0.6f, 3s);
  co_await Wait(3s);
  tween::Fill(loadingBar, 1, 3s);
  co_await Wait(3s);
  tween::Kill(loadingBar);
}

void FillScreen::OnCreate() {
  constexpr float kDrawnHalfWidth = 3.6f;
  const Camera& camera = *Camera::Main();
  // Size times aspect is half the view's width: a size of 6 at an aspect of 0.75 gives 4.5, and
  // 4.5 / 3.6 stretches the background by 1.25.
  node().At(0, 0, 0).Scaled(camera.orthographicSize() * camera.aspect() / kDrawnHalfWidth, 1, 1);
}

void DeviceSetting::OnStart() { DebugText->SetText(" Debug Mode :" + device::Model()); }

}  // namespace kk::fruit_merge
