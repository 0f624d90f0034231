/*
 * Builds the scene in which the spots on a face are squeezed, and wires its nodes to the two
 * components that run it. The pinch detector gets only the pimple nodes and reaches each one's
 * spray and marker through their shared parent, so the layout under a spot must stay as it is. The
 * controller gets the camera, the detector, the hint and the veil. The detector and the hint start
 * switched off and wait for the controller's first zoom to end.
 */
#include <fmt/format.h>

#include "activities/grooming/pimples.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "kit/backdrop.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"

namespace kk::grooming {
namespace {

enum Order { kFace = 1, kPimple, kMarker, kSquirt };

/// In squeezing order: six on the left cheek, then three on the right.
constexpr Vec2 kPimples[] = {{-0.85f, -0.2f},  {-1.4f, -0.55f}, {-1.9f, -0.25f},
                             {-2.05f, -0.95f}, {-1.5f, -1.15f}, {-1.05f, -1.45f},
                             {1.25f, -0.35f},  {1.8f, -0.7f},   {1.35f, -1.2f}};

constexpr Color kSkin = Color::Hex(0xfbe3d0);
constexpr Seconds kFade = 0.6s;

ParticleSettings Squirt() {
  return {.sprites = {"kit/particle_spark", "kit/particle_dot"},
          .colors = {kWhite, Color::Hex(0xfff4ea), Color::Hex(0xffd9d2)},
          .burst = 12,
          .shape = EmitterShape::Disc(0.04f),
          .lifetime = {0.3f, 0.55f},
          .speed = {0.3f, 1.1f},
          .size = {0.03f, 0.08f},
          .drag = 3,
          .playOnEnable = false,
          .order = kSquirt};
}

/// Two fingers that close on each other, over and over.
Node& AddPinchHint(ui::NodeArg canvas) {
  auto& hint = ui::AddBox(canvas, "Pinch Hint").Anchor(ui::Center, {0, -360}).Size(600, 300);
  // For the right finger, side is 1: it starts at x 220, slides to 70 and back, and a scale of -1
  // mirrors its picture. The left finger does the same with the signs turned round.
  for (const float side : {-1.0f, 1.0f}) {
    auto& finger = kit::AddPointingHand(hint, side < 0 ? "Left Finger" : "Right Finger");
    finger.Anchor(ui::Center, {side * 220, 0});
    finger.node().SetLocalScale(Vec3(-side, 1, 1));
    finger.node().SetLocalEulerAngles({0, 0, side * 60});
    tween::MoveAnchoredX(finger, side * 70, 0.8s).Ease(Ease::InOutSine).Forever(Loop::Yoyo);
  }
  hint.node().SetActive(false);
  return hint.node();
}

Node& AddFade(ui::NodeArg canvas) {
  auto& veil = ui::AddColor(canvas, "Fade", kSkin).Stretch().Touchable(false);
  Node& node = veil.node();
  // Fading to 0 bares the face and fading to 1 covers it again. The controller plays both by these
  // names.
  node.With<TweenPreset>("Start", [](Node& fade) { return tween::Fade(*fade.Get<ui::Image>(), 0, kFade); });
  node.With<TweenPreset>("End", [](Node& fade) { return tween::Fade(*fade.Get<ui::Image>(), 1, kFade); });
  return node;
}

}  // namespace

void BuildPimples(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Mint});
  kit::AddHint(frame.hud, "Pinch two fingers on the glowing spot");

  Node& face = scene.Add("Face");
  face.With<SpriteRenderer>("grooming/face", kFace);
  auto& pinch = scene.Add("Pinch").With<PinchScript>();
  pinch.SetEnabled(false);
  for (int i = 0; i < std::ssize(kPimples); ++i) {
    Node& spot = face.Add(fmt::format("Spot {}", i + 1)).At(kPimples[i]);
    // The order of these three children is fixed: PinchScript finds the squirt and the marker by
    // index, so a node added ahead of them would break the lookup.
    Node& pimple = spot.Add("Pimple");
    pimple.With<SpriteRenderer>("grooming/pimple", kPimple);
    spot.Add("Squirt").With<ParticleSystem>(Squirt());
    Node& marker = spot.Add("Marker");
    marker.With<SpriteRenderer>("grooming/marker", kMarker);
    tween::Scale(marker, 1.2f, 0.7s).Ease(Ease::InOutSine).Forever(Loop::Yoyo);
    marker.SetActive(i == 0);
    // The list follows kPimples, so moving a pimple to the other cheek means changing
    // kPimplesBeforeSwing too.
    pinch.PimplesObjects.push_back(pimple);
  }
  pinch.PimpleSequeze = scene.Add("Squeeze").With<AudioSource>("grooming/squeeze");

  auto& controller = scene.Add("Pimple Controller").With<PimpleController>();
  controller.MainCam = frame.camera;
  controller.Pinch = pinch;
  controller.Indication = AddPinchHint(frame.canvas);
  controller.FadeObject = AddFade(frame.canvas);
}

}  // namespace kk::grooming
