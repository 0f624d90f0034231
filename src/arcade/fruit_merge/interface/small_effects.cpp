#include "arcade/fruit_merge/interface/small_effects.h"

#include "arcade/fruit_merge/board/game_manager.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "kit/theme.h"
#include "kit/widgets.h"

namespace kk::fruit_merge {

void TweeningCoin::PlayTweening() {
  const auto& manager = *GameManagerFruitMerge::Instance;
  targetPosition_ = manager.targetScoreObject->position();
  manager.sounds->PlayOneShot("kit/coin", 0.18f);
  enableMovement_ = true;
}

void TweeningCoin::OnFrame() {
  if (!enableMovement_) return;
  const Vec3 position = MoveTowards(node().position(), targetPosition_, speed * timing::Delta());
  node().SetPosition(position);
  if (position != targetPosition_) return;
  enableMovement_ = false;
  node().Destroy(0.1s);
}

Template FlyingCoin() {
  return {"Flying Coin", [](Node& coin) {
            coin.With<ui::Image>("kit/coin").Size(72, 72).Touchable(false);
            coin.With<TweeningCoin>();
          }};
}

void TweeningHand::OnStart() {
  tween::MoveLocalX(node(), EndValue, 1s).Ease(Ease::Linear).Forever(Loop::Yoyo);
}

void AdBreakTweening::OnStart() {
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
  Sequence(*this).Then(tween::Fill(loadingBar, 0.6f, 3s)).Then(tween::Fill(loadingBar, 1, 3s));
}

void FillScreen::OnCreate() {
  constexpr float kDrawnHalfWidth = 3.6f;
  const Camera& camera = *Camera::Main();
  node().At(0, 0).Scaled(camera.orthographicSize() * camera.aspect() / kDrawnHalfWidth, 1);
}

void DeviceSetting::OnStart() { DebugText->SetText(" Debug Mode :" + device::Model()); }

}  // namespace kk::fruit_merge
