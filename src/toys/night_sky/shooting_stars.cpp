/*
 * Turns taps into stars and keeps each star cycling between a wait and a flight. A tap stores its
 * point in HitPos before its star is spawned, because stars read that point through
 * GenerateStar::Instance whenever they launch; a new tap therefore also moves the starting point
 * of older stars. A star goes from PrepareFlight to Launch, then moves in OnFrame until OutOfView
 * sends it back to PrepareFlight.
 */
#include "toys/night_sky/shooting_stars.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/pick.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/query.h"
#include "shell/haptics.h"
#include "shell/persistence.h"
#include "shell/sound/sound_switch.h"

namespace kk::night_sky {
namespace {

constexpr Seconds kTrailDelay = 0.01s;

bool Perspective(const Camera& camera) { return !camera.view().orthographic; }

}  // namespace

void GenerateStar::OnCreate() { shell::RegisterFirst(Instance, *this); }

void GenerateStar::OnFrame() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  for (const Touch& touch : input::Touches()) {
    // A press of the top bar's buttons, or of a panel over the sky, is not a tap on the sky.
    if (!touch.began() || ui::IsOver(touch.position)) continue;
    const Hit hit = Pick(touch.position);
    if (!hit) continue;
    Log("{} {} {}", hit.point.x, hit.point.y, hit.point.z);
    HitPos = hit.point;
    // Forgetting the last star lets ShootStar past its guard; the star itself stays in the scene
    // and flies on.
    SpawnedStar = {};
    ShootStar();
  }
}

void GenerateStar::ShootStar() {
  if (SpawnedStar || !StarObject) return;
  Node& star = Spawn(StarObject, Parent);
  SpawnedStar = star;
  // StarObject must have a first child to serve as the trail. The reference is tested again when
  // the timer fires, as the star may be gone by then.
  After(kTrailDelay, [trail = Ref<Node>(star.child(0))] {
    if (trail) trail->SetActive(true);
  });
}

void ShootingStar::OnStart() {
  shell::Vibrate();
  if (shell::SoundOn()) {
    if (const Ref<AudioSource> whoosh = node().Get<AudioSource>()) whoosh->Play();
  }
  if (const Ref<Camera> camera = Camera::Main(); camera && Perspective(*camera)) {
    modificator = std::max(screen::kWidth, screen::Height());
  }
  if (!randomize) {
    currentSpawnTime = 0;
    currentSpeed = speed;
  }
  PrepareFlight();
}

// Clearing activated holds the star still through the wait. With randomize on and a speed of 1,
// the pace is drawn between 0.3 and 1.
void ShootingStar::PrepareFlight() {
  activated = false;
  if (randomize) currentSpeed = rng::Range(0.3f, speed);
  After(Seconds(currentSpawnTime), &ShootingStar::Launch);
}

void ShootingStar::Launch() {
  const Ref<GenerateStar> sky = GenerateStar::Instance;
  const Ref<Camera> camera = Camera::Main();
  if (!sky || !camera) return;
  activated = true;
  // The star keeps its own z and the heading has none, so the flight stays in one plane. A tap at
  // (3, 4) with the camera at (0, 0) gives the heading (-3, -4, 0).
  const Vec3 from(sky->HitPos.x, sky->HitPos.y, node().position().z);
  node().SetPosition(from);
  const Vec3 eye = camera->node().position();
  const Vec3 heading(eye.x - from.x, eye.y - from.y, 0);
  // A tap dead on the middle has no way to go toward it: the star crosses the view instead of staying put.
  node().LookAt(from + (glm::length(heading) > 1e-4f ? heading : kRight));
  // It jumped back: the streak starts afresh rather than drawing the jump.
  if (node().childCount() > 0) {
    if (const auto trail = node().child(0).Get<TrailRenderer>()) trail->Clear();
  }
}

void ShootingStar::OnFrame() {
  if (!activated) return;
  node().Translate(node().forward() * currentSpeed, Space::World);
  if (OutOfView()) PrepareFlight();
}

bool ShootingStar::OutOfView() const {
  const Ref<Camera> camera = Camera::Main();
  if (!camera || !Perspective(*camera)) return false;
  const Vec3 a = camera->ScreenToWorld(Vec2(-modificator), cameraDistance);
  const Vec3 b = camera->ScreenToWorld(Vec2(3 * modificator), cameraDistance);
  const Vec3 at = node().position();
  return at.x < a.x || at.x >= a.x + b.x || at.y < a.y || at.y >= a.y + b.y;
}

}  // namespace kk::night_sky
