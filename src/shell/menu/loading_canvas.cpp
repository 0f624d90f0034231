#include "shell/menu/loading_canvas.h"

#include "shell/ads/ad_pacing.h"
#include "shell/menu/selection_controller.h"
#include "shell/shared_state.h"

namespace kk::shell {
namespace {

constexpr Seconds kHalfTime = 1.5s;

}  // namespace

Routine LoadingCanvas::Run() {
  co_await Fill(0, 0.5f);
  if (!oneTimeAdShow && !MainLoadingBoolean::loadingscreenboolean) ShowInterstitialNow();
  oneTimeAdShow = true;
  co_await Fill(0.5f, 1);
  Finish();
}

// Not a tween: a game inside the menu stops all tweens as it leaves, and the bar must still end.
Routine LoadingCanvas::Fill(float from, float to) {
  const double end = timing::Now() + kHalfTime.count();
  while (!timing::Reached(end)) {
    const float left = static_cast<float>(end - timing::Now()) / kHalfTime.count();
    fillbar->SetFillAmount(Lerp(to, from, left * left));
    co_await NextFrame();
  }
  fillbar->SetFillAmount(to);
}

void LoadingCanvas::Finish() {
  oneTimeAdShow = false;
  SelectionScenesController& menu = *SelectionScenesController::Instance;
  // A cover over a game inside the menu leaves the first run still to come.
  const bool hide = std::exchange(SceneNameSave::isFlowBackFromHome, false) ||
                    std::exchange(MainLoadingBoolean::loadingscreenboolean, false) ||
                    !(menu.EditorScenes || menu.sceneSelected);
  if (hide) {
    node().SetActive(false);
  } else if (std::exchange(menu.EditorScenes, false)) {
    menu.EditorSceneload();
  } else {
    menu.SceneLoader();
  }
}

}  // namespace kk::shell
