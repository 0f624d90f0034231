#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core.h"
#include "engine/core/per_run.h"
#include "engine/ui/scroll_view.h"

/// Colouring with the finger: a palette, a picture of pixel buttons, and the glide that shows a picture
/// larger than the screen when its scene opens.
namespace kk::drawing {

/// The colour that the palette has chosen, shared by every pixel. It lasts as long as the app runs.
class ColorManager {
 public:
  static ColorManager& Instance() { return instance; }

  /// Clear until a palette starts.
  Color CurrentColor{0, 0, 0, 0};

 private:
  static inline ColorManager& instance = PerRun<ColorManager>();
};

/// The palette. Its buttons pick the colour of their own image.
class SetColorNow final : public Component {
 public:
  /// What a pixel sounds like once a colour has been chosen.
  AudioClip One;
  /// The palette's colours, one for each button, from which the scene tints them; the palette reads the
  /// colour from the pressed button itself.
  std::vector<Color> ButtonColors;
  /// What the scene calls this palette. Nothing reads it.
  std::string Name;

  /// For every palette button. The colour comes from the button that was pressed, not from the number.
  void SelectColor(int colorNumber);

 private:
  void OnStart() override;
};

/// The glide over a scroll view that opens a scene: after a short wait, from `startPosition` to
/// `endPosition` in `duration` seconds, on both axes, for as long as the object named `guard` is there.
Routine Glide(Ref<ui::ScrollView> view, float startPosition, float endPosition, float duration,
              std::string guard);

/// A pixel of the picture: a button that takes the current colour.
class PixelArtSelect final : public Component {
 public:
  /// What the scene calls this square. Nothing reads it.
  std::string Name;

  void HitIt();
  Routine AutoScroll(Ref<ui::ScrollView> view, float startPosition, float endPosition, float duration) {
    return Glide(view, startPosition, endPosition, duration, "Panel1");
  }

 private:
  void OnStart() override;
};

/// The painting scene's opening glide over its sheet.
class Paint final : public Component {
 public:
  Routine AutoScroll(Ref<ui::ScrollView> view, float startPosition, float endPosition, float duration) {
    return Glide(view, startPosition, endPosition, duration, "Panel");
  }

 private:
  void OnStart() override;
};

}  // namespace kk::drawing
