#include "puzzles/blocks/blocks_game.h"

#include <fmt/format.h>
#include <climits>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/timing.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/widgets.h"
#include "puzzles/blocks/audio.h"
#include "puzzles/blocks/currency.h"
#include "puzzles/blocks/game_play_ui.h"
#include "puzzles/blocks/help.h"
#include "puzzles/blocks/input_manager.h"
#include "puzzles/blocks/layout.h"
#include "puzzles/blocks/popup_animation.h"
#include "puzzles/blocks/saved_game.h"
#include "puzzles/blocks/stack_manager.h"
#include "puzzles/blocks/stored_int.h"
#include "puzzles/blocks/ui_screen.h"
#include "shell/ads/ad_pacing.h"
#include "shell/game_events.h"
#include "shell/haptics.h"
#include "shell/home.h"
#include "shell/top_bar.h"

namespace kk::blocks {
namespace {

constexpr int kCoinReward = 10;

void Burst(Node& parent, Vec3 at, ParticleSettings effect, int count) {
  effect.burst = count;
  effect.destroyWhenDone = true;
  Node& node = parent.Add("Burst");
  node.With<ParticleSystem>(std::move(effect));
  node.SetPosition(at);
}

}  // namespace

void GamePlay::OnStart() {
  // The buttons' clicks and the windows' sounds are effects too.
  kit::GateSounds(*this, [] { return BlockPuzzleAudioManager::Instance().isSoundEnabled; });
  InputManager::Instance();
  CurrencyManager::Instance();
  RegisterScreens();
  StackManager::Instance().windowDestroyed.Add(*this, &GamePlay::OnWindowDestroyed);
}

void GamePlay::RegisterScreens() {
  auto& stack = StackManager::Instance();
  std::vector<Ref<kit::Dialog>> dialogs{mainMenu, paused, gameOver, rescue, quit, setting, shop, language};
  dialogs.insert(dialogs.end(), helps.begin(), helps.end());
  for (const Ref<kit::Dialog>& dialog : dialogs) {
    if (!dialog) continue;
    // Each is made once and shown again each time it is asked for.
    dialog->node().Ensure<PopupAnimation>().DestroyOnRemove = false;
    stack.screens[dialog->node().name()] = [dialog]() -> Ref<Node> { return dialog->node(); };
  }
  stack.screens["Gameplay"] = [this] { return LoadGame(); };
}

Ref<Node> GamePlay::LoadGame() {
  ClosePlay();
  const GameMode mode = GameController::gameMode;
  endShown_ = false;
  gameOverShown_ = false;
  const unsigned seed = static_cast<unsigned>(rng::Range(0, INT_MAX)) + games_++;
  const GameProgressManager& progress = node().Ensure<GameProgressManager>();
  previousSessionData = progress.GetPreviousSessionData();
  game_ = std::make_unique<Game>(previousSessionData ? RestoredGame(*previousSessionData, mode, seed)
                                                     : Game(mode, seed));
  // A saved game is used up by the start that restores it.
  progress.ClearProgress();
  play_ = ui::AddPanel(node(), "Gameplay").node();
  auto& area = ui::AddBox(*play_, "Game-Content").Stretch();
  board_ = GameBoardGenerator::GenerateBoard(area, game_->board());
  tray_ = BlockShapeSpawner::Build(area, game_->rules());
  if (timeSlider) {
    timeSlider->node().SetActive(game_->rules().timer);
    timeSlider->SetTime(game_->rules().timer && previousSessionData ? previousSessionData->remainingTime
                                                                    : timeSlider->MaxTimeCounter);
  }
  if (game_->rules().timer) ResumeTimer();
  if (scoreboard) {
    scoreboard->Restart(mode);
    // A restored score counts up from 0, without the popup.
    if (game_->score() > 0) scoreboard->AddScore(game_->score(), false);
  }
  After(0.5s, &GamePlay::CheckForHelp);
  return play_;
}

void GamePlay::OnWindowDestroyed(Ref<Node> window) {
  if (window == play_) ClosePlay();
}

void GamePlay::ClosePlay() {
  if (game_ && !game_->over() && game_->moves() > 0 && !restarting_) SaveGame();
  restarting_ = false;
  StopRoutines();
  CancelTimers();
  pendingChecks_.clear();
  // A shape still held belongs to the play screen that goes.
  if (held_ >= 0 && tray_ && tray_->shape(held_) && tray_->shape(held_)->parent() == lifted)
    tray_->shape(held_)->DestroyNow();
  held_ = -1;
  // Its pictures go with the play screen.
  currentShape = {};
  hittingBlock = {};
  highlightingBlocks.clear();
  isHelpOnScreen = false;
  if (GamePlayUI::Exists()) GamePlayUI::Instance().StopAlert();
  if (rescue && rescue->node().activeSelf()) rescue->node().SetActive(false);
  game_.reset();
  previousSessionData.reset();
  if (timeSlider) {
    timeSlider->PauseTimer();
    timeSlider->node().SetActive(false);
  }
  if (play_) {
    const Ref<Node> screen = std::exchange(play_, {});
    std::erase(StackManager::Instance().WindowStack, screen);
    screen->DestroyNow();
  }
}

void GamePlay::CheckOnBoardShapeStatus() {
  if (!game_ || game_->over() || endShown_) return;
  if (!game_->CheckMoves()) OnUnableToPlaceShape();
}

void GamePlay::OnUnableToPlaceShape() {
  if (!game_->RescueLeft()) return OnGameOver();
  ReturnHeld();
  endShown_ = true;
  GamePlayUI::Instance().ShowRescue(*game_->reason());
}

void GamePlay::OnBombCounterOver() {
  // However many bombs went off, the game ends once.
  if (!game_ || endShown_ || game_->reason() != GameOverReason::BOMB_COUNTER_ZERO) return;
  if (!game_->RescueLeft()) return OnGameOver();
  ReturnHeld();
  endShown_ = true;
  GamePlayUI::Instance().ShowRescue(*game_->reason());
}

void GamePlay::SyncCell(int row, int column) { board_->SyncCell(game_->board(), row, column); }

void GamePlay::OnBeginDrag(const ui::PointerEvent& event) {
  if (!game_ || game_->over() || held_ >= 0 || event.finger != 0) return;
  const int slot = tray_ ? tray_->SlotUnder(event.position) : -1;
  if (slot < 0) return;
  const Ref<Node>& shape = tray_->shape(slot);
  if (shape->childCount() == 0) return;
  held_ = slot;
  currentShape = shape->Get<ShapeInfo>();
  tween::Kill(shape);
  // Over the other containers' shapes and the scoreboard while it passes them.
  if (lifted) shape->SetParent(lifted);
  shape->SetLocalScale(1);
  MoveHeld(event.position);
  PlayEffect(blockSelectSound, 0.7f);
  shell::Vibrate();
  if (isHelpOnScreen) {
    if (const auto help = play_->Find("Game-Content")->Get<InGameHelp>()) help->StopHelp();
  }
}

void GamePlay::OnDrag(const ui::PointerEvent& event) {
  if (held_ < 0 || event.finger != 0 || !tray_->shape(held_)) return;
  MoveHeld(event.position);
}

void GamePlay::MoveHeld(Vec2 finger) {
  if (!Camera::Main()) {
    LogWarning("Main Camera not found!");
    return;
  }
  // It floats above the finger, so that the finger does not hide it.
  tray_->shape(held_)->SetPosition(finger + Vec2(0, kLift));
  if (!currentShape || !currentShape->firstBlock) {
    LogWarning("ShapeInfo or firstBlock or block is null!");
    return;
  }
  if (const Ref<Block> cell = Target()) {
    // Worked out again on every move, as a bomb may have come since.
    CanPlaceShape(*cell);
    hittingBlock = cell->node();
  } else {
    StopHighlighting();
  }
}

Ref<Block> GamePlay::Target() const {
  if (!currentShape || !currentShape->firstBlock || !board_) return {};
  // The board cell under the middle of the shape's anchor.
  const auto cell =
      board_->CellUnder(Vec2(currentShape->firstBlock->position()) - Vec2(board_->node().position()));
  return cell ? Ref<Block>(board_->At(*cell)) : Ref<Block>();
}

bool GamePlay::CanPlaceShape(const Block& currentHittingBlock) {
  const int row = currentHittingBlock.rowID;
  const int column = currentHittingBlock.columnID;
  StopHighlighting();
  if (!currentShape) return false;
  for (const ShapeBlock& block : currentShape->ShapeBlocks) {
    const int r = row + block.rowID - currentShape->startOffsetX;
    const int c = column + block.columnID - currentShape->startOffsetY;
    if (!game_->board().Contains(r, c) || board_->At({r, c}).isFilled || game_->board().Filled(r, c)) {
      highlightingBlocks.clear();
      return false;
    }
    const Ref<Block> cell(board_->At({r, c}));
    if (std::ranges::find(highlightingBlocks, cell) == highlightingBlocks.end())
      highlightingBlocks.push_back(cell);
  }
  SetHighLightImage();
  return true;
}

void GamePlay::SetHighLightImage() {
  for (const Ref<Block>& cell : highlightingBlocks) cell->SetHighlightImage(currentShape->blockImage);
}

void GamePlay::StopHighlighting() {
  for (const Ref<Block>& cell : highlightingBlocks) {
    if (cell) cell->StopHighlighting();
  }
  hittingBlock = {};
  highlightingBlocks.clear();
}

void GamePlay::ReturnHeld() {
  if (held_ >= 0 && tray_ && tray_->shape(held_)) {
    tray_->Lower(held_);
    tween::MoveLocal(tray_->shape(held_), Vec2(0, 0), 0.3s);
    tween::Scale(tray_->shape(held_), TrayScale(), 0.3s);
  }
  held_ = -1;
  currentShape = {};
  StopHighlighting();
}

void GamePlay::OnEndDrag(const ui::PointerEvent& event) {
  if (held_ < 0 || event.finger != 0) return;
  Drop();
}

void GamePlay::Drop() {
  const int slot = std::exchange(held_, -1);
  const Ref<Block> anchor = highlightingBlocks.empty() ? Ref<Block>() : Target();
  const auto placed = anchor ? game_->PlaceShape(slot, anchor->rowID, anchor->columnID) : std::nullopt;
  if (!placed) {
    StopHighlighting();
    currentShape = {};
    tray_->Lower(slot);
    if (tray_->shape(slot)) {
      tween::MoveLocal(tray_->shape(slot), Vec2(0, 0), 0.5s);
      tween::Scale(tray_->shape(slot), TrayScale(), 0.5s);
    }
    shell::Vibrate();
    PlayEffect(blockNotPlacedSound, 0.6f);
    return;
  }
  SetImageToPlacingBlocks();
  currentShape = {};
  // The shape goes; the others slide down, and new ones come with the refill after the board check.
  tray_->Sync(game_->tray(), slot, false);
  // The placed cells are kept apart from the preview, so that a shape picked up before the check
  // cannot disturb them.
  pendingChecks_.push_back(*placed);
  After(0.1s, [this] {
    if (pendingChecks_.empty()) return;
    std::vector<Cell> cells = std::move(pendingChecks_.front());
    pendingChecks_.erase(pendingChecks_.begin());
    CheckBoardStatus(std::move(cells));
  });
}

void GamePlay::SetImageToPlacingBlocks() {
  const Shape* shape = currentShape ? FindShape(game_->rules().extended, currentShape->ShapeID) : nullptr;
  currentID = shape ? shape->colour : 0;
  for (const Ref<Block>& cell : highlightingBlocks) {
    cell->SetBlockImage(currentShape->blockImage, currentShape->ShapeID);
    cell->StopHighlighting();
    tween::PunchScale(cell->blockImage->node(), Vec3(0.12f), 0.25s);
  }
  highlightingBlocks.clear();
  hittingBlock = {};
  PlayEffect(blockPlaceSound);
}

void GamePlay::CheckBoardStatus(std::vector<Cell> placed) {
  if (!game_) return;
  const blocks::Drop drop = game_->CheckBoardStatus(placed);
  if (drop.cleared.count() > 0) {
    Start(&GamePlay::BreakAllCompletedLines, drop.cleared, static_cast<int>(placed.size()));
  } else {
    if (tray_) tray_->FillShapeContainer();
    if (scoreboard) scoreboard->AddScore(drop.points, true);
  }
  if (game_->rules().bombs) After(0.5s, &GamePlay::UpdateBlockCount);
}

Routine GamePlay::BreakAllCompletedLines(Lines lines, int placingShapeBlockCount) {
  // The rules emptied the lines already; this shows it.
  const int count = lines.count();
  if (count > 0) {
    const std::array clips{&lineClear1, &lineClear2, &lineClear3, &lineClear4};
    PlayEffect(*clips[std::min(count, 4) - 1]);
    if (scoreboard) scoreboard->AddScore(LineScore(count, placingShapeBlockCount), true);
    // Five seconds a line, with the points, so that a game saved in the moments of a clear keeps them.
    if (game_->rules().timer && timeSlider) timeSlider->AddSeconds(5.f * count);
  }
  co_await NextFrame();
  // The rows go first, each along its length, and the columns a moment later.
  for (int row : lines.rows) {
    std::vector<Cell> line;
    for (int column = 0; column < game_->board().columns(); ++column) line.push_back({row, column});
    Start(BreakThisLine(std::move(line)));
  }
  if (!lines.rows.empty()) co_await Wait(0.1s);
  for (int column : lines.columns) {
    std::vector<Cell> line;
    for (int row = 0; row < game_->board().rows(); ++row) line.push_back({row, column});
    Start(BreakThisLine(std::move(line)));
  }
  // The new shapes come now, and whether one still fits is asked a moment later.
  if (tray_) tray_->FillShapeContainer();
}

Routine GamePlay::BreakThisLine(std::vector<Cell> line) {
  for (const Cell cell : line) {
    // A piece put there since the rules emptied it stays.
    if (!game_->board().Filled(cell.row, cell.column)) board_->At(cell).ClearBlock(currentID);
    co_await Wait(0.02s);
  }
  co_await NextFrame();
}

void GamePlay::SyncBoard() {
  for (int row = 0; row < game_->board().rows(); ++row) {
    for (int column = 0; column < game_->board().columns(); ++column) SyncCell(row, column);
  }
}

void GamePlay::UpdateBlockCount() {
  if (!game_ || game_->over()) return;
  std::vector<Cell> fusing;
  for (int row = 0; row < game_->board().rows(); ++row) {
    for (int column = 0; column < game_->board().columns(); ++column) {
      if (game_->board().IsBomb(row, column) && game_->board().Bomb(row, column) == 1)
        fusing.push_back({row, column});
    }
  }
  const auto bomb = game_->UpdateBombs();
  if (game_->reason() == GameOverReason::BOMB_COUNTER_ZERO) {
    PlayEffect("blocks/boom");
    shell::Vibrate();
    tween::ShakePosition(board_->BoardContent, Vec3(18, 18, 0), 0.5s);
    for (const Cell& cell : fusing) {
      const Vec3 at = board_->Bomb(cell)->position();
      Burst(*play_, at, kit::Puff(Color::Hex(0x4a4050)), 16);
      play_->child(play_->childCount() - 1).SetLocalScale(2.5f);
      Burst(*play_, at, kit::Sparkles(kit::kOrange), 10);
    }
  }
  // Each bomb on the board counts down, in the board's order; one that reaches none ends the game.
  for (const Ref<Block>& cell : board_->blockGrid) {
    if (cell->isBomb) cell->DecreaseCounter();
  }
  if (bomb) {
    // A bomb may land where the held shape was being shown: the preview goes first.
    StopHighlighting();
    SyncCell(bomb->row, bomb->column);
    tween::PunchScale(board_->Bomb({bomb->row, bomb->column}), Vec3(0.3f), 0.4s);
    PlayEffect("blocks/fuse", 0.7f);
  }
  if (game_->reason() == GameOverReason::BOMB_COUNTER_ZERO) return;
  if (held_ >= 0 && tray_->shape(held_)) MoveHeld(Vec2(tray_->shape(held_)->position()) - Vec2(0, kLift));
  // A bomb may have taken the last place a shape had.
  if (game_->over() && !endShown_) OnUnableToPlaceShape();
}

void GamePlay::OnTimeOver() {
  if (!game_ || endShown_ || !game_->End(GameOverReason::TIME_OVER)) return;
  // The clock always shows why the game ends, rescue or not.
  ReturnHeld();
  endShown_ = true;
  GamePlayUI::Instance().ShowRescue(*game_->reason());
}

void GamePlay::PauseTimer() {
  if (timeSlider) timeSlider->PauseTimer();
}

void GamePlay::ResumeTimer() {
  if (timeSlider && game_ && game_->rules().timer && !endShown_) timeSlider->ResumeTimer();
}

void GamePlay::OfferRescueOrEnd() {
  if (!game_) return;
  const bool free = game_->isFreeRescueAvailable();
  if (rescue && game_->RescueLeft() &&
      (free || CurrencyManager::Instance().GetCoinBalance() >= kRescuePrice)) {
    if (rescuePopup) rescuePopup->Offer(free);
    StackManager::Instance().SpawnUIScreen("Rescue", true);
    return;
  }
  OnGameOver();
}

void GamePlay::OnRescueDone(bool isFreeRescue) {
  if (!game_) return;
  game_->OnRescueDone(isFreeRescue);
  CloseRescuePopup();
  After(0.5s, &GamePlay::ExecuteRescue);
}

void GamePlay::OnRescueDiscarded() {
  CloseRescuePopup();
  OnGameOver();
}

void GamePlay::CloseRescuePopup() {
  auto& stack = StackManager::Instance();
  if (const Ref<Node> top = stack.PeekWindow()) {
    stack.OnWindowRemove(stack.PopWindow());
  }
}

void GamePlay::ExecuteRescue() {
  if (!game_ || !game_->over()) return;
  const auto reason = game_->reason();
  const Lines lines = game_->ExecuteRescue();
  if (lines.count() > 0) {
    // Every cell of the six lines goes, filled or not: six lines, with no cells placed.
    Start(&GamePlay::BreakAllCompletedLines, lines, 0);
  } else {
    SyncBoard();
    if (tray_) tray_->FillShapeContainer();
  }
  endShown_ = false;
  if (game_->rules().timer) {
    if (reason == GameOverReason::TIME_OVER && timeSlider) timeSlider->AddSeconds(30);
    ResumeTimer();
  }
}

void GamePlay::OnGameOver() {
  if (!game_ || gameOverShown_) return;
  gameOverShown_ = true;
  endShown_ = true;
  ReturnHeld();
  if (game_->rules().timer) PauseTimer();
  // Ended for good, even if the rescue window was put away without a choice.
  if (!game_->over()) game_->End(GameOverReason::OUT_OF_MOVES);
  BlockPuzzleAudioManager::Instance().PlayGameOverSound();
  StackManager::Instance().SpawnUIScreen("Gameover", true);
  if (gameOverScreen) gameOverScreen->SetLevelScore(game_->score(), kCoinReward);
}

void GamePlay::CheckForHelp() {
  if (!game_ || !play_) return;
  const ModeRules& rules = game_->rules();
  const std::string key = fmt::format("isHelpShown_{}", ModeName(game_->mode()));
  if (rules.help.empty() || StoredInt(key, 0, 0, 1) != 0) return ShowBasicHelp();
  play_->Find("Game-Content")->With<InGameHelp>().StartHelp();
}

void GamePlay::OnHelpPopupClosed() {
  if (!game_) return;
  if (game_->mode() == GameMode::TIMED) ResumeTimer();
  ShowBasicHelp();
}

void GamePlay::ShowBasicHelp() {
  if (!play_ || StoredInt("isBasicHelpShown", 0, 0, 1) != 0) return;
  Node& area = *play_->Find("Game-Content");
  area.Ensure<InGameHelp>().ShowBasicHelp();
}

void GamePlay::RestartGame() {
  restarting_ = true;
  StackManager::Instance().RestartGamePlay();
}

void GamePlay::PlayEffect(const AudioClip& clip, float volume) {
  BlockPuzzleAudioManager::Instance().PlaySound(clip, volume);
}

void GamePlay::SaveGame() {
  if (!game_) return;
  // A drop whose board check has not come yet is kept as that check leaves it, so that a full line
  // does not come back that no check would ever clear.
  Game settled = *game_;
  float time = timeSlider ? timeSlider->timeRemaining : 0;
  for (const std::vector<Cell>& cells : pendingChecks_)
    time += 5.f * settled.CheckBoardStatus(cells).cleared.count();
  if (timeSlider) time = std::min(time, static_cast<float>(timeSlider->MaxTimeCounter));
  node().Ensure<GameProgressManager>().SaveGame(settled, tray_ ? tray_->GetAllOnBoardShapeNames() : "",
                                                static_cast<int>(time));
}

void GamePlay::OnPause(bool pausedNow) {
  if (pausedNow && game_ && !game_->over() && game_->moves() > 0) {
    SaveGame();
  } else if (!pausedNow && game_) {
    node().Ensure<GameProgressManager>().ClearProgress();
  }
}

void GamePlay::OnDisable() {
  UIScreen::RestoreFrameRate();
  if (game_ && !game_->over() && game_->moves() > 0) SaveGame();
  game_.reset();
}

}  // namespace kk::blocks
