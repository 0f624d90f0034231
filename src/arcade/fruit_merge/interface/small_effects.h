#pragma once

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kk::fruit_merge {

/// Flies to the coin counter, and is gone.
class TweeningCoin final : public Component {
 public:
  /// Pixels a second.
  float speed = 1500;

  void PlayTweening();

 private:
  void OnFrame() override;

  bool enableMovement_ = false;
  Vec3 targetPosition_{0};
};

Template FlyingCoin();

/// Slides to a local x and back, without end.
class TweeningHand final : public Component {
 public:
  float EndValue = 0;

 private:
  void OnStart() override;
};

/// Fades in over the game with a turning mark, and removes itself.
class AdBreakTweening final : public Component {
 public:
  Ref<Node> LoadingIcon;
  Ref<ui::Image> BackgroundImage;

 private:
  void OnStart() override;
};

Template AdBreakPane();

/// Fills a loading bar in two stages.
class Splash final : public Component {
 public:
  Ref<ui::Image> loadingBar;

 private:
  void OnStart() override;
};

/// Stretches a background to the width of the view.
class FillScreen final : public Component {
 private:
  void OnCreate() override;
};

/// Shows the model of the device.
class DeviceSetting final : public Component {
 public:
  Ref<ui::Text> DebugText;

 private:
  void OnStart() override;
};

}  // namespace kk::fruit_merge
