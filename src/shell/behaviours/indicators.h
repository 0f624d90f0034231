#pragma once

#include <string>
#include <vector>

#include "engine/core/per_run.h"
#include "engine/ui/image.h"

/// Flipbooks, blinks and loading indicators.
namespace kk::shell {

/// Shows its sprites one after another, from its start.
class BlinkAnimation final : public Component {
 public:
  std::vector<Sprite> animArray;
  Seconds time = 0.5s;  ///< Before each sprite.
  bool loop = false;

  void statCardAnimation() { Start(PlayForwards()); }
  /// Plays the first fourteen backwards on the scene object of that name.
  void repeatAnimation(std::string name) { Start(PlayBackwards(std::move(name))); }

 private:
  void OnStart() override { statCardAnimation(); }
  Routine PlayForwards();
  Routine PlayBackwards(std::string name);
};

/// Blinks the text on its node for a moment, and then hides it.
class FadeOut final : public Component {
  void OnStart() override { Start(Blink()); }
  Routine Blink();
};

/// Fades the images "Panel/LoadingImg" and "Panel/LoadingImg/Image" below its node.
class FadeScreen final : public Component {
 public:
  void FadeOutLoadingScreen(Seconds time) { FadeTo(0, time); }
  void FadeInLoadingScreen(Seconds time) { FadeTo(1, time); }

 private:
  void FadeTo(float alpha, Seconds time);
};

/// A cycling picture, and a bar that fills most of the way.
class Loading final : public Component {
 public:
  static inline bool& IsLoadingOn = PerRun(false);

  Ref<ui::Image> Load;
  Ref<ui::Image> FilImg;
  std::vector<Sprite> loadimg;
  float Filing = 0;
  /// The next of `loadimg` to show.
  int num = 0;

 private:
  void OnEnable() override { IsLoadingOn = true; }
  void OnDisable() override { IsLoadingOn = false; }
  void OnStart() override;
  void OnFrame() override { FilImg->SetFillAmount(Filing); }
  Routine loadReload();
  Routine BarFil();
};

// Sets of pictures that scenes hand around; none of them shows anything by itself.
class Faces final : public Component {
 public:
  std::vector<Sprite> Face;
};

class MixiSprite final : public Component {
 public:
  std::vector<Sprite> MySprites;
};

/// Carried by some cameras; it does nothing.
class CamFillS final : public Component {};

}  // namespace kk::shell
