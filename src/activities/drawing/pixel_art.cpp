/*
 * Carries the chosen colour from a pressed swatch through the shared ColorManager to the tapped
 * square, and runs the opening glide. A starting palette resets that colour to white, and a pick
 * also changes the clip that later square taps play. Sources and the scroll view are looked up by
 * node name, so renaming one silently disables it.
 */
#include "activities/drawing/pixel_art.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/timing.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

namespace kk::drawing {
namespace {

constexpr Seconds kGlideWait = 0.5s;

Ref<AudioSource> SourceNamed(std::string_view name) {
  const Ref<Node> node = scenes::Active().Find(name);
  return node ? node->Get<AudioSource>() : nullptr;
}

/// The scroll view of the object named "Panel", if there is one.
Ref<ui::ScrollView> PanelView() {
  const Ref<Node> panel = scenes::Active().Find("Panel");
  return panel ? panel->GetInChildren<ui::ScrollView>() : nullptr;
}

}  // namespace

void SetColorNow::OnStart() { ColorManager::Instance().CurrentColor = Color(1, 1, 1, 1); }

void SetColorNow::SelectColor(int /*colorNumber*/) {
  if (const Node* pressed = ui::Selected()) {
    // A pressed node without an image keeps the earlier colour, though the pick sound still plays.
    if (const Ref<ui::Image> image = pressed->Get<ui::Image>())
      ColorManager::Instance().CurrentColor = image->color();
  }
  if (const Ref<AudioSource> pick = SourceNamed("Click1")) pick->Play();
  if (const Ref<AudioSource> pixel = SourceNamed("Click")) pixel->clip = One;
}

void PixelArtSelect::HitIt() {
  if (const Ref<ui::Image> image = node().Get<ui::Image>())
    image->SetColor(ColorManager::Instance().CurrentColor);
  if (const Ref<AudioSource> pixel = SourceNamed("Click")) pixel->Play();
}

void PixelArtSelect::OnStart() {
  if (const Ref<ui::ScrollView> view = PanelView()) Start(AutoScroll(view, 0, 1, 2));
}

void Paint::OnStart() {
  if (const Ref<ui::ScrollView> view = PanelView()) Start(AutoScroll(view, 0, 1, 2));
}

Routine Glide(Ref<ui::ScrollView> view, float startPosition, float endPosition, float duration,
              std::string guard) {
  co_await Wait(kGlideWait);
  float t = 0;
  while (true) {
    // With a duration of 2, a 0.5 s frame adds 0.25; the clamp makes the last step land exactly on
    // endPosition.
    t = Clamp(t + timing::Delta() / duration, 0.f, 1.f);
    // Looked up every frame: while the guard is missing the view holds still, but t runs on.
    if (view && scenes::Active().Find(guard)) {
      const float at = startPosition + (endPosition - startPosition) * t;
      view->SetNormalizedPosition(Vec2(at, at));
    }
    if (t >= 1) co_return;
    co_await NextFrame();
  }
}

}  // namespace kk::drawing
