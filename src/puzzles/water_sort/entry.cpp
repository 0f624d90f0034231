/*
 * Carries a chosen level into the game scene and runs what surrounds a board: the game panel's
 * buttons, the step to the next level and the tiles of a band. The ways into a new level meet in
 * GameManager::LoadGame, which puts the choice in the shared loadGameData and then loads the scene
 * by name. A skip spends a charge and advances the stored progress before UIManager picks the next
 * level. The manager also sets a frame rate target of 60 while a Water Sort scene is loaded.
 */
#include "puzzles/water_sort/entry.h"

#include "engine/device/device.h"
#include "engine/storage/store.h"
#include "puzzles/water_sort/board.h"
#include "puzzles/water_sort/extensions.h"
#include "puzzles/water_sort/inventory.h"
#include "puzzles/water_sort/sound.h"
#include "shell/home.h"
#include "shell/shell.h"

namespace kk::water_sort {

namespace vemmick {

void GameManager::LoadGame(const water_sort::LoadGameData& data, bool showLoading, float loadingScreenSpeed) {
  Log("GM : {}", data.level.no);
  loadGameData = data;
  LoadScene("Water Sort Game", showLoading, loadingScreenSpeed);
}

void GameManager::OnInit() {
  SingletonWater::OnInit();
  previousFrameRate_ = device::TargetFrameRate();
  // Counts the present scene as ours, so that FollowScene does not take the 60 set below for the
  // app's own rate.
  ours_ = true;
  device::SetTargetFrameRate(60);
  scenes::Loaded().Add(*this, &GameManager::FollowScene);
}

void GameManager::FollowScene(const Scene& scene) {
  const bool ours = scene.name() == "Water Sort Game" || scene.name() == "Water Sort Menu";
  if (ours == ours_) return;
  ours_ = ours;
  if (ours) {
    // Read afresh on each return, as the app may have changed its rate in between.
    previousFrameRate_ = device::TargetFrameRate();
    device::SetTargetFrameRate(60);
  } else {
    device::SetTargetFrameRate(previousFrameRate_);
  }
}

void GameManager::LoadScene(std::string_view sceneName, bool /*showLoading*/, float /*loadingScreenSpeed*/) {
  scenes::Load(sceneName);
}

}  // namespace vemmick

namespace main_menu {

void MenuPanel::Custum_Load_GamePlay() {
  if (testing) store::SetInt(kProgressKey, testingLevelNumber);
  vemmick::GameManager::LoadGame(LevelSetting());
}

void MenuPanel::TestMyLogic() {
  ChooseLevel(testingLevelNumber + 1);
  ++testingLevelNumber;
}

}  // namespace main_menu

namespace game {

void UIManager::LoadNextLevel() {
  if (!LevelManager::Instance) return;
  GameModeWaterSort mode = LevelManager::Instance->mode;
  int next = LevelManager::Instance->level.no + 1;
  if (!ResourceManager::HasLevel(mode, next)) {
    Log("All Level Completed");
    // Bands are stepped by their integer value, so the enum must stay consecutive with Expert
    // last.
    if (mode < GameModeWaterSort::Expert) {
      mode = static_cast<GameModeWaterSort>(static_cast<int>(mode) + 1);
      next = 1;
    } else {
      // The upper bound is left out, so this draws 50 to 94, and the band stays Expert.
      next = rng::Range(50, 95);
    }
  }
  vemmick::GameManager::LoadGame({mode, ResourceManager::GetLevel(mode, next)});
}

void UIManager::OnHomeButtonPressed() {
  if (shell::Home::Instance) shell::Home::Instance->HomeScene();
}

}  // namespace game

void GamePlayPanel::OnStart() {
  const int counter = StoredProgress();
  if (_lvlTxt) _lvlTxt->SetText(fmt::format(" Level {}", counter + 1));
  const bool first = LevelManager::Instance && LevelManager::Instance->level.no == 1;
  if (txtTutorial) txtTutorial->SetActive(first);
  // The extra tube comes with the third level, which explains it.
  const auto show = [](const Ref<Node>& part, bool shown) {
    if (part) part->SetActive(shown);
  };
  // Progress counts from zero, so 2 is the third level. Parts that a branch does not name keep the
  // state the scene gave them.
  if (counter == 2) {
    show(AddTubeButton, true);
    show(addTubeFirstChild, true);
    show(AddTubeIndicationText, true);
  } else if (counter > 2) {
    show(AddTubeIndicationText, false);
    show(addTubeSecondChild, true);
  } else {
    show(AddTubeButton, false);
    show(addTubeFirstChild, false);
  }
}

void GamePlayPanel::OnClickUndo() {
  if (LevelManager::Instance) LevelManager::Instance->OnClickUndo();
}

void GamePlayPanel::OnClickRestart() {
  Sounds::Play(Sound::ButtonClick);
  if (LevelManager::Instance) LevelManager::Instance->ResetMap_IfNewBottleAdded();
  Log("ADS NOT AVAILABLE");
  // Goes round LoadGame, so loadGameData still holds the level being played.
  scenes::Load("Water Sort Game");
}

void GamePlayPanel::OnClickSkip() {
  shell::GameFirebaseEvent::WsPowerUp("Skip");
  // A reference into the shared inventory, so the decrement below is what SaveGameData writes.
  int& charges = SortingManager::Inventory().Skip;
  const Ref<LevelManager> board = LevelManager::Instance;
  // A won board is on its way to the level-complete screen, which moves on by itself.
  if (charges <= 0 || !board || board->CurrentState != LevelManager::State::Playing || board->gameWon())
    return;
  --charges;
  SortingManager::SaveGameData();
  if (amountText) amountText->node().SetActive(charges > 0);
  if (charges > 0 && amountText) amountText->SetText(charges);
  if (rewardIcon) rewardIcon->SetActive(charges <= 0);
  Sounds::Play(Sound::ButtonClick);
  if (board->Parent) board->Parent->SetActive(false);
  // Must come before the load, as OnStart in the new scene reads the stored progress for its label
  // and tube button.
  AdvanceProgress();
  if (game::UIManager::Instance) game::UIManager::Instance->LoadNextLevel();
}

void LevelTileUI::SetMViewModel(ViewModel model) {
  if (_txt) _txt->SetText(model.level.no);
  if (_fillImg) _fillImg->Tint(ColorExtensions::WithAlpha(_fillImg->color(), model.Locked ? 0 : 1));
  if (_completeMark) _completeMark->SetActive(model.Completed);
  if (_lockMark) _lockMark->SetActive(model.Locked);
  // Moved last, since the lines above still read the model.
  _mViewModel = std::move(model);
}

void LevelsPanel::SetGameModeWaterSort(GameModeWaterSort mode) {
  gameModeWaterSort_ = mode;
  const std::vector<Level>& levels = ResourceManager::GetLevels(mode);
  LogError("Level List : {}", levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Tiles from an earlier call are reused. As i grows by one, a single spawn per pass is enough.
    if (_tiles.size() < i + 1) {
      auto& tile = *Spawn(_levelTileUIPrefab, _content).Get<LevelTileUI>();
      tile.Clicked.Add(*this, &LevelsPanel::LevelTileUIOnClicked);
      _tiles.push_back(tile);
    }
    // Completion is one number per band: with 5 completed, levels 1 to 5 get the mark.
    _tiles[i]->SetMViewModel({.level = levels[i],
                              .Locked = ResourceManager::IsLevelLocked(mode, levels[i].no),
                              .Completed = ResourceManager::GetCompletedLevel(mode) >= levels[i].no});
  }
}

void LevelsPanel::LevelTileUIOnClicked(LevelTileUI& tile) {
  if (tile.MViewModel().Locked) return;
  vemmick::GameManager::LoadGame({gameModeWaterSort_, tile.MViewModel().level});
}

}  // namespace kk::water_sort
