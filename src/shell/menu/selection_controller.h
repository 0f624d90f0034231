#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/core/template.h"
#include "shell/ads/ad_state.h"
#include "shell/links.h"

namespace kk::shell {

/// Remembers for the run where the list of games was left.
class ScrollLocket final : public Component {
 public:
  /// The first of them.
  static inline Ref<ScrollLocket> Instance;
  static inline Vec2& value = PerRun(Vec2(0));

  /// Notes the place of the scroll content on this node.
  void Record();

 private:
  void OnCreate() override;
  /// Puts the content back where it was left.
  void OnStart() override;
};

/// The menu: its panels, the favourites, the recently played, and the launch of a game.
class SelectionScenesController final : public Component {
 public:
  static inline Ref<SelectionScenesController> Instance;

  static constexpr Vec2 kRestingButtonSize{115, 154};
  static constexpr Vec2 kSelectedButtonSize{185, 248};

  /// Showing it runs the loading bar.
  Ref<Node> LoadingCanvas;
  /// Exactly one panel is shown. The bottom buttons are in the same order.
  std::vector<Ref<Node>> AllPanels;
  std::vector<Ref<Node>> BottomButtons;
  Ref<Node> favouritesPanel;
  Ref<ScrollLocket> MainPanelContent;
  Ref<Node> NoFavImage;
  Ref<Node> NoRecentImage;

  // By game index.
  std::vector<Ref<Node>> FavButton;
  std::vector<Ref<Node>> RecentButton;
  std::vector<Ref<Node>> MainScreenFavIcon;

  Template Heart;
  Ref<AudioSource> FavSound;

  // For a game that lives inside the menu scene: see MenuOf.

  /// Hiding these two leaves nothing of the menu on screen but the loading bar.
  Ref<Node> mainSceneCamera;
  Ref<Node> mainCanvas;
  /// Raised with the game's name when its tile is tapped.
  Event<const std::string&> embeddedGameTapped;

  // What the loading bar will launch.
  std::string sceneToLoad;
  bool sceneSelected = false;
  bool EditorScenes = false;

  /// The favourites panel is the one shown: a long press there removes a favourite.
  bool FavPanelActive = true;
  /// The game of the last tap or change of favourite.
  int Index = 0;
  /// The bottom button drawn as selected.
  Ref<Node> currentSelected;
  /// How many games are favourites, as stored.
  int favObjCount = 0;
  /// Games launched from this visit of the menu.
  int recentObjCount = 0;
  /// Menu loads so far in this run.
  static inline int& firsttimeload = PerRun(0);

  // Where the links of the settings drawer lead.
  std::string rateUsLink = links::StorePage();
  std::string moreGamesLink = links::kMoreGames;
  std::string privacyPolicyLink = links::kPrivacyPolicy;

  void PanelActivation(Node& panel);
  /// For a control that switches to or from the favourites by other means.
  void FavPanelActivation() { FavPanelActive = true; }
  void FavPanelDeActivation() { FavPanelActive = false; }
  void OnPanelSelected(Node& bottomButton);
  void SetPanelPrefs(int panelno);

  void SceneSelection(int index);
  void EditorSceneSelection(const std::string& sceneToLoadEditor);
  /// The two ends of a launch, called by the loading bar.
  void SceneLoader();
  void EditorSceneload();

  void moveFav(int index, Node& button);
  void RemoveFav(int index);

  void RateUs();
  void MoreGames();
  void PrivacyPolicy();

 private:
  void OnCreate() override;
  void OnStart() override;

  void RestorePanel();
  void RestoreFavourites();
  void RestoreRecents();
  void ShowPanel(Node& panel);
  void ShowFavourite(int index, bool favourite);
  void StoreFavourites(const std::string& list, int change);
  void ShowRecent(int index);
  /// Puts the game last in the stored recents, and starts the loading bar.
  void getRecentindex(int index);
  void CountLaunch();
  void UpdateNoRecentImage();
  void RunLoadingBar(bool (*allowsAd)(AdState, int&));
};

}  // namespace kk::shell
