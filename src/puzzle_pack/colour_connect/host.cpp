#include "puzzle_pack/colour_connect/host.h"

#include "engine/core/log.h"
#include "engine/core/timing.h"
#include "engine/input/input.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "puzzle_pack/colour_connect/board_view.h"
#include "puzzle_pack/colour_connect/level_map.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/main_page.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/core/toast.h"
#include "shell/menu/selection_controller.h"
#include "shell/shared_state.h"

namespace kk::puzzle_pack {
namespace {

constexpr int kFirstLevel = G3BoardGenerator::kTutorialLevel;

/// The level to show: the stored one, or the first when the stored one is not in the table.
int StoredLevel() {
  const int stored = store::GetInt("levelNumber", kFirstLevel);
  if (Configs::TG00301.Has(stored)) return stored;
  if (store::Has("levelNumber"))
    LogWarning("The stored levelNumber {} is no level; starting at {}", stored, kFirstLevel);
  return kFirstLevel;
}

/// A visit to the pack's own scene made services of its own, which were the latest and so the instances,
/// and ended the pack's records as it went. The pack in the menu takes both back.
void Reclaim(Node& root) {
  if (const auto found = root.GetInChildren<DialogManager>(Search::All)) DialogManager::Instance = found;
  if (const auto found = root.GetInChildren<ToastManager>(Search::All)) ToastManager::m_instance = found;
  if (const auto found = root.GetInChildren<AudioManagerConnect>(Search::All))
    AudioManagerConnect::g_intance = found;
  if (const auto found = root.GetInChildren<DotManager>(Search::All)) DotManager::m_instance = found;
  if (const auto found = root.GetInChildren<MainScene>(Search::All)) MainScene::Instance = found;
  if (const auto found = root.GetInChildren<G3BoardManager>(Search::All)) G3BoardManager::Instance = found;
  if (const auto found = root.GetInChildren<G3MapData>(Search::All)) G3MapData::m_instance = found;
  if (AchiveData::GetInstance().achives().empty()) StartRecords();
}

}  // namespace

void RarureRivurMiniGameController::OnCreate() {
  if (Instance && Instance.get() != this) {
    Destroy();
    return;
  }
  Instance = this;
  node().MakePersistent();
}

bool RarureRivurMiniGameController::showing() const { return canvas && canvas->activeSelf(); }

void RarureRivurMiniGameController::LoadMiniGame() {
  Reclaim(node());
  if (miniGameCamera) miniGameCamera->SetActive(true);
  if (canvas) canvas->SetActive(true);
  input::SetMultiTouch(false);
  if (board && board->Model().Maps().empty()) board->Model().StartNewGame(StoredLevel());
  // A level won and left unanswered was rebuilt on leaving: its Home is back.
  if (dialogs && dialogs->homeButton) dialogs->homeButton->SetActive(true);
  // Each visit begins on the pack's own page.
  if (mainPage) mainPage->node().SetActive(true);
  if (auto audio = AudioManagerConnect::GetInstance()) audio->PlayBgMusic();
}

void RarureRivurMiniGameController::HideMiniGame() {
  if (dialogs) dialogs->CloseAll();
  if (levelMap) levelMap->Hide();
  if (board && board->Model().Mask_isVictory()) {
    // Won but not yet moved on: the next visit starts the following level, never a finished board.
    const int next = board->Model().Map_config().Next;
    if (Configs::TG00301.Has(next)) store::SetInt("levelNumber", next);
    board->Model().DestroyMap();
    board->Model().StartNewGame(StoredLevel());
  }
  if (miniGameCamera) miniGameCamera->SetActive(false);
  if (canvas) canvas->SetActive(false);
  if (auto audio = AudioManagerConnect::GetInstance()) audio->StopBgMusic();
  input::SetMultiTouch(true);
}

void SelectionDemo::OnCreate() { Instance = this; }

void SelectionDemo::OnConnectGame() {
  const auto& menu = shell::SelectionScenesController::Instance;
  if (menu && menu->LoadingCanvas) menu->LoadingCanvas->SetActive(true);
  shell::SceneNameSave::isFlowBackFromHome = true;
  Cancel(&SelectionDemo::AfterLoading);
  After(2.8s, &SelectionDemo::AfterLoading);
}

void SelectionDemo::AfterLoading() {
  const auto& holder = RarureRivurMiniGameController::Instance;
  if (!holder) return;
  if (mainSceneCamera) mainSceneCamera->SetActive(false);
  if (mainCanvas) mainCanvas->SetActive(false);
  holder->LoadMiniGame();
  if (home) home->SetActive(true);
  if (setting) setting->SetActive(true);
  onHome = true;
}

void SelectionDemo::HomeButton() {
  const auto& holder = RarureRivurMiniGameController::Instance;
  if (!holder) return;
  if (!store::Has("levelNumber")) store::SetInt("levelNumber", kFirstLevel);
  GM::GetInstance().SetSavedGameID(3);
  holder->HideMiniGame();
  if (holder->board) {
    // The pack reopens on the current level, from the start.
    G3BoardGenerator& model = holder->board->Model();
    model.DestroyMap();
    model.StartNewGame(StoredLevel());
  }
  if (mainSceneCamera) mainSceneCamera->SetActive(true);
  if (mainCanvas) mainCanvas->SetActive(true);
  if (home) home->SetActive(false);
  if (setting) setting->SetActive(false);
  onHome = false;
  const auto& menu = shell::SelectionScenesController::Instance;
  if (menu && menu->LoadingCanvas) menu->LoadingCanvas->SetActive(true);
  shell::SceneNameSave::isFlowBackFromHome = true;
}

void SelectionDemo::OnLateFrame() {
  const auto& holder = RarureRivurMiniGameController::Instance;
  if (!onHome || !holder || !holder->board) return;
  const bool covered = holder->board->Model().Mask_isVictory() ||
                       (holder->dialogs && holder->dialogs->IsShow()) ||
                       (holder->levelMap && holder->levelMap->page && holder->levelMap->page->activeSelf());
  if (home) home->SetActive(!covered);
  if (setting) setting->SetActive(!covered);
}

void SelectionDemo::OnDisable() {
  // The menu is going: the pack must not stay over whatever comes next.
  if (const auto& holder = RarureRivurMiniGameController::Instance) holder->HideMiniGame();
  onHome = false;
}

}  // namespace kk::puzzle_pack
