#include "puzzles/blocks/blocks_game.h"

#include <fmt/format.h>
#include <climits>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/timing.h"
#include "engine/particles/particle_system.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/widgets.h"
#include "puzzles/blocks/saved_game.h"
#include "shell/ads/ad_pacing.h"
#include "shell/game_events.h"
#include "shell/haptics.h"

namespace kk::blocks {
namespace {

constexpr float kCell = 90;
/// On a 9:16 screen the board hangs this far below the top of the play area, just under the
/// scoreboard and timer, and the tray's middle sits this far above the bottom, right under the board.
constexpr float kBoardTop = 235;
constexpr float kTrayY = 272;
/// A taller screen, up to 9:20 (480 pixels more), grows the tray and its shapes, so that they are
/// easier to take, and shares out the rest: a little above the board, which stays by the scoreboard,
/// and the most between the board and the tray, where a held shape travels.
constexpr float kTallest = 480;
constexpr float kBoardDrop = 0.06f;
constexpr float kTrayRise = 0.4f;
constexpr float kTrayGrowth = 1.0f / 6;
constexpr float kSlotGap = 340;
constexpr float kTrayScale = 0.6f;

/// How much of the way to 9:20 the screen is, from 0 at 9:16.
float Tallness() { return std::min(1.0f, screen::ExtraHeight() / kTallest); }
float TrayScale() { return kTrayScale * (1 + kTrayGrowth * Tallness()); }
/// How far above the finger a held shape floats, so that the finger does not hide it.
constexpr float kLift = 230;
constexpr int kCoinReward = 10;
/// The click of the game's two switches.
constexpr char kSwitchClick[] = "kit/toggle";
/// Seconds after a button press during which the other buttons do nothing.
constexpr double kButtonGate = 0.25;

Vec2 CellAt(const Board& board, int row, int column) {
  return {(column - (board.columns() - 1) * 0.5f) * kPitch, ((board.rows() - 1) * 0.5f - row) * kPitch};
}

// The body colours of the block pictures, for the sparkles of a clear.
constexpr std::array kPalette{0xffd84a, 0xff8c2e, 0xe5404b, 0xffa3cc, 0x3aab57, 0x0d716d, 0x1e4aa8, 0x4a2394};

void Burst(Node& parent, Vec3 at, ParticleSettings effect, int count) {
  effect.burst = count;
  effect.destroyWhenDone = true;
  Node& node = parent.Add("Burst");
  node.With<ParticleSystem>(std::move(effect));
  node.SetPosition(at);
}

std::string Grouped(int value) {
  if (value == 0) return "";
  std::string digits = std::to_string(value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

}  // namespace

GameMode BlocksGame::gameMode = GameMode::CLASSIC;

Sprite BlockSprite(int colour) { return Sprite(fmt::format("blocks/block_{}", colour)); }

int StoredInt(std::string_view key, int fallback, int low, int high) {
  if (!store::Has(key)) return fallback;
  const int value = store::GetInt(key, INT_MIN);
  if (value == INT_MIN && store::GetInt(key, INT_MAX) == INT_MAX) {
    LogWarning("{} is not a number; using {}", key, fallback);
    return fallback;
  }
  if (value < low || value > high) {
    LogWarning("{} holds {}, out of range; using {}", key, value, fallback);
    return fallback;
  }
  return value;
}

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
  if (held_ >= 0 && shapes_[held_] && shapes_[held_]->parent() == lifted) shapes_[held_]->DestroyNow();
  held_ = -1;
  preview_.clear();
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
  shownScore_ = 0;
  ShowScore();
  After(0.5s, &BlocksGame::CheckForHelp);
  // A restored board may already be stuck.
  After(0.2s, [this] {
    game_->CheckMoves();
    CheckEnd();
  });
}

void BlocksGame::BuildPlayScreen() {
  const Board& board = game_->board();
  play_ = ui::AddPanel(node(), "Gameplay").node();
  auto& area = ui::AddBox(*play_, "Game-Content").Stretch();
  const float width = board.columns() * kPitch + 34;
  const float height = board.rows() * kPitch + 34;
  auto& frame = ui::AddImage(area, "Board", "blocks/board")
                    .Size(width, height)
                    .Anchor(ui::Top, {0, -kBoardTop - kBoardDrop * screen::ExtraHeight()});
  frame.Touchable(false);
  boardNode_ = frame.node();
  tiles_.clear();
  previews_.clear();
  bombs_.clear();
  counters_.clear();
  for (int row = 0; row < board.rows(); ++row) {
    for (int column = 0; column < board.columns(); ++column) {
      auto& cell = ui::AddImage(frame, fmt::format("Block-{}-{}", row, column), "blocks/cell")
                       .Size(kCell, kCell)
                       .At(CellAt(board, row, column));
      cell.Touchable(false);
      tiles_.push_back(
          ui::AddImage(cell, "Tile", BlockSprite(0)).Size(kCell + 8, kCell + 8).Touchable(false));
      previews_.push_back(ui::AddImage(cell, "Preview", BlockSprite(0)).Size(kCell, kCell).Touchable(false));
      auto& bomb = ui::AddImage(cell, "Bomb", "blocks/bomb").Size(kCell + 8, kCell + 8).Touchable(false);
      counters_.push_back(kit::AddHeadline(bomb, "Counter", "", 44).SingleLine().At(4, -8));
      bombs_.push_back(bomb.node());
      SyncCell(row, column);
    }
  }
  const float trayY = kTrayY + kTrayRise * screen::ExtraHeight();
  const float grown = TrayScale() / kTrayScale;
  ui::AddImage(area, "Shelf", "kit/rounded")
      .Tint(Color(1, 1, 1, 0.28f))
      .Size(1010, 330 * grown)
      .Pivot(ui::Center)
      .Anchor(ui::Bottom, {0, trayY})
      .Touchable(false);
  auto& tray =
      ui::AddBox(area, "Tray").Size(1080, 300 * grown).Pivot(ui::Center).Anchor(ui::Bottom, {0, trayY});
  for (int slot = 0; slot < Tray::kSlots; ++slot) {
    slots_[slot] = ui::AddBox(tray, fmt::format("Slot {}", slot))
                       .Size(320, 300 * grown)
                       .At((slot - 1) * kSlotGap, 0)
                       .node();
    shapes_[slot] = {};
    if (const Shape* shape = game_->tray().At(slot)) BuildShape(slot, *shape);
  }
  if (timer) timer->node().SetActive(game_->rules().timer);
}

Node& BlocksGame::BuildShape(int slot, const Shape& shape) {
  int rows = 0;
  int columns = 0;
  for (const Cell& cell : shape.cells) {
    rows = std::max(rows, cell.row + 1);
    columns = std::max(columns, cell.column + 1);
  }
  Node& node = ui::AddBox(*slots_[slot], "Shape").Size(columns * kPitch, rows * kPitch).node();
  for (const Cell& cell : shape.cells) {
    ui::AddImage(node, fmt::format("Block-{}-{}", cell.row, cell.column), BlockSprite(shape.colour))
        .Size(kCell + 8, kCell + 8)
        .At((cell.column - (columns - 1) * 0.5f) * kPitch, ((rows - 1) * 0.5f - cell.row) * kPitch)
        .Touchable(false);
  }
  node.SetLocalScale(TrayScale());
  shapes_[slot] = node;
  return node;
}

void BlocksGame::SyncCell(int row, int column) {
  const Board& board = game_->board();
  const int index = row * board.columns() + column;
  const int id = board.Id(row, column);
  ui::Image& tile = *tiles_[index];
  tile.node().SetActive(id != Board::kEmpty);
  tile.node().SetLocalScale(1);
  if (const Shape* shape = FindShape(game_->rules().extended, id)) tile.SetSprite(BlockSprite(shape->colour));
  const int bomb = board.Bomb(row, column);
  bombs_[index]->SetActive(bomb > 0);
  counters_[index]->SetText(bomb > 0 ? std::to_string(bomb) : "");
  previews_[index]->node().SetActive(false);
}

void BlocksGame::SyncTray(int placedSlot, const std::vector<int>& refilled) {
  if (shapes_[placedSlot]) shapes_[placedSlot]->Destroy();
  shapes_[placedSlot] = {};
  // The shapes left move down to the first containers, as the rules moved them, and slide into place.
  std::vector<Ref<Node>> left;
  for (const Ref<Node>& shape : shapes_) {
    if (shape) left.push_back(shape);
  }
  for (int slot = 0; slot < Tray::kSlots; ++slot) {
    shapes_[slot] = slot < static_cast<int>(left.size()) ? left[slot] : Ref<Node>{};
    if (!shapes_[slot]) continue;
    if (shapes_[slot]->parent() != slots_[slot]) {
      shapes_[slot]->SetParent(slots_[slot]);
      tween::MoveLocal(shapes_[slot], Vec2(0, 0), 0.3s);
    }
  }
  for (int slot : refilled) {
    if (const Shape* shape = game_->tray().At(slot)) {
      Node& node = BuildShape(slot, *shape);
      node.SetLocalPosition(Vec2(800, 0));
      tween::MoveLocal(node, Vec2(0, 0), 0.3s);
    }
  }
}

void BlocksGame::OnBeginDrag(const ui::PointerEvent& event) {
  if (!game_ || game_->over() || held_ >= 0 || event.finger != 0) return;
  for (int slot = 0; slot < Tray::kSlots; ++slot) {
    if (!shapes_[slot] || !game_->tray().At(slot)) continue;
    const Vec2 at = Vec2(slots_[slot]->position());
    if (std::abs(event.position.x - at.x) > kSlotGap / 2 ||
        std::abs(event.position.y - at.y) > 180 * TrayScale() / kTrayScale)
      continue;
    held_ = slot;
    tween::Kill(shapes_[slot]);
    // Over the other containers' shapes and the scoreboard while it passes them.
    if (lifted) shapes_[slot]->SetParent(lifted);
    shapes_[slot]->SetLocalScale(1);
    MoveHeld(event.position);
    PlayEffect("blocks/pick", 0.7f);
    shell::LightVibrate();
    if (hand_) StopBasicHelp();
    return;
  }
}

void BlocksGame::OnDrag(const ui::PointerEvent& event) {
  if (held_ < 0 || event.finger != 0 || !shapes_[held_]) return;
  MoveHeld(event.position);
}

void BlocksGame::MoveHeld(Vec2 finger) {
  shapes_[held_]->SetPosition(finger + Vec2(0, kLift));
  const Shape* shape = game_->tray().At(held_);
  const auto target = Target();
  const auto cells = target ? game_->board().Footprint(*shape, target->row, target->column) : std::nullopt;
  if (cells) {
    if (*cells != preview_) ShowPreview(*cells);
  } else {
    ClearPreview();
  }
}

std::optional<Cell> BlocksGame::Target() const {
  if (held_ < 0 || !shapes_[held_]) return std::nullopt;
  const Shape* shape = game_->tray().At(held_);
  const Node& anchor =
      *shapes_[held_]->Find(fmt::format("Block-{}-{}", shape->cells[0].row, shape->cells[0].column));
  const Board& board = game_->board();
  const Vec2 local = Vec2(anchor.position()) - Vec2(boardNode_->position());
  const int column = static_cast<int>(std::lround(local.x / kPitch + (board.columns() - 1) * 0.5f));
  const int row = static_cast<int>(std::lround((board.rows() - 1) * 0.5f - local.y / kPitch));
  if (!board.Contains(row, column)) return std::nullopt;
  // Only when the anchor's centre is over that cell.
  const Vec2 offset = local - CellAt(board, row, column);
  if (std::abs(offset.x) > kPitch / 2 || std::abs(offset.y) > kPitch / 2) return std::nullopt;
  return Cell{row, column};
}

void BlocksGame::ShowPreview(const std::vector<Cell>& cells) {
  ClearPreview();
  const Shape* shape = game_->tray().At(held_);
  for (const Cell& cell : cells) {
    ui::Image& preview = *previews_[cell.row * game_->board().columns() + cell.column];
    preview.SetSprite(BlockSprite(shape->colour));
    preview.SetColor(Color(1, 1, 1, 0.5f));
    preview.node().SetActive(true);
  }
  preview_ = cells;
}

void BlocksGame::ClearPreview() {
  for (const Cell& cell : preview_)
    previews_[cell.row * game_->board().columns() + cell.column]->node().SetActive(false);
  preview_.clear();
}

void BlocksGame::Lower(int slot) {
  if (shapes_[slot] && shapes_[slot]->parent() != slots_[slot]) shapes_[slot]->SetParent(slots_[slot]);
}

void BlocksGame::ReturnHeld() {
  if (held_ >= 0 && shapes_[held_]) {
    Lower(held_);
    tween::MoveLocal(shapes_[held_], Vec2(0, 0), 0.3s);
    tween::Scale(shapes_[held_], TrayScale(), 0.3s);
  }
  held_ = -1;
  ClearPreview();
}

void BlocksGame::OnEndDrag(const ui::PointerEvent& event) {
  if (held_ < 0 || event.finger != 0) return;
  Drop();
}

void BlocksGame::Drop() {
  const auto target = preview_.empty() ? std::nullopt : Target();
  const int slot = std::exchange(held_, -1);
  ClearPreview();
  const Shape* shape = game_->tray().At(slot);
  const int colour = shape ? shape->colour : 0;
  const auto drop = target ? game_->Place(slot, target->row, target->column) : std::nullopt;
  if (!drop) {
    Lower(slot);
    if (shapes_[slot]) {
      tween::MoveLocal(shapes_[slot], Vec2(0, 0), 0.5s);
      tween::Scale(shapes_[slot], TrayScale(), 0.5s);
    }
    shell::Vibrate();
    PlayEffect("blocks/miss", 0.6f);
    return;
  }
  // The placed cells get their pictures at once; the preview is kept apart from them.
  for (const Cell& cell : drop->placed) SyncCell(cell.row, cell.column);
  for (const Cell& cell : drop->placed) {
    tween::PunchScale(tiles_[cell.row * game_->board().columns() + cell.column]->node(), Vec3(0.12f), 0.25s);
  }
  PlayEffect("blocks/place");
  PopUpPoints(drop->placed, drop->points);
  SyncTray(slot, drop->refilled);
  if (drop->cleared.count() > 0) Start(ClearLines(drop->cleared, colour));
  ShowScore();
  if (game_->rules().bombs) After(0.5s, &BlocksGame::UpdateBombs);
  CheckEnd();
}

void BlocksGame::PopUpPoints(const std::vector<Cell>& cells, int points) {
  Vec2 middle{0};
  for (const Cell& cell : cells)
    middle += Vec2(tiles_[cell.row * game_->board().columns() + cell.column]->node().position());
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
      const int index = cell.row * board.columns() + cell.column;
      if (board.Id(cell.row, cell.column) != Board::kEmpty || board.Bomb(cell.row, cell.column) > 0) continue;
      ui::Image& tile = *tiles_[index];
      if (!tile.node().activeSelf()) continue;
      tile.SetSprite(BlockSprite(colour));
      Burst(*play_, tile.node().position(), kit::Sparkles(Color::Hex(kPalette[colour % kPalette.size()])), 3);
      tween::Scale(tile.node(), 0.f, 0.2s).Ease(Ease::InBack).OnComplete(*this, [this, cell] {
        if (game_) SyncCell(cell.row, cell.column);
      });
      bombs_[index]->SetActive(false);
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
  if (bomb) ClearPreview();
  const Board& board = game_->board();
  for (int row = 0; row < board.rows(); ++row) {
    for (int column = 0; column < board.columns(); ++column) {
      if (board.Bomb(row, column) > 0 || bombs_[row * board.columns() + column]->activeSelf())
        SyncCell(row, column);
    }
  }
  if (bomb) {
    tween::PunchScale(bombs_[bomb->row * board.columns() + bomb->column], Vec3(0.3f), 0.4s);
    PlayEffect("blocks/fuse", 0.7f);
  }
  if (game_->reason() == GameOverReason::BOMB_COUNTER_ZERO) {
    PlayEffect("blocks/boom");
    shell::Vibrate();
    tween::ShakePosition(boardNode_, Vec3(18, 18, 0), 0.5s);
    for (const Cell& cell : fusing) {
      const Vec3 at = bombs_[cell.row * board.columns() + cell.column]->position();
      Burst(*play_, at, kit::Puff(Color::Hex(0x4a4050)), 16);
      play_->child(play_->childCount() - 1).SetLocalScale(2.5f);
      Burst(*play_, at, kit::Sparkles(kit::kOrange), 10);
      // The spent bomb stays on the board, showing its zero.
      bombs_[cell.row * board.columns() + cell.column]->SetActive(true);
      counters_[cell.row * board.columns() + cell.column]->SetText("0");
    }
  }
  if (held_ >= 0 && shapes_[held_]) MoveHeld(Vec2(shapes_[held_]->position()) - Vec2(0, kLift));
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
  store::SetInt("coinBalance", balance + kCoinReward);
  if (finalScore) finalScore->SetText(game_->score());
  if (finalBest) finalBest->SetText(store::GetInt(key));
  if (newBest) newBest->SetActive(record && game_->score() > 0);
  ShowScore();
  PlayEffect("kit/lose", 0.6f);
  if (gameOver) gameOver->Open();
}

void BlocksGame::ShowScore() {
  if (!game_) return;
  if (score) {
    const int from = shownScore_;
    const int to = game_->score();
    shownScore_ = to;
    tween::Kill(score);
    tween::Value(*score, static_cast<float>(from), static_cast<float>(to), 0.17s,
                 [text = score](float value) {
                   const std::string shown = Grouped(static_cast<int>(value));
                   text->SetText(shown.empty() ? "0" : shown);
                 });
  }
  if (best) best->SetText(StoredInt(BestScoreKey(game_->mode()), 0, 0, INT_MAX));
  if (coins) {
    // The balance counts up to its new value over about fifty frames.
    const int from = shownCoins_ < 0 ? StoredInt("coinBalance", 100, 0, INT_MAX) : shownCoins_;
    const int to = StoredInt("coinBalance", 100, 0, INT_MAX);
    shownCoins_ = to;
    tween::Kill(coins);
    coins->SetText(from);
    if (to != from) {
      tween::Value(*coins, static_cast<float>(from), static_cast<float>(to), 0.83s,
                   [text = coins](float value) { text->SetText(static_cast<int>(std::lround(value))); });
    }
  }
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
  if (!play_ || hand_ || StoredInt("isBasicHelpShown", 0, 0, 1) != 0 || !shapes_[0]) return;
  auto& help = ui::AddBox(*play_->Find("Game-Content"), "Help-Classic").Stretch();
  kit::AddHint(help, "Drag a shape onto the board");
  auto& hand = kit::AddPointingHand(help, "Hand");
  hand.node().SetPosition(Vec2(shapes_[0]->position()) + Vec2(20, -40));
  tween::Move(hand.node(), Vec2(boardNode_->position()), 1.2s).Ease(Ease::InOutSine).Forever(Loop::Restart);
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
