/*
 * Runs the jam tools while the scene plays. BreadJamController polls the pointer: a press on the
 * bread brings the knife to the finger and turns its painter on, and a release undoes both.
 * JamSelection changes the brush between or during spreads.
 */
#include "activities/makeup/jam.h"

#include "activities/makeup/makeup.h"
#include "engine/gesture/selectable.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "shell/shell.h"

namespace kk::makeup {
namespace {

constexpr char kBreadTag[] = "Player";
constexpr Seconds kKnifeBack = 0.5s;
/// How far in front of the camera the knife is taken up.
constexpr float kHandDepth = 10;

}  // namespace

void JamClick::OnPress() {
  RefillJamTool(Jam);
  picked();
}

void BreadJamController::OnStart() {
  if (JamStartingMat) JamStartingMat->Restart(JamStartingTexture);
}

void BreadJamController::OnFrame() {
  if (input::PointerHeld() && Knife) {
    const Hit hit = Pick(input::PointerPosition());
    if (hit && hit.Tagged(kBreadTag)) {
      const Ref<Selectable> selectable = Knife->Get<Selectable>();
      // True once per hold, so the knife jumps to the finger only when first taken up.
      if (selectable && !selectable->selected()) {
        // Taken up under the finger: the blade's tip goes where it pressed, and the finger drags it on.
        tween::Kill(Knife);
        if (const Ref<Camera> camera = Camera::Main(); camera && KnifePainter) {
          const Vec3 finger = camera->ScreenToWorld(input::PointerPosition(), kHandDepth);
          // Moves the whole knife by the blade's gap to the finger: with the blade at (3.42,
          // -3.45) and a press at (0, 1), it shifts by (-3.42, 4.45). Depth is kept.
          Knife->SetPosition(Knife->position() + (finger - KnifePainter->position()) * Vec3(1, 1, 0));
        }
        if (KnifePainter) KnifePainter->SetActive(true);
        // By the finger, so that it drops with that finger.
        selectable->Select(input::TouchCount() > 0 ? std::optional(input::Touches().front().id)
                                                   : std::nullopt);
      }
    }
  }
  if (input::PointerUp()) {
    // Off before the knife glides home, so the way back leaves no jam.
    if (KnifePainter) KnifePainter->SetActive(false);
    if (Knife) {
      tween::MoveLocal(Knife, kKnifeRest, kKnifeBack).Ease(Ease::Linear);
      if (const Ref<Selectable> selectable = Knife->Get<Selectable>()) selectable->Deselect();
    }
  }
}

void BreadJamController::JamSelection(int num) {
  const auto jam = static_cast<std::size_t>(num);
  // A number outside either list leaves the current jam in place.
  if (num < 0 || jam >= JamTextures.size() || jam >= JamUpperSprites.size()) return;
  blendMode.mode = Brush::Mode::Replace;
  blendMode.color = kWhite;
  blendMode.texture = JamTextures[jam];
  if (KnifePainter) {
    if (const Ref<Painter> brush = KnifePainter->Get<Painter>()) brush->brush = blendMode;
  }
  if (UpperLayer) UpperLayer->SetSprite(JamUpperSprites[jam]);
}

void BreadJamVibrationController::Touching() { shell::LightVibrate(); }

void Knife::OnFrame() {
  const Vec3 at = node().position();
  // Past 2.4 the knife goes back to 2.2, at the same height.
  if (at.x > kRightEdge) node().SetPosition({kInside, at.y, 0});
  if (input::PointerUp()) node().SetLocalPosition(kRest);
}

}  // namespace kk::makeup
