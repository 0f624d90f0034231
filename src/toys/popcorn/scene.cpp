#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/body_settings.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "kit/backdrop.h"
#include "kit/dialog.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/popcorn/corn_manager.h"

namespace kk::popcorn {
namespace {

enum Order { kCob = 1, kKernel = 2, kHusk = 8, kPopcorn = 10, kBucket = 12, kHeat = 13 };

// The cob as drawn in art/cob.svg: rows of kernels up its length, columns round its face.
constexpr int kRows = 34;
constexpr int kColumns = kKernelsPerCob / kRows;
constexpr float kLowestRow = -3.3f;
constexpr float kHighestRow = 3.85f;
constexpr float kRadius = 1.72f;
/// Where the cob begins to narrow towards its tip.
constexpr float kShoulder = 1.4f;
constexpr float kTipRadius = 0.95f;
constexpr float kColumnDegrees = 16.5f;
constexpr float kKernelRadius = 0.11f;
/// Reaches kernels from just in front of them, but not from where it waits between cobs.
constexpr float kHeatRadius = 0.84f;
/// Below the bucket, whence a fresh cob rises.
constexpr float kHiddenY = -16;
constexpr float kCobY = 0.22f;
/// The cob as drawn is a little small for the screen.
constexpr float kCobScale = 1.2f;

float RadiusAt(float y) {
  if (y < kShoulder) return kRadius;
  const float t = (y - kShoulder) / (kHighestRow - kShoulder);
  return kRadius - (kRadius - kTipRadius) * t * t;
}

/// A fresh cob with its kernels, each tagged "Bean" and touchable by the heat.
Template Cob() {
  return {
      "Cob", [](Node& cob) {
        cob.Scaled(kCobScale).With<SpriteRenderer>("popcorn/cob", kCob);
        cob.Add("Husk").At(0, -3.9f).With<SpriteRenderer>("popcorn/husk", kHusk);
        Node& kernels = cob.Add("Kernels");
        int number = 0;
        for (int row = 0; row < kRows; ++row) {
          const float y = kLowestRow + (kHighestRow - kLowestRow) * float(row) / (kRows - 1);
          const float radius = RadiusAt(y);
          for (int column = 0; column < kColumns; ++column) {
            const float degrees = kColumnDegrees * (float(column) - (kColumns - 1) / 2.f);
            const float facing = std::cos(Radians(degrees));
            Node& kernel = kernels.Add(fmt::format("Kernel {}", ++number))
                               .At(radius * std::sin(Radians(degrees)), y)
                               .Scaled(std::max(facing, 0.3f) * radius / kRadius, 1)
                               .Tagged(kBeanTag);
            // Those round the side are darker, and lie behind those in front.
            const float light = 0.72f + 0.28f * facing + rng::Range(-0.04f, 0.04f);
            kernel.With<SpriteRenderer>("popcorn/kernel", kKernel + static_cast<int>(std::lround(4 * facing)))
                .SetColor(Color(light, light * rng::Range(0.96f, 1.0f), light * 0.95f));
            kernel.With<SphereCollider3D>(kKernelRadius);
          }
        }
      }};
}

/// An empty holder, below the screen, for a cob to rise in.
Template CobHolder() {
  return {"Corn", [](Node& holder) { holder.At(0, kHiddenY); }};
}

/// A popped kernel: a piece of popcorn jumps out with a wisp of steam.
Template PopcornPuff() {
  return {"Popcorn", [](Node& puff) {
            ParticleSettings corn{
                .sprites = {"popcorn/popped_a", "popcorn/popped_b", "popcorn/popped_c"},
                .burst = 1,
                .direction = kUp,
                .spread = 55,
                .lifetime = 1,
                .speed = {4, 7},
                .size = {0.5f, 0.7f},
                .angle = {0, 360},
                .spin = {-400, 400},
                .gravity = 16,
                .sizeOverLife = {{0, 0.4f}, {0.12f, 1}},
                .alphaOverLife = {{0.75f, 1}, {1, 0}},
            };
            puff.With<ParticleSystem>(std::move(corn)).sortingOrder = kPopcorn;
            ParticleSettings steam = kit::Puff(Color::Hex(0xfff6e6, 0.8f));
            steam.burst = 3;
            steam.size = {0.25f, 0.45f};
            steam.lifetime = {0.4f, 0.7f};
            puff.Add("Steam").With<ParticleSystem>(std::move(steam)).sortingOrder = kPopcorn - 1;
          }};
}

void AddCountdownPanel(CornManager& corn, ui::Canvas& canvas) {
  auto& panel = kit::AddDialog(canvas, "Corn Ad Countdown", "Ad in");
  corn.loadingAdTimerGameObject = kit::AddHeadline(panel.body(), "Count", "3", kit::kHugeText);
  corn.loadingAdGameObject = panel.node();
}

}  // namespace

// A cob of corn stands in a popcorn bucket: drag the heat over it and every kernel pops; a bare cob drops
// into the bucket and a fresh one rises.
void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Lavender, .fromTheBottom = true});
  auto& corn = scene.Add("Corn Manager").With<CornManager>();
  corn.MainCornprefab = CobHolder();
  corn.EmptyCornPrefab = Cob();
  corn.PopCornParticles = PopcornPuff();
  Node& first = Spawn(corn.MainCornprefab);
  first.SetLocalPosition({0, kCobY, 0});
  corn.MainCorn = first;
  corn.EmptyCorn = Spawn(corn.EmptyCornPrefab, first);
  corn.EmptyCornParent = scene.Add("Dropped Cobs");

  Node& bucket = scene.Add("Bucket").At(0, -9.6f);
  bucket.With<SpriteRenderer>("popcorn/bucket", kBucket);

  Node& heat = scene.Add("Heat").At(3.4f, -3.2f, -0.5f);
  heat.With<SpriteRenderer>("popcorn/heat", kHeat);
  heat.With<SphereCollider3D>(kHeatRadius).trigger = true;
  heat.With<Body3D>(BodySettings{.kinematic = true});
  heat.With<CornPatchDestroy>();
  corn.Circle = heat;

  corn.Sound = scene.Add("Pops").With<AudioSource>();
  corn.cornSounds = {"popcorn/pop_small", "popcorn/pop_big", "popcorn/pop_crisp"};

  kit::AddHint(frame.hud, "Drag the heat over the corn");
  auto& chip =
      kit::AddChip(frame.hud, "Cobs", "0", "popcorn/chip", 220).Anchor(ui::Top, {0, -kit::kBelowHint});
  corn.MainCounterText = chip.text;
  AddCountdownPanel(corn, frame.canvas);
}

}  // namespace kk::popcorn
