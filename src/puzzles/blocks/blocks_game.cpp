#include "puzzles/blocks/blocks_game.h"

#include <fmt/format.h>
#include <climits>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/timing.h"
#include "engine/particles/particle_system.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/widgets.h"
#include "puzzles/blocks/audio.h"
#include "puzzles/blocks/currency.h"
#include "puzzles/blocks/help.h"
#include "puzzles/blocks/input_manager.h"
#include "puzzles/blocks/layout.h"
#include "puzzles/blocks/saved_game.h"
#include "puzzles/blocks/stack_manager.h"
#include "puzzles/blocks/stored_int.h"
#include "shell/ads/ad_pacing.h"
#include "shell/game_events.h"
#include "shell/haptics.h"
#include "shell/home.h"
#include "shell/top_bar.h"

namespace kk::blocks {
namespace {

constexpr int kCoinReward = 10;

// The body colours of the block pictures, for the sparkles of a clear.
constexpr std::array kPalette{0xffd84a, 0xff8c2e, 0xe5404b, 0xffa3cc, 0x3aab57, 0x0d716d, 0x1e4aa8, 0x4a2394};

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
  for (const Ref<kit::Dialog>& help : helps) help->closed.Add(*this, &GamePlay::OnHelpPopupClosed);
  InputManager::Instance();
  CurrencyManager::Instance();
  RegisterScreens();
  StackManager::Instance().windowDestroyed.Add(*this, &GamePlay::OnWindowDestroyed);
  // The main screen goes straight into a classic game.
  GameController::gameMode = GameMode::CLASSIC;
  StackManager::Instance().LoadGamePlayFromModeSelection();
}

void GamePlay::RegisterScreens() {
  auto& stack = StackManager::Instance();
  std::vector<Ref<kit::Dialog>> dialogs{mainMenu, paused,  gameOver, alert,   rescue,
                                        quit,     setting, shop,     language};
  dialogs.insert(dialogs.end(), helps.begin(), helps.end());
  for (const Ref<kit::Dialog>& dialog : dialogs) {
    if (!dialog) continue;
    stack.screens[dialog->node().name()] = [dialog]() -> Ref<Node> {
      dialog->Open();
      return dialog->node();
    };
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
  board_ = GameBoardGenerator::GenerateBoard(area, game_->board(), game_->rules().extended);
  tray_ = BlockShapeSpawner::Build(area, game_->rules());
  if (timeSlider) timeSlider->node().SetActive(game_->rules().timer);
  if (game_->rules().timer) ResumeTimer();
  if (scoreboard) scoreboard->Restart();
  ShowScore();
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
  // A shape still held belongs to the play screen that goes.
  if (held_ >= 0 && tray_ && tray_->shape(held_) && tray_->shape(held_)->parent() == lifted)
    tray_->shape(held_)->DestroyNow();
  held_ = -1;
  if (board_) board_->ForgetPreview();
  isHelpOnScreen = false;
  for (const Ref<kit::Dialog>& dialog : {alert, rescue}) {
    if (dialog && dialog->node().activeSelf()) dialog->node().SetActive(false);
  }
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
  Start(&GamePlay::ShowRescueScreen);
}

void GamePlay::OnBombCounterOver() {
  if (!game_->RescueLeft()) return OnGameOver();
  ReturnHeld();
  endShown_ = true;
  Start(&GamePlay::ShowRescueScreen);
}

void GamePlay::SyncCell(int row, int column) {
  board_->SyncCell(game_->board(), game_->rules().extended, row, column);
}

void GamePlay::OnBeginDrag(const ui::PointerEvent& event) {
  if (!game_ || game_->over() || held_ >= 0 || event.finger != 0) return;
  const int slot = tray_ ? tray_->SlotUnder(event.position) : -1;
  if (slot < 0) return;
  held_ = slot;
  const Ref<Node>& shape = tray_->shape(slot);
  tween::Kill(shape);
  // Over the other containers' shapes and the scoreboard while it passes them.
  if (lifted) shape->SetParent(lifted);
  shape->SetLocalScale(1);
  MoveHeld(event.position);
  PlayEffect("blocks/pick", 0.7f);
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
  tray_->shape(held_)->SetPosition(finger + Vec2(0, kLift));
  const auto info = tray_->shape(held_)->Get<ShapeInfo>();
  if (!info || !info->firstBlock) {
    LogWarning("ShapeInfo or firstBlock or block is null!");
    return;
  }
  const auto target = Target();
  const Shape shape = info->AsShape();
  const auto cells = target ? game_->board().Footprint(shape, target->row, target->column) : std::nullopt;
  if (cells) {
    if (*cells != board_->preview()) board_->ShowPreview(*cells, game_->tray().At(held_)->colour);
  } else {
    board_->ClearPreview();
  }
}

std::optional<Cell> GamePlay::Target() const {
  if (held_ < 0 || !tray_->shape(held_)) return std::nullopt;
  const auto info = tray_->shape(held_)->Get<ShapeInfo>();
  if (!info || !info->firstBlock) return std::nullopt;
  // The board cell under the middle of the shape's anchor.
  return board_->CellUnder(Vec2(info->firstBlock->position()) - Vec2(board_->node().position()));
}

void GamePlay::ReturnHeld() {
  if (held_ >= 0 && tray_ && tray_->shape(held_)) {
    tray_->Lower(held_);
    tween::MoveLocal(tray_->shape(held_), Vec2(0, 0), 0.3s);
    tween::Scale(tray_->shape(held_), TrayScale(), 0.3s);
  }
  held_ = -1;
  if (board_) board_->ClearPreview();
}

void GamePlay::OnEndDrag(const ui::PointerEvent& event) {
  if (held_ < 0 || event.finger != 0) return;
  Drop();
}

void GamePlay::Drop() {
  const auto target = board_->preview().empty() ? std::nullopt : Target();
  const int slot = std::exchange(held_, -1);
  board_->ClearPreview();
  const Shape* shape = game_->tray().At(slot);
  const int colour = shape ? shape->colour : 0;
  const auto drop = target ? game_->Place(slot, target->row, target->column) : std::nullopt;
  if (!drop) {
    tray_->Lower(slot);
    if (tray_->shape(slot)) {
      tween::MoveLocal(tray_->shape(slot), Vec2(0, 0), 0.5s);
      tween::Scale(tray_->shape(slot), TrayScale(), 0.5s);
    }
    shell::Vibrate();
    PlayEffect("blocks/miss", 0.6f);
    return;
  }
  // The placed cells get their pictures at once, so that a shape picked up straight after cannot
  // disturb them.
  for (const Cell& cell : drop->placed) SyncCell(cell.row, cell.column);
  for (const Cell& cell : drop->placed) {
    tween::PunchScale(board_->Tile(cell).node(), Vec3(0.12f), 0.25s);
  }
  PlayEffect("blocks/place");
  PopUpPoints(drop->placed, drop->points);
  // The new shapes come with the refill, once the lines are gone.
  tray_->Sync(game_->tray(), slot, false);
  if (drop->cleared.count() > 0) {
    Start(&GamePlay::BreakAllCompletedLines, drop->cleared, colour);
  } else {
    After(0.1s, [this] {
      if (tray_) tray_->FillShapeContainer();
    });
  }
  ShowScore();
  if (game_->rules().bombs) After(0.1s + 0.5s, &GamePlay::UpdateBlockCount);
}

void GamePlay::PopUpPoints(const std::vector<Cell>& cells, int points) {
  Vec2 middle{0};
  for (const Cell& cell : cells) middle += Vec2(board_->Tile(cell).node().position());
  middle /= static_cast<float>(cells.size());
  auto& text =
      kit::AddHeadline(*play_, "Points", fmt::format("+{}", points), points >= 100 ? 96 : 64).SingleLine();
  text.node().SetPosition(middle);
  tween::MoveY(text.node(), middle.y + 140, 0.9s).Ease(Ease::OutCubic);
  tween::Fade(text, 0, 0.4s).Delay(0.5s);
  text.node().Destroy(1s);
}

Routine GamePlay::BreakAllCompletedLines(Lines lines, int colour) {
  // One, two, three, or four and more lines each have their sound.
  static constexpr std::array kLineClear{"blocks/clear_1", "blocks/clear_2", "blocks/clear_3",
                                         "blocks/clear_4"};
  PlayEffect(kLineClear[std::clamp(lines.count(), 1, 4) - 1]);
  co_await NextFrame();
  // The rows go first, each along its length, and the columns a moment later.
  for (int row : lines.rows) {
    std::vector<Cell> line;
    for (int column = 0; column < game_->board().columns(); ++column) line.push_back({row, column});
    Start(BreakThisLine(std::move(line), colour));
  }
  if (!lines.rows.empty()) co_await Wait(0.1s);
  for (int column : lines.columns) {
    std::vector<Cell> line;
    for (int row = 0; row < game_->board().rows(); ++row) line.push_back({row, column});
    Start(BreakThisLine(std::move(line), colour));
  }
  // The rules refilled the containers with the clear; they are shown now, and whether a shape still
  // fits is asked a moment later.
  if (tray_) tray_->FillShapeContainer();
}

Routine GamePlay::BreakThisLine(std::vector<Cell> line, int colour) {
  for (const Cell cell : line) {
    // The rules emptied the cell already; a piece put there since stays.
    if (!game_->board().Filled(cell.row, cell.column)) {
      ui::Image& tile = board_->Tile(cell);
      Burst(*play_, tile.node().position(), kit::Sparkles(Color::Hex(kPalette[colour % kPalette.size()])), 3);
      if (tile.node().activeSelf()) {
        tile.SetSprite(BlockSprite(colour));
        tween::Scale(tile.node(), 0.f, 0.2s).Ease(Ease::InBack).OnComplete(*this, [this, cell] {
          if (game_) SyncCell(cell.row, cell.column);
        });
      }
      board_->At(cell).RemoveCounter();
    }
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
  // A bomb may land where the held shape was being shown.
  if (bomb) board_->ClearPreview();
  const Board& board = game_->board();
  for (int row = 0; row < board.rows(); ++row) {
    for (int column = 0; column < board.columns(); ++column) {
      if (board.IsBomb(row, column) || board_->Bomb({row, column})->activeSelf()) SyncCell(row, column);
    }
  }
  if (bomb) {
    tween::PunchScale(board_->Bomb({bomb->row, bomb->column}), Vec3(0.3f), 0.4s);
    PlayEffect("blocks/fuse", 0.7f);
  }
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
    // However many bombs went off, the game ends once.
    if (!endShown_) OnBombCounterOver();
    return;
  }
  if (held_ >= 0 && tray_->shape(held_)) MoveHeld(Vec2(tray_->shape(held_)->position()) - Vec2(0, kLift));
  // A bomb may have taken the last place a shape had.
  if (game_->over() && !endShown_) OnUnableToPlaceShape();
}

void GamePlay::OnTimeOver() {
  if (!game_ || endShown_ || game_->reason() != GameOverReason::TIME_OVER) return;
  // The clock always shows why the game ends, rescue or not.
  ReturnHeld();
  endShown_ = true;
  Start(&GamePlay::ShowRescueScreen);
}

void GamePlay::PauseTimer() {
  if (timeSlider) timeSlider->PauseTimer();
}

void GamePlay::ResumeTimer() {
  if (timeSlider && game_ && game_->rules().timer && !endShown_) timeSlider->ResumeTimer();
}

Routine GamePlay::ShowRescueScreen() {
  if (game_->rules().timer) PauseTimer();
  co_await Wait(0.5s);
  if (alert) {
    static constexpr std::array kWhy{"No more moves!", "Boom!", "Time's up!"};
    const int why = static_cast<int>(*game_->reason());
    alert->title().SetText(kWhy[why]);
    for (int i = 0; i < static_cast<int>(alertPictures.size()); ++i) alertPictures[i]->SetActive(i == why);
    alert->Open();
    co_await Wait(1.5s);
    alert->Close();
  }
  // A rescue is offered while the game allows one and the player can have it.
  const bool free = game_->isFreeRescueAvailable();
  if (rescue && game_->RescueLeft() &&
      (free || CurrencyManager::Instance().GetCoinBalance() >= kRescuePrice)) {
    if (rescuePopup) rescuePopup->Offer(free);
    StackManager::Instance().SpawnUIScreen("Rescue", true);
    co_return;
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
    stack.OnWindowRemove(top);
    stack.PopWindow();
  }
}

void GamePlay::ExecuteRescue() {
  if (!game_ || !game_->over()) return;
  const int before = game_->score();
  const Lines lines = game_->ExecuteRescue();
  if (lines.count() > 0) {
    // Every cell of the six lines goes, filled or not.
    for (int row : lines.rows) {
      for (int column = 0; column < game_->board().columns(); ++column)
        board_->Tile({row, column}).node().SetActive(true);
    }
    for (int column : lines.columns) {
      for (int row = 0; row < game_->board().rows(); ++row)
        board_->Tile({row, column}).node().SetActive(true);
    }
    Start(&GamePlay::BreakAllCompletedLines, lines, 0);
    std::vector<Cell> middle{{lines.rows[1], lines.columns[1]}};
    PopUpPoints(middle, game_->score() - before);
  } else {
    SyncBoard();
    if (tray_) tray_->FillShapeContainer();
  }
  endShown_ = false;
  ShowScore();
  if (game_->rules().timer) ResumeTimer();
}

void GamePlay::OnGameOver() {
  if (!game_ || gameOverShown_) return;
  gameOverShown_ = true;
  endShown_ = true;
  ReturnHeld();
  if (game_->rules().timer) PauseTimer();
  // Ended for good, even if the rescue window was put away without a choice.
  if (!game_->over()) game_->End(GameOverReason::OUT_OF_MOVES);
  PlayEffect("kit/lose", 0.6f);
  StackManager::Instance().SpawnUIScreen("Gameover", true);
  if (gameOverScreen) gameOverScreen->SetLevelScore(game_->score(), kCoinReward);
  ShowScore();
}

void GamePlay::ShowScore() {
  if (!game_) return;
  if (scoreboard) scoreboard->Show(*game_);
  if (timeSlider && timeSlider->imageProgress)
    timeSlider->imageProgress->SetValue(game_->timeLeft() / static_cast<float>(timeSlider->MaxTimeCounter));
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

void GamePlay::OnPauseButtonPressed() {
  if (!canInput() || !game_ || endShown_ || !paused || paused->open()) return;
  ReturnHeld();
  StackManager::Instance().SpawnUIScreen("Paused", true);
}

void GamePlay::RestartGame() {
  restarting_ = true;
  StackManager::Instance().RestartGamePlay();
}

void GamePlay::PlayEffect(const char* clip, float volume) {
  BlockPuzzleAudioManager::Instance().PlaySound(clip, volume);
}

void GamePlay::SaveGame() {
  if (game_) node().Ensure<GameProgressManager>().SaveGame(*game_);
}

void GamePlay::OnPause(bool pausedNow) {
  if (pausedNow && game_ && !game_->over() && game_->moves() > 0) {
    SaveGame();
  } else if (!pausedNow && game_) {
    node().Ensure<GameProgressManager>().ClearProgress();
  }
}

void GamePlay::OnDisable() {
  if (game_ && !game_->over() && game_->moves() > 0) SaveGame();
  game_.reset();
}

}  // namespace kk::blocks
