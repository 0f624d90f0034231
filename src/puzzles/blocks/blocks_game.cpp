#include "puzzles/blocks/blocks_game.h"

#include <fmt/format.h>
#include <climits>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/timing.h"
#include "engine/math/scalar.h"
#include "engine/particles/particle_system.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/widgets.h"
#include "puzzles/blocks/layout.h"
#include "puzzles/blocks/saved_game.h"
#include "puzzles/blocks/stored_int.h"
#include "shell/ads/ad_pacing.h"
#include "shell/game_events.h"
#include "shell/haptics.h"

namespace kk::blocks {
namespace {

constexpr int kCoinReward = 10;
/// The click of the game's two switches.
constexpr char kSwitchClick[] = "kit/toggle";
/// Seconds after a button press during which the other buttons do nothing.
constexpr double kButtonGate = 0.25;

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

void BlocksGame::OnStart() {
  soundOn_ = StoredInt("isSoundEnabled", 0, 0, 1) == 0;
  if (soundToggle) soundToggle->On(soundOn_);
  // Both switches are stored the other way round: 1 is off.
  musicOn_ = StoredInt("isMusicEnabled", 0, 0, 1) == 0;
  if (musicToggle) musicToggle->On(musicOn_);
  if (musicOn_ && music) music->PlayDelayed(1s);
  // The buttons' clicks and the windows' sounds are effects too.
  kit::GateSounds(*this, [this] { return soundOn_; });
  for (const Ref<kit::Dialog>& help : helps) help->closed.Add(*this, &BlocksGame::ShowBasicHelp);
  // The main screen goes straight into a classic game.
  Play(GameMode::CLASSIC);
}

void BlocksGame::CloseEverything() {
  for (const Ref<kit::Dialog>& dialog : {mainMenu, paused, gameOver, alert}) {
    if (dialog && dialog->node().activeSelf()) dialog->node().SetActive(false);
  }
  for (const Ref<kit::Dialog>& help : helps) {
    if (help && help->node().activeSelf()) help->node().SetActive(false);
  }
  StopRoutines();
  CancelTimers();
  // A shape still held belongs to the play screen that goes.
  if (held_ >= 0 && tray_.shape(held_) && tray_.shape(held_)->parent() == lifted)
    tray_.shape(held_)->DestroyNow();
  held_ = -1;
  board_.ForgetPreview();
  if (play_) play_->DestroyNow();
  hand_ = {};
}

bool BlocksGame::Gate() {
  const double now = timing::Now(Clock::Real);
  if (lastPress_ >= 0 && now - lastPress_ < kButtonGate) return false;
  lastPress_ = now;
  return true;
}

void BlocksGame::ChooseMode(GameMode mode) {
  if (Gate()) Play(mode);
}

void BlocksGame::Play(GameMode mode) {
  if (game_ && !game_->over() && game_->moves() > 0) SaveGame();
  CloseEverything();
  gameMode = mode;
  endShown_ = false;
  const unsigned seed = static_cast<unsigned>(rng::Range(0, INT_MAX)) + games_++;
  const std::string key = ProgressKey(mode);
  const std::string saved = store::GetString(key);
  if (store::Has(key) && saved.empty()) LogWarning("{} is not a saved game; starting afresh", key);
  const auto data = ReadSavedGame(saved, mode);
  game_ = std::make_unique<Game>(data ? RestoredGame(*data, mode, seed) : Game(mode, seed));
  store::Delete(key);
  if (!data) game_->tray().Fill();
  BuildPlayScreen();
  scoreboard.Restart();
  ShowScore();
  After(0.5s, &BlocksGame::CheckForHelp);
  // A restored board may already be stuck.
  After(0.2s, [this] {
    game_->CheckMoves();
    CheckEnd();
  });
}

void BlocksGame::BuildPlayScreen() {
  play_ = ui::AddPanel(node(), "Gameplay").node();
  auto& area = ui::AddBox(*play_, "Game-Content").Stretch();
  board_.Build(area, game_->board(), game_->rules().extended);
  tray_.Build(area, game_->tray());
  if (timer) timer->node().SetActive(game_->rules().timer);
}

void BlocksGame::SyncCell(int row, int column) {
  board_.SyncCell(game_->board(), game_->rules().extended, row, column);
}

void BlocksGame::OnBeginDrag(const ui::PointerEvent& event) {
  if (!game_ || game_->over() || held_ >= 0 || event.finger != 0) return;
  const int slot = tray_.SlotUnder(game_->tray(), event.position);
  if (slot < 0) return;
  held_ = slot;
  const Ref<Node>& shape = tray_.shape(slot);
  tween::Kill(shape);
  // Over the other containers' shapes and the scoreboard while it passes them.
  if (lifted) shape->SetParent(lifted);
  shape->SetLocalScale(1);
  MoveHeld(event.position);
  PlayEffect("blocks/pick", 0.7f);
  shell::LightVibrate();
  if (hand_) StopBasicHelp();
}

void BlocksGame::OnDrag(const ui::PointerEvent& event) {
  if (held_ < 0 || event.finger != 0 || !tray_.shape(held_)) return;
  MoveHeld(event.position);
}

void BlocksGame::MoveHeld(Vec2 finger) {
  tray_.shape(held_)->SetPosition(finger + Vec2(0, kLift));
  const Shape* shape = game_->tray().At(held_);
  const auto target = Target();
  const auto cells = target ? game_->board().Footprint(*shape, target->row, target->column) : std::nullopt;
  if (cells) {
    if (*cells != board_.preview()) board_.ShowPreview(*cells, shape->colour);
  } else {
    board_.ClearPreview();
  }
}

std::optional<Cell> BlocksGame::Target() const {
  if (held_ < 0 || !tray_.shape(held_)) return std::nullopt;
  const Shape* shape = game_->tray().At(held_);
  const Node& anchor =
      *tray_.shape(held_)->Find(fmt::format("Block-{}-{}", shape->cells[0].row, shape->cells[0].column));
  return BoardView::CellUnder(game_->board(), Vec2(anchor.position()) - Vec2(board_.node()->position()));
}

void BlocksGame::ReturnHeld() {
  if (held_ >= 0 && tray_.shape(held_)) {
    tray_.Lower(held_);
    tween::MoveLocal(tray_.shape(held_), Vec2(0, 0), 0.3s);
    tween::Scale(tray_.shape(held_), TrayScale(), 0.3s);
  }
  held_ = -1;
  board_.ClearPreview();
}

void BlocksGame::OnEndDrag(const ui::PointerEvent& event) {
  if (held_ < 0 || event.finger != 0) return;
  Drop();
}

void BlocksGame::Drop() {
  const auto target = board_.preview().empty() ? std::nullopt : Target();
  const int slot = std::exchange(held_, -1);
  board_.ClearPreview();
  const Shape* shape = game_->tray().At(slot);
  const int colour = shape ? shape->colour : 0;
  const auto drop = target ? game_->Place(slot, target->row, target->column) : std::nullopt;
  if (!drop) {
    tray_.Lower(slot);
    if (tray_.shape(slot)) {
      tween::MoveLocal(tray_.shape(slot), Vec2(0, 0), 0.5s);
      tween::Scale(tray_.shape(slot), TrayScale(), 0.5s);
    }
    shell::Vibrate();
    PlayEffect("blocks/miss", 0.6f);
    return;
  }
  // The placed cells get their pictures at once; the preview is kept apart from them.
  for (const Cell& cell : drop->placed) SyncCell(cell.row, cell.column);
  for (const Cell& cell : drop->placed) {
    tween::PunchScale(board_.Tile(cell).node(), Vec3(0.12f), 0.25s);
  }
  PlayEffect("blocks/place");
  PopUpPoints(drop->placed, drop->points);
  tray_.Sync(game_->tray(), slot, drop->refilled);
  if (drop->cleared.count() > 0) Start(ClearLines(drop->cleared, colour));
  ShowScore();
  if (game_->rules().bombs) After(0.5s, &BlocksGame::UpdateBombs);
  CheckEnd();
}

void BlocksGame::PopUpPoints(const std::vector<Cell>& cells, int points) {
  Vec2 middle{0};
  for (const Cell& cell : cells) middle += Vec2(board_.Tile(cell).node().position());
  middle /= static_cast<float>(cells.size());
  auto& text =
      kit::AddHeadline(*play_, "Points", fmt::format("+{}", points), points >= 100 ? 96 : 64).SingleLine();
  text.node().SetPosition(middle);
  tween::MoveY(text.node(), middle.y + 140, 0.9s).Ease(Ease::OutCubic);
  tween::Fade(text, 0, 0.4s).Delay(0.5s);
  text.node().Destroy(1s);
}

Routine BlocksGame::ClearLines(Lines lines, int colour) {
  PlayEffect("blocks/sweep");
  const Board& board = game_->board();
  std::vector<std::vector<Cell>> sweeps;
  for (int row : lines.rows) {
    auto& line = sweeps.emplace_back();
    for (int column = 0; column < board.columns(); ++column) line.push_back({row, column});
  }
  for (int column : lines.columns) {
    auto& line = sweeps.emplace_back();
    for (int row = 0; row < board.rows(); ++row) line.push_back({row, column});
  }
  // The rules cleared the cells already; the pictures go one after another along each line.
  for (std::size_t step = 0; step < static_cast<std::size_t>(std::max(board.rows(), board.columns()));
       ++step) {
    for (const auto& line : sweeps) {
      if (step >= line.size()) continue;
      const Cell cell = line[step];
      if (board.Id(cell.row, cell.column) != Board::kEmpty || board.Bomb(cell.row, cell.column) > 0) continue;
      ui::Image& tile = board_.Tile(cell);
      if (!tile.node().activeSelf()) continue;
      tile.SetSprite(BlockSprite(colour));
      Burst(*play_, tile.node().position(), kit::Sparkles(Color::Hex(kPalette[colour % kPalette.size()])), 3);
      tween::Scale(tile.node(), 0.f, 0.2s).Ease(Ease::InBack).OnComplete(*this, [this, cell] {
        if (game_) SyncCell(cell.row, cell.column);
      });
      board_.Bomb(cell)->SetActive(false);
    }
    co_await Wait(0.02s);
  }
}

void BlocksGame::UpdateBombs() {
  if (!game_ || game_->over()) return;
  std::vector<Cell> fusing;
  for (int row = 0; row < game_->board().rows(); ++row) {
    for (int column = 0; column < game_->board().columns(); ++column) {
      if (game_->board().Bomb(row, column) == 1) fusing.push_back({row, column});
    }
  }
  const auto bomb = game_->UpdateBombs();
  // A bomb may land where the held shape was being shown.
  if (bomb) board_.ClearPreview();
  const Board& board = game_->board();
  for (int row = 0; row < board.rows(); ++row) {
    for (int column = 0; column < board.columns(); ++column) {
      if (board.Bomb(row, column) > 0 || board_.Bomb({row, column})->activeSelf()) SyncCell(row, column);
    }
  }
  if (bomb) {
    tween::PunchScale(board_.Bomb({bomb->row, bomb->column}), Vec3(0.3f), 0.4s);
    PlayEffect("blocks/fuse", 0.7f);
  }
  if (game_->reason() == GameOverReason::BOMB_COUNTER_ZERO) {
    PlayEffect("blocks/boom");
    shell::Vibrate();
    tween::ShakePosition(board_.node(), Vec3(18, 18, 0), 0.5s);
    for (const Cell& cell : fusing) {
      const Vec3 at = board_.Bomb(cell)->position();
      Burst(*play_, at, kit::Puff(Color::Hex(0x4a4050)), 16);
      play_->child(play_->childCount() - 1).SetLocalScale(2.5f);
      Burst(*play_, at, kit::Sparkles(kit::kOrange), 10);
      // The spent bomb stays on the board, showing its zero.
      board_.Bomb(cell)->SetActive(true);
      board_.Counter(cell).SetText("0");
    }
  }
  if (held_ >= 0 && tray_.shape(held_)) MoveHeld(Vec2(tray_.shape(held_)->position()) - Vec2(0, kLift));
  CheckEnd();
}

void BlocksGame::OnFrame() {
  if (!game_ || !game_->rules().timer || game_->over()) return;
  if (AnyWindowOpen()) return;
  game_->Tick(timing::Delta());
  if (timer) timer->SetValue(game_->timeLeft() / Game::kMaxTime);
  CheckEnd();
}

bool BlocksGame::AnyWindowOpen() const {
  for (const Ref<kit::Dialog>& dialog : {mainMenu, paused, gameOver}) {
    if (dialog && dialog->node().activeSelf()) return true;
  }
  for (const Ref<kit::Dialog>& help : helps) {
    if (help && help->node().activeSelf()) return true;
  }
  return false;
}

void BlocksGame::CheckEnd() {
  if (!game_ || !game_->over() || endShown_) return;
  // However many causes there were, a game ends once.
  endShown_ = true;
  ReturnHeld();
  Start(&BlocksGame::ShowEnd);
}

Routine BlocksGame::ShowEnd() {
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
  const std::string key = BestScoreKey(game_->mode());
  const int stored = StoredInt(key, game_->score(), 0, INT_MAX);
  const bool record = game_->score() >= stored;
  if (record) store::SetInt(key, game_->score());
  const int balance = StoredInt("coinBalance", 100, 0, INT_MAX);
  store::SetInt("coinBalance", AddSaturated(balance, kCoinReward));
  if (finalScore) finalScore->SetText(game_->score());
  if (finalBest) finalBest->SetText(store::GetInt(key));
  if (newBest) newBest->SetActive(record && game_->score() > 0);
  ShowScore();
  PlayEffect("kit/lose", 0.6f);
  if (gameOver) gameOver->Open();
}

void BlocksGame::ShowScore() {
  if (!game_) return;
  scoreboard.Show(*game_);
  if (timer) timer->SetValue(game_->timeLeft() / Game::kMaxTime);
}

void BlocksGame::CheckForHelp() {
  const ModeRules& rules = game_->rules();
  const std::string key = fmt::format("isHelpShown_{}", ModeName(game_->mode()));
  if (rules.help.empty() || StoredInt(key, 0, 0, 1) != 0) return ShowBasicHelp();
  for (const Ref<kit::Dialog>& help : helps) {
    if (help && help->node().name() == rules.help) {
      store::SetInt(key, 1);
      help->Open();
      return;
    }
  }
  ShowBasicHelp();
}

void BlocksGame::ShowBasicHelp() {
  if (!play_ || hand_ || StoredInt("isBasicHelpShown", 0, 0, 1) != 0 || !tray_.shape(0)) return;
  auto& help = ui::AddBox(*play_->Find("Game-Content"), "Help-Classic").Stretch();
  kit::AddHint(help, "Drag a shape onto the board");
  auto& hand = kit::AddPointingHand(help, "Hand");
  hand.node().SetPosition(Vec2(tray_.shape(0)->position()) + Vec2(20, -40));
  tween::Move(hand.node(), Vec2(board_.node()->position()), 1.2s)
      .Ease(Ease::InOutSine)
      .Forever(Loop::Restart);
  hand_ = help.node();
}

void BlocksGame::StopBasicHelp() {
  if (hand_) hand_->Destroy();
  hand_ = {};
  store::SetInt("isBasicHelpShown", 1);
}

void BlocksGame::Pause() {
  if (!Gate() || !game_ || game_->over() || !paused) return;
  ReturnHeld();
  paused->Open();
}

void BlocksGame::Resume() {
  if (Gate() && paused) paused->Close();
}

void BlocksGame::Replay() {
  shell::GameFirebaseEvent::BpRestart();
  Restart();
}

void BlocksGame::Restart() {
  if (!Gate()) return;
  const GameMode mode = game_ ? game_->mode() : GameMode::CLASSIC;
  if (game_ && !game_->over()) game_.reset();  // A restart throws this game away.
  Play(mode);
  shell::OpenAdCountdown();
}

void BlocksGame::Home() {
  if (!Gate()) return;
  if (game_ && !game_->over() && game_->moves() > 0) SaveGame();
  game_.reset();
  CloseEverything();
  if (timer) timer->node().SetActive(false);
  if (mainMenu) mainMenu->Open();
}

void BlocksGame::ToggleSound(bool on) {
  if (on == soundOn_) return;
  // Heard when effects go off, not when they come on.
  PlayEffect(kSwitchClick);
  store::SetInt("isSoundEnabled", soundOn_ ? 1 : 0);
  soundOn_ = on;
}

void BlocksGame::ToggleMusic(bool on) {
  if (on == musicOn_) return;
  PlayEffect(kSwitchClick);
  store::SetInt("isMusicEnabled", on ? 0 : 1);
  musicOn_ = on;
  if (!music) return;
  if (on && !music->playing()) music->Play();
  if (!on) music->Pause();
}

void BlocksGame::PlayEffect(const char* clip, float volume) {
  if (soundOn_ && sounds) sounds->PlayOneShot(clip, volume);
}

void BlocksGame::SaveGame() {
  if (!game_) return;
  try {
    if (auto text = WriteSavedGame(*game_, assets::Read("blocks/board_template.xml"))) {
      store::SetString(ProgressKey(game_->mode()), *text);
    }
  } catch (const assets::Missing& missing) {
    LogWarning("{}", missing.what());
  }
}

void BlocksGame::OnPause(bool pausedNow) {
  if (pausedNow && game_ && !game_->over() && game_->moves() > 0) {
    SaveGame();
  } else if (!pausedNow && game_) {
    store::Delete(ProgressKey(game_->mode()));
  }
}

void BlocksGame::OnDisable() {
  if (game_ && !game_->over() && game_->moves() > 0) SaveGame();
  game_.reset();
}

}  // namespace kk::blocks
