/*
 * Runs the menu's panels, favourites, recents and launches. At start it restores the first three
 * from the store, and later actions update the tiles and the stored values together. A launch
 * notes what was picked and shows the loading bar; when the bar is full, LoadingCanvas calls back
 * SceneLoader or EditorSceneload, which loads the scene. A game's index is its place in FavButton,
 * MainScreenFavIcon and RecentButton alike, so those must stay in one order.
 */
#include "shell/menu/selection_controller.h"

#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/storage/store.h"
#include "engine/ui/box.h"
#include "services/analytics/analytics_manager.h"
#include "shell/ads/remote_config.h"
#include "shell/haptics.h"
#include "shell/home.h"
#include "shell/links.h"
#include "shell/menu/button_controller.h"
#include "shell/menu/index_list.h"
#include "shell/menu/launch_ads.h"
#include "shell/menu/loading_canvas.h"
#include "shell/persistence.h"
#include "shell/shared_state.h"

namespace kk::shell {
namespace {

constexpr char kPanelKey[] = "Panel";
constexpr char kFavouritesKey[] = "FavItem";
constexpr char kFavouriteCountKey[] = "favobjcount";
constexpr char kRecentsKey[] = "RecentItem";
constexpr char kLaunchCountKey[] = "recentObjCount";

/// The valid indices of a stored list. Every other entry gives the warning.
std::vector<int> ReadIndices(std::string_view key, std::size_t games, std::string_view warning) {
  std::vector<int> indices;
  // With 10 games, "3,12,x,7," gives 3 and 7, and three warnings: for 12, for x and for the empty
  // entry at the end. The callers can use each result as an index unchecked.
  for (const auto entry : index_list::Parse(store::GetString(key), static_cast<int>(games))) {
    if (entry) {
      indices.push_back(*entry);
    } else {
      LogWarning("{}", warning);
    }
  }
  return indices;
}

}  // namespace

void ScrollLocket::OnCreate() { shell::RegisterFirst(Instance, *this); }

void ScrollLocket::OnStart() { ui::Box::Of(node()).SetAnchoredPosition(value); }
void ScrollLocket::Record() { value = ui::Box::Of(node()).anchoredPosition(); }

void SelectionScenesController::OnCreate() {
  shell::RegisterFirst(Instance, *this);
  RestoreDefaults();
}

void SelectionScenesController::OnStart() {
  // A menu whose building failed, for want of an asset say, has said so already.
  if (AllPanels.size() != std::size(BottomButtons) || AllPanels.empty()) {
    // The restoring below indexes both lists with one number and falls back to 0, so it needs a
    // button for each panel and at least one panel.
    throw std::logic_error("The menu has no panels to show");
  }
  RestorePanel();
  RestoreFavourites();
  RestoreRecents();
}

// Panels.

void SelectionScenesController::RestorePanel() {
  // A stored value of another kind is as invalid as one out of range.
  int panel = store::GetInt(kPanelKey, store::Has(kPanelKey) ? -1 : 0);
  if (panel < 0 || panel >= std::ssize(AllPanels)) {
    LogWarning("The stored panel index is invalid. Using 0.");
    panel = 0;
  }
  // The panel that the last run ended on is shown once; later visits show the one a panel button stored.
  if (firsttimeload++ == 0) {
    // Only the store goes back to 0; `panel` keeps its value. With 2 stored, this visit shows
    // panel 2, and the next shows panel 0 unless a tab is pressed in between.
    SetPanelPrefs(0);
  } else if (const int stored = store::GetInt(kPanelKey, -1); stored < 0 || stored >= std::ssize(AllPanels)) {
    LogWarning("The stored panel index is out of bounds. Showing the first panel.");
    panel = 0;
  } else {
    panel = stored;
  }
  // ShowPanel is called directly, not through PanelActivation, so that restoring a panel is not
  // reported as a button click.
  ShowPanel(*AllPanels[panel]);
  OnPanelSelected(*BottomButtons[panel]);
}

void SelectionScenesController::PanelActivation(Node& panel) {
  AnalyticsManager::TriggerFirebaseEvent("Button Clicked: " + panel.name());
  ShowPanel(panel);
  UpdateNoRecentImage();
}

void SelectionScenesController::ShowPanel(Node& panel) {
  for (const Ref<Node>& each : AllPanels) each->SetActive(each == panel);
  // ButtonController reads this to treat a long press on that panel as a removal.
  FavPanelActive = favouritesPanel == panel;
}

void SelectionScenesController::OnPanelSelected(Node& bottomButton) {
  // Nothing is selected before the first call. Shrinking comes before growing, so choosing the
  // same button again still leaves it at the selected size.
  if (currentSelected) ui::Box::Of(*currentSelected).SetSize(kRestingButtonSize);
  currentSelected = bottomButton;
  ui::Box::Of(bottomButton).SetSize(kSelectedButtonSize);
}

void SelectionScenesController::SetPanelPrefs(int panelno) { store::SetInt(kPanelKey, panelno); }

// Favourites.

void SelectionScenesController::RestoreFavourites() {
  // Keeps a bad stored count within the number of tiles: with 10 tiles, -3 becomes 0 and 25
  // becomes 10.
  favObjCount = std::clamp(store::GetInt(kFavouriteCountKey), 0, static_cast<int>(FavButton.size()));
  // Needed for a list with no valid index, where ShowFavourite is not called to set the note.
  NoFavImage->SetActive(true);
  for (const int index :
       ReadIndices(kFavouritesKey, FavButton.size(), "Invalid index for favorite item. Skipping."))
    ShowFavourite(index, true);
}

void SelectionScenesController::moveFav(int index, Node& button) {
  Index = index;
  Spawn(Heart, button);
  FavSound->Play();
  const std::string list = store::GetString(kFavouritesKey);
  // A listed index leaves the text as it is; a new one goes at the end with its comma, so 7 turns
  // "3," into "3,7,".
  StoreFavourites(index_list::Contains(list, index) ? list : fmt::format("{}{},", list, index), +1);
  ShowFavourite(index, true);
}

void SelectionScenesController::RemoveFav(int index) {
  // Without drops every copy of the index, so a stored duplicate cannot bring the favourite back
  // at the next start.
  StoreFavourites(index_list::Without(store::GetString(kFavouritesKey), index), -1);
  ShowFavourite(index, false);
}

void SelectionScenesController::StoreFavourites(const std::string& list, int change) {
  LightVibrate();
  favObjCount += change;
  store::SetString(kFavouritesKey, list);
  store::SetInt(kFavouriteCountKey, favObjCount);
}

void SelectionScenesController::ShowFavourite(int index, bool favourite) {
  FavButton[index]->SetActive(favourite);
  MainScreenFavIcon[index]->SetActive(favourite);
  // The recents tile reads its own heart to choose between adding and removing, so it has to
  // change along with the other two.
  RecentButton[index]->Get<ButtonController>()->heartMark->SetActive(favourite);
  // Worked out from the tiles rather than from favObjCount, so the note agrees with what the panel
  // holds.
  NoFavImage->SetActive(std::ranges::none_of(FavButton, [](const auto& tile) { return tile->activeSelf(); }));
}

// Recently played.

void SelectionScenesController::RestoreRecents() {
  // The list runs from oldest to newest, and ShowRecent moves each tile to the front, so "3,7,5"
  // ends up on screen as 5, 7, 3.
  for (const int index :
       ReadIndices(kRecentsKey, RecentButton.size(), "Invalid index for recent item. Skipping."))
    ShowRecent(index);
  UpdateNoRecentImage();
}

void SelectionScenesController::ShowRecent(int index) {
  RecentButton[index]->SetActive(true);
  RecentButton[index]->MoveToFirst();
}

void SelectionScenesController::getRecentindex(int index) {
  const std::string before = store::GetString(kRecentsKey);
  // Taking the index out before adding it at the end keeps each game once and the newest last:
  // playing 3 turns "3,7,5" into "7,5,3".
  const std::string after = index_list::Without(before, index) + std::to_string(index);
  if (before.empty() || index_list::Contains(before, index)) Log("Setting the Pref Value : {}", after);
  store::SetString(kRecentsKey, after);
  RunLoadingBar(GameLaunchAllowsAd);
}

void SelectionScenesController::CountLaunch() {
  store::SetInt(kLaunchCountKey, ++recentObjCount);
  UpdateNoRecentImage();
}

void SelectionScenesController::UpdateNoRecentImage() {
  // The note follows the stored launch count, not the tiles, and goes once that count is above 0.
  NoRecentImage->SetActive(store::GetInt(kLaunchCountKey) <= 0);
}

// Launching.

void SelectionScenesController::SceneSelection(int index) {
  Log("Scene Selection Function");
  // Must happen while the menu still stands, as the position is read from the live list.
  MainPanelContent->Record();
  Index = index;
  // This branch only logs; whether an ad may show is settled in RunLoadingBar.
  if (RemoteConfig::Instance && RemoteConfig::Instance->selectionAdState == AdState::Direct) {
    Log("Selection Scene : Ad from direct");
  }
  getRecentindex(Index);
  ShowRecent(Index);
  CountLaunch();
  // The bar is already running, but it fills for two halves of 1.5 seconds before it launches
  // anything, and SceneLoader reads sceneToLoad rather than this name.
  SceneNameSave::sceneName = sceneToLoad;
}

void SelectionScenesController::EditorSceneSelection(const std::string& sceneToLoadEditor) {
  // Finish reads and clears this to choose EditorSceneload over SceneLoader, so it has to be set
  // before the bar ends.
  EditorScenes = true;
  SceneNameSave::sceneName = sceneToLoadEditor;
  RunLoadingBar(EditorLaunchAllowsAd);
  AnalyticsManager::TriggerFirebaseEvent("Editor Activity Opened: " + sceneToLoadEditor);
}

void SelectionScenesController::RunLoadingBar(bool (*allowsAd)(AdState, int&)) {
  if (const auto remote = RemoteConfig::Instance) {
    // The flag means "no ad in this run", hence the negation. The call may also raise
    // SelectionAdCount, so it must run once for each launch. Without a RemoteConfig, both stay as
    // they were.
    LoadingCanvas->Get<shell::LoadingCanvas>()->oneTimeAdShow =
        !allowsAd(remote->selectionAdState, GlobalData::SelectionAdCount);
  }
  // Showing the node starts the run through OnEnable, so the flag above has to be in place first.
  LoadingCanvas->SetActive(true);
}

void SelectionScenesController::SceneLoader() {
  CountLaunch();
  if (!sceneToLoad.empty()) scenes::Load(sceneToLoad);
}

void SelectionScenesController::EditorSceneload() {
  // An editor pick leaves its name in SceneNameSave and does not touch sceneToLoad, which may
  // still hold another game.
  if (!SceneNameSave::sceneName.empty()) scenes::Load(SceneNameSave::sceneName);
}

// Links.

void SelectionScenesController::RateUs() {
  AnalyticsManager::TriggerFirebaseEvent("Button Clicked: Rate Us");
  device::OpenLink(rateUsLink);
}

void SelectionScenesController::MoreGames() {
  AnalyticsManager::TriggerFirebaseEvent("Button Clicked: More Games");
  device::OpenLink(moreGamesLink);
}

void SelectionScenesController::PrivacyPolicy() {
  AnalyticsManager::TriggerFirebaseEvent("Button Clicked: Privacy Policy");
  device::OpenLink(privacyPolicyLink);
}

}  // namespace kk::shell
