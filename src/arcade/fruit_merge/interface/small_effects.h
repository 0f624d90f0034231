#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kk::fruit_merge {

/// Flies to the coin counter, and is gone.
class TweeningCoin final : public Component {
 public:
  /// Marks a coin of the score; nothing reads it.
  bool ScoreParticle = true;
  Ref<AudioSource> takeCash;
  /// Pixels a second.
  float speed = 1500;
  bool enableMovement = false;
  Vec3 targetPosition{0};

  void PlayTweening();

 private:
  void OnFrame() override;
  void OnDisable() override;
};

Template FlyingCoin();

/// Holds parts of the start menu for a slide-in of its own; nothing moves them.
class TweeningCanvas final : public Component {
 public:
  Ref<ui::Box> ShopButtion;
  float ShopEndPosition = 0;
  Ref<ui::Box> Title;
  Ref<ui::Image> BackgroundImage;

  /// Does nothing.
  void OnGameStart() {}
};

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
  Routine Load();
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
