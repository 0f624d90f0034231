#include "toys/races/jumping_beans.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "shell/ads/ad_pacing.h"
#include "shell/haptics.h"
#include "shell/shared_state.h"

namespace kk::races {
namespace {

constexpr Vec3 kLanding{0, -10, 0};
/// Room below the bottom edge for a whole bean.
constexpr float kBelowEdge = 1.5f;
constexpr float kJumpHeight = 5;
constexpr Seconds kJumpTime = 1s;
constexpr Seconds kBeforeReload = 1s;

/// The scene's own "Sound" object, at the top of the scene: the top bar's sound switch, deeper down, has that
/// name too.
Ref<AudioSource> HopSound() {
  const Ref<Node> sound = scenes::Active().Find("/Sound");
  return sound ? sound->Get<AudioSource>() : nullptr;
}

/// Out of the picture: a tall phone still shows the usual landing, so there the bean jumps past the bottom
/// edge.
Vec3 Landing() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return kLanding;
  return {kLanding.x,
          std::min(kLanding.y, camera->node().position().y - camera->orthographicSize() - kBelowEdge),
          kLanding.z};
}

}  // namespace

void JumpOut::Jump() {
  shell::Vibrate();
  ++shell::GameManager::Instance.Bean;
  tween::Jump(node(), Landing(), kJumpHeight, 1, kJumpTime);
  if (const Ref<AudioSource> sound = HopSound()) sound->Play();
}

void Test::OnStart() {
  one = false;
  shell::GameManager::Instance.Bean = 0;
}

void Test::OnFrame() {
  if (shell::GameManager::Instance.Bean != Check || one) return;
  one = true;
  After(kBeforeReload, &Test::LoadAd);
}

// Through the countdown and an interstitial where there are ads; without them, the scene reloads at once.
void Test::LoadAd() { shell::ReloadWithAd(); }

}  // namespace kk::races
