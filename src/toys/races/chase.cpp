/*
 * Runs a chase between two cars, each moved by its RouteTween. Presses add time to a small budget
 * in CatchThief, and the police route plays on until that is spent. The ending that comes first
 * kills the other car's route and shows its own panel, finding cars, panels and siren by name in
 * the active scene.
 */
#include "toys/races/chase.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/timing.h"
#include "engine/tween/tween.h"

namespace kk::races {
namespace {

constexpr float kDrivePerPress = 0.1f;
constexpr Seconds kHintStays = 3s;

Ref<RouteTween> RouteOf(std::string_view name) {
  const Ref<Node> node = scenes::Active().Find(name);
  return node ? node->Get<RouteTween>() : nullptr;
}

void StopSiren() {
  if (const Ref<Node> siren = scenes::Active().Find("police-siren")) {
    if (const Ref<AudioSource> source = siren->Get<AudioSource>()) source->Stop();
  }
}

}  // namespace

void RouteTween::OnStart() {
  last_ = node().position();
  if (!points.empty()) {
    const Vec3 way = points.front() - last_;
    // A car waiting paused gets no turn from OnFrame, so it faces its first corner here; heading
    // right gives 0 - 90 = -90 degrees.
    node().SetEulerAngles({0, 0, std::atan2(way.y, way.x) * 180 / 3.14159265f - 90});
  }
  route_ = tween::Path(node(), points, duration, tween::PathShape::Straight)
               .Ease(Ease::Linear)
               .OnComplete(*this, [this] { finished(); });
  if (!autoPlay) route_.Pause();
}

void RouteTween::OnFrame() {
  const Vec3 at = node().position();
  const Vec3 moved = at - last_;
  // A car at rest keeps its heading instead of taking one from a near-zero move; 1e-8 is a
  // distance of 0.0001, squared.
  if (moved.x * moved.x + moved.y * moved.y > 1e-8f) {
    // The cars are drawn facing up.
    node().SetEulerAngles({0, 0, std::atan2(moved.y, moved.x) * 180 / 3.14159265f - 90});
  }
  last_ = at;
}

void CatchThief::CatchHim() {
  if (const Ref<RouteTween> police = RouteOf("Police")) {
    // Each press is worth the same stretch of the route, however quickly the presses come.
    drive_ += kDrivePerPress;
    police->route().Play();
  }
  if (const Ref<Node> hint = scenes::Active().Find("Touch Hint")) hint->Destroy(kHintStays);
}

// Spends the budget in seconds: three quick presses owe 0.3, about 18 frames at 60 a second, and
// then the route pauses.
void CatchThief::OnFrame() {
  if (drive_ <= 0) return;
  drive_ -= timing::Delta();
  if (drive_ > 0) return;
  // Dropping the overshoot keeps the next press worth its full 0.1.
  drive_ = 0;
  if (const Ref<RouteTween> police = RouteOf("Police")) police->route().Pause();
}

void CatchThief::ThiefEscaped() {
  Log("Escaped");
  Scene& scene = scenes::Active();
  if (const Ref<Node> police = scene.Find("Police")) {
    if (const Ref<RouteTween> route = police->Get<RouteTween>()) route->route().Kill();
    tween::Kill(police);
  }
  // With nothing owed, OnFrame returns early and leaves the killed route alone.
  drive_ = 0;
  StopSiren();
  if (const Ref<Node> lost = scene.Find("PanelLOST")) lost->SetLocalScale(Vec3(1));
  if (const Ref<Node> canvas = scene.Find("Canvas")) canvas->SetLocalScale(Vec3(0));
}

void ThiefCaught::Catch() {
  if (caught_) return;
  caught_ = true;
  Log("Caught");
  Scene& scene = scenes::Active();
  if (const Ref<Node> thief = scene.Find("Thief")) {
    if (const Ref<RouteTween> route = thief->Get<RouteTween>()) route->route().Kill();
    tween::Kill(thief);
  }
  StopSiren();
  if (const Ref<Node> caught = scene.Find("PanelCaught")) caught->SetLocalScale(Vec3(1));
  if (const Ref<Node> canvas = scene.Find("Canvas")) canvas->SetLocalScale(Vec3(0));
}

}  // namespace kk::races
