/*
 * Moves the app between scenes, from on-screen buttons through Home and from the back key through
 * DontDest. A route set by a game replaces HomeScene, and a BackKeyOwner can hold back StepBack.
 */
#include "shell/home.h"

#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/ui/pointer.h"
#include "services/analytics/analytics_manager.h"
#include "shell/ads/ad_pacing.h"
#include "shell/ads/show_ad.h"
#include "shell/behaviours/lookup.h"
#include "shell/persistence.h"
#include "shell/scene_names.h"
#include "shell/shared_state.h"

namespace kk::shell {

void Home::OnCreate() { shell::RegisterFirst(Instance, *this); }

void Home::OnStart() { CheckConnection(); }

void Home::HomeScene() {
  // Clears the state that PausedForAd tests, so that leaving in mid-countdown does not keep
  // CanPlay false.
  if (ShowAd::Instance) ShowAd::Instance->gameState = GameState::GamePlay;
  AnalyticsManager::TriggerFirebaseEvent(scenes::Active().name() + " Home Clicked");
  PlayAudioOf(HomeBTN);
  // LoadingCanvas::Finish takes and clears this flag, and then hides the bar instead of launching
  // a game.
  SceneNameSave::isFlowBackFromHome = true;
  scenes::Load(kMenuScene);
}

void Home::Press() {
  if (route_.empty()) return HomeScene();
  route_();
}

void Home::replay() {
  PlayAudioOf(ui::Selected());
  scenes::Reload();
}

void Home::SceneSwitch(std::string_view sceneName) {
  PlayAudioOf(ui::Selected());
  scenes::Load(sceneName);
}

void DontDest::OnCreate() { KeepFirst(instance_, *this); }

void DontDest::OnFrame() {
  if (input::KeyDown(Key::Back) && !BackKeyOwner::Any()) StepBack();
}

void StepBack() {
  switch (scenes::Active().buildIndex()) {
    case kBootIndex: return device::Quit();
    case kMenuIndex: return scenes::Load(kBootIndex);
    default: return scenes::Load(kMenuIndex);
  }
}

void RestoreDefaults() {
  physics3d::SetGravity({0, -9.81f, 0});
  timing::SetScale(1);
  input::SetMultiTouch(true);
}

}  // namespace kk::shell
