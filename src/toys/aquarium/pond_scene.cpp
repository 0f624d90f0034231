#include <array>
#include <string>

#include "engine/core/screen.h"
#include "engine/gesture/selectable.h"
#include "engine/gesture/swipe.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/physics2d/physics2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "kit/hint.h"
#include "shell/toy_frame.h"
#include "toys/aquarium/ripple_pond.h"

namespace kk::aquarium {
namespace {

constexpr std::array kFloaters{"lily", "lotus", "leaf", "boat", "duck"};

// The floating things, in the pond's pixels, and how the water holds them back.
constexpr float kFloaterRadius = 124;
constexpr BodySettings kAfloat{.mass = 10, .gravityScale = 0, .drag = 3, .angularDrag = 2};

/// A thing on the water: a finger that lands on it holds it, for a swipe to fling.
Template Floater(std::string kind, Ref<AddForce> fling) {
  return {"Floater", [kind, fling](Node& floater) {
            ui::Box::Of(floater).Size(340, 340);
            // The shadow under the thing, drawn first, keeps falling away from the light as the thing turns.
            ui::AddImage(floater, "Shadow", Sprite("aquarium/floater_" + kind + "_shadow"))
                .Touchable(false)
                .node()
                .With<FloaterShadow>();
            ui::AddImage(floater, "Look", Sprite("aquarium/floater_" + kind)).Touchable(false);
            floater.SetLocalEulerAngles({0, 0, static_cast<float>(rng::Range(0, 360))});
            // It comes to the surface rather than blinking into being.
            floater.SetLocalScale(0.2f);
            tween::Scale(floater, 1, 0.6s).Ease(Ease::OutBack);
            floater.With<CircleCollider2D>(kFloaterRadius);
            floater.With<Body2D>(kAfloat);
            floater.With<ExitCollider>();
            auto& held = floater.With<SelectByFinger>();
            const Ref<Selectable> selectable = floater.Get<Selectable>();
            selectable->onSelected.Add(held, [fling, self = Ref<Node>(floater)] {
              if (fling && self) fling->OnSelect(*self);
            });
            selectable->onDeselected.Add(held, [fling] {
              if (fling) fling->DeSelect();
            });
          }};
}

/// Where the water runs out: a band beyond each edge of the screen.
void AddExits(Scene& scene) {
  constexpr float kBand = 1;
  const float halfWidth = screen::kWidth / 2 / screen::kPixelsPerUnit;
  const float halfHeight = screen::Height() / 2 / screen::kPixelsPerUnit;
  const std::array<std::pair<Vec2, Vec2>, 4> bands{{
      {{-halfWidth - kBand / 2, 0}, {kBand, 2 * halfHeight + 2 * kBand}},
      {{halfWidth + kBand / 2, 0}, {kBand, 2 * halfHeight + 2 * kBand}},
      {{0, -halfHeight - kBand / 2}, {2 * halfWidth + 2 * kBand, kBand}},
      {{0, halfHeight + kBand / 2}, {2 * halfWidth + 2 * kBand, kBand}},
  }};
  Node& exits = scene.Add("Exits");
  for (const auto& [at, size] : bands) {
    exits.Add("Exit").At(at.x, at.y).Tagged("Respawn").With<BoxCollider2D>(size).trigger = true;
  }
}

}  // namespace

// A pond seen from above. Every touch drops a ring on the water that spreads and pushes what floats; a swipe
// over a floating thing flings it, and whatever drifts off the water is replaced by another.
void BuildRipplePond(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("aquarium/pond")});
  scene.Add("Still Water").With<SceneGravity2D>(Vec2(0, 0));
  auto& pond = ui::AddCameraCanvas(scene, *frame.camera, "Pond");

  auto& water = ui::AddBox(pond, "Water").Size(screen::kWidth, 2400);
  auto& surface = water.node().With<RippleSurface>();
  surface.ShapeSprite = "aquarium/ring";
  surface.EndColor = Color::Hex(0xc8f4ee);
  surface.audioSource = water.node();
  surface.Water = "aquarium/drop";
  // Now and then a drop falls by itself, in the sky's soft colours.
  auto& timer = water.node().With<RippleTimer>();
  timer.Offset = {330, 1350};
  timer.Rate = 9;
  timer.Colors = {Color::Hex(0xd8f0ff), Color::Hex(0xffe8f0), Color::Hex(0xf0ffe0)};

  auto& fling = scene.Add("AddForce").With<AddForce>();
  fling.ForceMultiplier = 2.5f;
  scene.Add("Swipes").With<SwipeDetector>().onSwipe.Add(
      fling, [&fling](const Swipe& swipe) { fling.ApplyForce(swipe); });

  // The spots the floating things are put on, brought inside the screen's edges.
  auto& floaters = ui::AddBox(pond, "Floaters").At(-20, -100).Scale(0.7f);
  auto& spawning = scene.Add("ObjectsSpawning").With<ObjectsSpawning>();
  spawning.SpawnParent = floaters.node();
  for (const char* kind : kFloaters) spawning.Objects.push_back(Floater(kind, fling));
  AddExits(scene);

  kit::AddHint(frame.hud, "Touch the water, or flick what floats");
}

}  // namespace kk::aquarium
