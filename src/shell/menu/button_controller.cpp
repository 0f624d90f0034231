/*
 * Tells a tap from a long press on one tile. A press starts a one-second timer; an earlier release
 * cancels it and leaves the launch to the button's click. A timer that runs out changes the
 * favourites and sets isAddedToFavourt, which makes the click that follows do nothing.
 */
#include "shell/menu/button_controller.h"

#include "kit/sounds.h"
#include "services/analytics/analytics_manager.h"
#include "shell/game_events.h"
#include "shell/menu/selection_controller.h"

namespace kk::shell {
namespace {

constexpr Seconds kLongPress = 1s;

}  // namespace

void ButtonController::OnStart() {
  button = node().Get<ui::Button>();
  button->OnClick(*this, &ButtonController::LoadScene);
}

void ButtonController::OnPointerDown(const ui::PointerEvent&) {
  // The flag has to outlast the release, because LoadScene reads it on the click.
  isAddedToFavourt = false;
  Log("On pointer down");
  if (!IsPending(&ButtonController::IsAdded)) After(kLongPress, &ButtonController::IsAdded);
}

void ButtonController::OnPointerUp(const ui::PointerEvent&) {
  if (isAddedToFavourt) return;
  Cancel(&ButtonController::IsAdded);
  Log("On Pointer Up");
}

void ButtonController::IsAdded() {
  isAddedToFavourt = true;
  if (!SelectionScenesController::Instance) return;
  // The event names what the interface took the press for, normally this tile.
  const Node* selected = ui::Selected();
  if (!selected) {
    LogWarning("A long press with nothing selected changes no favourite");
    return;
  }
  SelectionScenesController& menu = *SelectionScenesController::Instance;
  // On the favourites panel a long press removes, and heartMark is not read; elsewhere the heart
  // decides.
  if (!menu.FavPanelActive && !heartMark->activeSelf()) {
    AnalyticsManager::TriggerFirebaseEvent("Added to Favourite: " + selected->name());
    menu.moveFav(gameIndex, node());
  } else {
    AnalyticsManager::TriggerFirebaseEvent("Remove From Favourite: " + selected->name());
    menu.RemoveFav(gameIndex);
  }
}

void ButtonController::LoadScene() {
  if (isAddedToFavourt) return;
  kit::PlaySound("kit/click");
  if (isConnectedGame) {
    connectButtonCallBack();
    GameFirebaseEvent::SelectedGameName(node().name());
    return;
  }
  Log("Load Scene");
  SelectionScenesController& menu = *SelectionScenesController::Instance;
  // Set before SceneSelection starts the loading bar: without sceneSelected, its Finish would hide
  // the bar and launch nothing.
  menu.sceneSelected = true;
  menu.sceneToLoad = node().name();
  GameFirebaseEvent::SelectedGameName(node().name());
  menu.SceneSelection(gameIndex);
}

}  // namespace kk::shell
