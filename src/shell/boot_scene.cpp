/*
 * Builds the start scene in one pass: the logo with its camera and canvas, then the ad, sound,
 * review and device services. BuildBootScene sets the order, and AddLogo behaves differently when
 * an earlier visit has left an AdsManager running.
 */
#include "shell/boot_scene.h"

#include "engine/ui/canvas.h"
#include "kit/studio.h"
#include "services/services.h"
#include "shell/ads/ad_pacing.h"
#include "shell/ads/ad_panels.h"
#include "shell/ads/remote_config.h"
#include "shell/connectivity.h"
#include "shell/haptics.h"
#include "shell/home.h"
#include "shell/review.h"
#include "shell/rewards/reward_panels.h"
#include "shell/scene_names.h"
#include "shell/sound/music.h"
#include "shell/sound/sound_manager.h"
#include "shell/sound/sound_switch.h"
#include "shell/splash.h"
#include "shell/toy_frame.h"

namespace kk::shell {
namespace {

void AddAdServices(Scene& scene) {
  AdsManager& ads = AddServices(scene);
  // Comes before AddRewardServices, so that whatever it sets on the manager is there when
  // noRewardAdPanel is read below.
  SupplyAdPanels(ads);
  scene.Add("RemoteConfig").With<RemoteConfig>();
  scene.Add("FirebaseRemoteConfigController").With<FirebaseRemoteConfigController>();
  AddCountdownServices(scene);
  AddRewardServices(scene, ads.noRewardAdPanel);
}

void AddSoundServices(Scene& scene) {
  scene.Add("Sound Switch").With<SoundControllerNew>();

  auto& clicks = scene.Add("AudioManager").With<AudioManager>();
  clicks.sourceOfAudio = clicks.node().With<AudioSource>();
  clicks.audioClipSound = "kit/click";

  Node& music = scene.Add("Background Music");
  music.With<AudioSource>("kit/music", 0.f).Looping();
  music.With<BGDont>();
}

void AddLogo(Scene& scene) {
  AddCamera(scene);
  auto& canvas = ui::AddCanvas(scene);
  canvas.node().With<MusicZone>();
  AddSplash(canvas);
  // The ads manager moves on to the menu only once in a run.
  if (const auto running = AdsManager::Instance) {
    canvas.After(running->splashSceneSwitchTime, [] { scenes::Load(kMenuIndex); });
  }
}

}  // namespace

void BuildBootScene(Scene& scene) {
  // Goes before AddAdServices, so that the AdsManager it looks for is one from an earlier visit
  // and not the one about to be added.
  AddLogo(scene);
  kit::WarmUpStudio(scene);
  AddAdServices(scene);
  AddSoundServices(scene);
  AddReviewPrompt(scene);
  scene.Add("VibrationManager").With<VibrationManager>();
  scene.Add("InternetConnectivityy").With<InternetConnectivityy>();
  scene.Add("DontDest").With<DontDest>();
}

}  // namespace kk::shell
