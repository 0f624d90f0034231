#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "puzzles/water_sort/levels.h"
#include "puzzles/water_sort/shared_bases.h"
#include "puzzles/water_sort/show_hidable.h"

// The ways into a level: the menu's Play, the hand-over to the game scene, the next-level choice, the
// game screen's panel, and a panel of level tiles.
namespace kk::water_sort {

namespace vemmick {

/// Carries the chosen level into the game scene, for the run.
class GameManager final : public SingletonWater<GameManager> {
 public:
  static inline water_sort::LoadGameData& loadGameData = PerRun<water_sort::LoadGameData>();

  /// The loading arguments are there for callers that pass them; the scene loads by name either way.
  static void LoadGame(const water_sort::LoadGameData& data, bool showLoading = false,
                       float loadingScreenSpeed = 1);
  static void LoadScene(std::string_view sceneName, bool showLoading = false, float loadingScreenSpeed = 1);

 private:
  /// Asks for 60 frames a second, and, as the manager outlives the game's scenes, gives the rate that the
  /// app had back to every other scene, and asks again on coming back.
  void OnInit() override;
  void FollowScene(const Scene& scene);

  int previousFrameRate_ = 0;
  bool ours_ = false;
};

}  // namespace vemmick

namespace main_menu {

/// The menu's Play.
class MenuPanel final : public Component {
 public:
  /// For trying a level by hand: Play first stores `testingLevelNumber` as the progress.
  bool testing = false;
  int testingLevelNumber = 0;

  void Custum_Load_GamePlay();
  static int GetCurrentLevel(GameModeWaterSort mode, int n) { return water_sort::GetCurrentLevel(mode, n); }
  /// Walks the level rule one level on, for trying it by hand.
  void TestMyLogic();
};

}  // namespace main_menu

namespace game {

/// The game scene's ways out: on to the next level, or home.
class UIManager final : public Component {
 public:
  static inline Ref<UIManager> Instance;

  /// The level after the board's own, or the first of the next band, or past the last band a random one.
  void LoadNextLevel();
  void OnHomeButtonPressed();

 private:
  void OnCreate() override { Instance = *this; }
};

}  // namespace game

/// The game screen's panel: the level label, the first level's tutorial line, the extra tube's button
/// and its explanation, and undo, restart and skip.
class GamePlayPanel final : public ShowHidable {
 public:
  Ref<ui::Text> _lvlTxt;
  Ref<Node> txtTutorial;
  Ref<Node> AddTubeButton;
  /// The add-tube button's two parts: a glow that shows with the explanation on the third level, and the
  /// caption that names it from the fourth on.
  Ref<Node> addTubeFirstChild;
  Ref<Node> addTubeSecondChild;
  Ref<Node> AddTubeIndicationText;
  /// The skip button's count and its offer of an ad.
  Ref<ui::Text> amountText;
  Ref<Node> rewardIcon;

  void OnClickUndo();
  void OnClickRestart();
  void OnClickSkip();

 private:
  void OnStart() override;
};

/// One level's tile: its number, and marks for done and locked.
class LevelTileUI final : public Component {
 public:
  struct ViewModel {
    Level level;
    bool Locked = false;
    bool Completed = false;
  };

  Event<LevelTileUI&> Clicked;
  Ref<ui::Text> _txt;
  Ref<Node> _completeMark;
  Ref<Node> _lockMark;
  Ref<ui::Image> _fillImg;

  const ViewModel& MViewModel() const { return _mViewModel; }
  void SetMViewModel(ViewModel model);
  /// The tile's button.
  void OnClick() { Clicked(*this); }

 private:
  ViewModel _mViewModel;
};

/// The tiles of one band's levels; a tile that is not locked plays its level.
class LevelsPanel final : public ShowHidable {
 public:
  Template _levelTileUIPrefab;
  Ref<Node> _content;

  GameModeWaterSort gameModeWaterSort() const { return gameModeWaterSort_; }
  void SetGameModeWaterSort(GameModeWaterSort mode);
  const std::vector<Ref<LevelTileUI>>& tiles() const { return _tiles; }

 private:
  void LevelTileUIOnClicked(LevelTileUI& tile);

  std::vector<Ref<LevelTileUI>> _tiles;
  GameModeWaterSort gameModeWaterSort_ = GameModeWaterSort::Easy;
};

}  // namespace kk::water_sort
