#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/physics2d/collider.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "kit/backdrop.h"
#include "kit/hint.h"
#include "shell/toy_frame.h"
#include "toys/night_sky/shooting_stars.h"

namespace kk::night_sky {
namespace {

constexpr float kDepth = 10;
enum Order { kStarTrail = 1, kStarHead = 2 };

/// A perspective view that shows the plane of the sky just as the flat one would: 10.8 units across.
void LookThroughPerspective(Camera& camera) {
  const float halfHeight = screen::kMinHeight / screen::kPixelsPerUnit / 2;
  camera.SetPerspective(2 * std::atan(halfHeight / kDepth) * 180 / std::numbers::pi_v<float>);
}

Template Star() {
  return {"Star", [](Node& star) {
            star.Scaled(0.55f).With<SpriteRenderer>("night_sky/star", kStarHead);
            star.With<AudioSource>("night_sky/whoosh", 0.8f);
            star.With<ShootingStar>();
            Node& trail = star.Add("Trail");
            trail.SetActive(false);
            auto& streak = trail.With<TrailRenderer>(0.35s, 0.26f, Color(0.86f, 0.9f, 1));
            streak.endWidth = 0;
            streak.endColor = Color(0.55f, 0.62f, 1, 0);
            streak.brush = "kit/glow";
            streak.sortingOrder = kStarTrail;
          }};
}

}  // namespace

// A still night over the hills: every tap on the sky sends out one more shooting star, and each time they
// come round again they all set out from wherever the sky was touched last.
void BuildStars(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("night_sky/sky")});
  LookThroughPerspective(*frame.camera);
  scene.Add("Sky").With<BoxCollider2D>(Vec2(screen::kWidth, screen::kMaxHeight) / screen::kPixelsPerUnit);
  scene.Add("Night").With<AudioSource>("night_sky/night", 0.8f).Looping().PlayingOnEnable();

  Node& stars = scene.Add("Stars");
  auto& sky = stars.With<GenerateStar>();
  sky.StarObject = Star();
  sky.Parent = stars;
  kit::AddHint(frame.hud, "Tap the sky for a shooting star");
}

}  // namespace kk::night_sky
