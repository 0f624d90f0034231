#include "toys/night_sky/fireworks.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/pick.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/query.h"
#include "shell/haptics.h"
#include "shell/sound/sound_switch.h"

namespace kk::night_sky {
namespace {

constexpr Vec3 kParked{-62, 20, 0};
constexpr Seconds kBurstLife = 2s;

}  // namespace

void FollowMouse::OnFrame() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const Ref<AudioSource> hum = Play ? Play->Get<AudioSource>() : Ref<AudioSource>();
  for (const Touch& touch : input::Touches()) {
    if (Pick(touch.position)) return;
    // A finger that lands on the top bar or a panel is pressing a button, not drawing on the sky.
    if (ui::IsOver(touch.start)) continue;
    if (touch.began() || touch.phase == TouchPhase::Moved) {
      shell::LightVibrate();
      mousePosition = camera->ScreenToWorld(touch.position, 0);
      const Vec3 at = node().position();
      const Vec3 towards = Lerp(at, mousePosition, std::clamp(moveSpeed, 0.f, 1.f));
      node().SetPosition(Vec3(towards.x, towards.y, 0));
      HideStreakUntilInView();
      if (hum) hum->PlayIfSilent();
    } else if (touch.phase == TouchPhase::Ended) {
      if (isFireworksScene) {
        Log("isFireworkdsScene");
        node().SetLocalPosition(kParked);
        parked_ = true;
        HideStreakUntilInView();
      }
      if (hum) hum->Stop();
      Burst();
    } else if (touch.phase == TouchPhase::Canceled) {
      // Taken away rather than lifted: no firework, but no hum left sounding either.
      if (hum) hum->Stop();
    }
  }
}

void FollowMouse::HideStreakUntilInView() {
  if (!parked_) return;
  constexpr float kNear = 0.6f;
  const bool back = glm::distance(Vec2(node().position()), Vec2(mousePosition)) < kNear;
  for (const auto& streak : node().GetAllInChildren<TrailRenderer>()) {
    if (!back) streak->Clear();
    streak->emitting = back;
  }
  for (const auto& glitter : node().GetAllInChildren<ParticleSystem>()) {
    if (back) {
      glitter->Play();
    } else {
      glitter->Stop();
    }
  }
  if (back) parked_ = false;
}

void FollowMouse::Burst() {
  if (Part.empty()) return;
  // On the sky, where the trail is: the finger's point lies at the camera itself, too near to be drawn.
  Node& firework = Spawn(rng::Pick(Part), Vec3(mousePosition.x, mousePosition.y, 0));
  if (const Ref<ParticleSystem> sparks = firework.Get<ParticleSystem>()) sparks->Play();
  if (shell::SoundOn()) {
    if (const Ref<AudioSource> bang = firework.Get<AudioSource>()) bang->Play();
  }
  firework.Destroy(kBurstLife);
}

}  // namespace kk::night_sky
