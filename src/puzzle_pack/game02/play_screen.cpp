/*
 * Shows game 2's board, turns touches into shots and props, and sinks the board toward a line
 * until the game ends. A touch picks a column, OnClickBox asks the model for the landing cell and
 * flies a block there, and the landing hands control to the model's Delete. The model answers with
 * events, whose handlers here animate and then call the model's next step, so a chain of merges
 * runs as a loop between the two. The model's playing flag is held up during these animations and
 * blocks new input and the end-of-game test. The score dialog's buttons start a new board, revive
 * the old one or leave the game.
 */
#include "puzzle_pack/game02/play_screen.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/timing.h"
#include "engine/device/device.h"
#include "engine/tween/tween.h"
#include "kit/dialog.h"
#include "kit/theme.h"
#include "kit/widgets.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/dialogs.h"
#include "puzzle_pack/core/effects.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/game_frame.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/core/toast.h"
#include "puzzle_pack/core/utils.h"
#include "shell/links.h"

namespace kk::puzzle_pack {
namespace {

constexpr int kCells = G2BoardGenerator::kCells;
constexpr int kCols = G2BoardGenerator::CONSTANT_MAP_COL;
constexpr int kSlot = G2BoardGenerator::kShotSlot;
constexpr float kCell = G2BoardGenerator::CONSTANT_CELL_WIDTH;
// Seven rows of 110 make 770, and the five columns below make 550.
constexpr float kBoardHeight = G2BoardGenerator::CONSTANT_MAP_ROW * G2BoardGenerator::CONSTANT_CELL_HEIGHT;
constexpr float kBoardWidth = kCols * kCell;
// As much as the whole board height, so BackMap's clamp brings a revived board back to its start
// from anywhere in its range.
constexpr float kReviveBack = 770;
constexpr int kTaskShots = 100102;
// How far the score dialog's ring stands out around the button it visits.
constexpr float kTipsRim = 110;

void PlayEffect(const char* id) {
  if (const auto audio = AudioManagerConnect::GetInstance()) audio->PlayEffect(id);
}

/// A point of the screen in a node's space.
Vec2 Local(const Ref<Node>& node, Vec2 screen) { return ui::ScreenToLocal(node, screen).value_or(Vec2(0)); }

}  // namespace

// The views are built before the handlers are attached, so no event finds them half made. The coin
// comes after the blocks because OnRandomCoin moves it behind them in the sibling order, to the
// last place.
void Game2Manager::OnStart() {
  if (!board) return;
  LoadUI();
  LoadBlock();
  InitEvent();
  OnRandomCoin();
}

float Game2Manager::MapY() const { return m_map->node().localPosition().y; }
float Game2Manager::EndY() const { return m_objEndPos ? m_objEndPos->localPosition().y : -kBoardHeight / 2; }
// Without a mask node its place is worked out from the map, one board height above it. That is the
// same distance LoadUI and BackMap keep between the two.
float Game2Manager::MaskY() const { return m_mask ? m_mask->localPosition().y : MapY() + kBoardHeight; }

int Game2Manager::FirstAtLine() const {
  // Blocks are compared by their centres, so the line is raised by half a cell and a block counts
  // once its lower edge touches. With the end at -385 the line is -330: row 1 sits at -220 in the
  // panel and reaches it when the map has sunk to -110.
  const float line = EndY() + kCell / 2;
  for (int index = 0; index < kCells; ++index) {
    const Ref<G2Block> view = BlockAt(index);
    if (view && MapY() + view->node().localPosition().y <= line) return index;
  }
  return -1;
}

// --- building the views ---

void Game2Manager::LoadBlock() {
  // Overwrites the old references without freeing their blocks, so a rebuild has to run ClearViews
  // first.
  for (int index = 0; index < kCells; ++index) {
    const int number = board->GetNumber(index);
    blocks[static_cast<std::size_t>(index)] =
        number == 0 ? Ref<G2Block>() : Ref<G2Block>(board->CreateBlock(number, index, m_map->node()));
  }
}

void Game2Manager::InitLife() {
  for (int slot = 0; slot < Constant::CONSTANT_MAX_BLOOD; ++slot) {
    const int number = board->BloodList()[static_cast<std::size_t>(slot)];
    if (number == 0) continue;
    G2Block& view = board->CreateBlock(number, slot, *bloodPosList[static_cast<std::size_t>(slot)]);
    // CreateBlock is given the slot as if it were a cell index; the block belongs at the centre of
    // its slot's anchor instead.
    view.node().SetLocalPosition(Vec3(0));
    bloodList[static_cast<std::size_t>(slot)] = view;
  }
}

// Runs at the start and again for each new board, so each part must bear being repeated. The saved
// position puts a resumed board back at the height it had sunk to.
void Game2Manager::LoadUI() {
  RefreshScore(false);
  InitLife();
  if (m_txt_tips) {
    // Stops the pulse of an earlier call, which would otherwise run on beside the new one.
    tween::Kill(m_txt_tips->node());
    Sequence(m_txt_tips->node())
        .Then(tween::Scale(m_txt_tips->node(), 0.95f, 1s))
        .Then(tween::Scale(m_txt_tips->node(), 1, 1s))
        .Forever();
  }
  const auto [x, y] = GM::GetInstance().GetSavedPos();
  // A board never stands above its start, nor below the point where its top reaches the line.
  const float at = std::clamp(y, -kBoardHeight, 0.f);
  m_map->node().SetLocalPosition(Vec3(x, at, 0));
  if (m_mask) m_mask->SetLocalPosition(Vec3(x, at + kBoardHeight, 0));
  if (m_img_finger) {
    // The finger's base is where the scene put it; a new board starts the guide from there again.
    if (!fingerHome_) fingerHome_ = m_img_finger->localPosition();
    m_saveFingerPos = *fingerHome_;
  }
  if (m_img_double) m_img_double->SetActive(false);
  if (!board->IsFinishGuide()) {
    PlayFingerAni();
    ShowGuide();
  } else {
    StopFingerAni();
    if (m_txt_tips) m_txt_tips->node().SetActive(false);
  }
}

void Game2Manager::InitEvent() {
  board->DoRefreshHandle.Add(*this, &Game2Manager::RefreshMap);
  board->DoDeleteHandle.Add(*this, &Game2Manager::Delete);
  board->DoDropHandle.Add(*this, &Game2Manager::Drop);
  board->DoClickBlock.Add(*this, &Game2Manager::OnClickBlock);
  board->DoNullDelete.Add(*this, &Game2Manager::OnNullDelete);
  board->DoCompMaxNumber.Add(*this, &Game2Manager::PlayNewNumber);
  board->DoVedioRefresh.Add(*this, &Game2Manager::UseVedioRefresh);
  // The two plain function slots below take no owner, unlike the events above, so their lambdas
  // hold a reference and test it before use.
  const Ref<Game2Manager> self = *this;
  board->OnClickReturnHandle = [self](const std::vector<Ref<Node>>&) {
    if (self) self->OnClickReturn();
  };
  board->OnRandomCoinHandle = [self] {
    if (self) self->OnRandomCoin();
  };
}

void Game2Manager::RefreshScore(bool roll) {
  if (!txt_score) return;
  OverlayNumber& counter = txt_score->node().Ensure<OverlayNumber>();
  counter.m_formatString = "{0:0,00}";
  if (!roll) counter.Reset();
  counter.setNum(board->Score());
}

// --- sinking and the end of a game ---

void Game2Manager::OnFrame() {
  Utils::BackListener(node(), [this] { OnClickReturn(); });
  // The back key closes the pause without its continue: play goes on all the same.
  if (pauseWatched_ && !pauseDialog_) {
    pauseWatched_ = false;
    // A prop being aimed needs the pause to last, so play resumes only when none is chosen.
    if (board && board->CurPropId() == 0) board->SetPuase(false);
  }
  // Remembers whether the dialog was there in this frame, so the block above acts once, in the
  // first frame after it has gone.
  pauseWatched_ = static_cast<bool>(pauseDialog_);
  // The board sinks only in running play after the guide. m_isBack keeps the fall from working
  // against the tween that BackMap has started on the same nodes.
  if (!board || !board->IsStart() || board->IsPuase() || board->IsGameOver() || !board->IsFinishGuide() ||
      m_isBack)
    return;
  const float fall = m_downSpeed * timing::Delta();
  Node& map = m_map->node();
  map.SetLocalPosition(map.localPosition() - Vec3(0, fall, 0));
  if (m_mask) m_mask->SetLocalPosition(m_mask->localPosition() - Vec3(0, fall, 0));
  // Saved with each step of the fall, so that LoadUI can restore the height.
  GM::GetInstance().SaveGame({}, {}, map.localPosition().x, map.localPosition().y);
  GameOverTest();
}

// The game ends when the mask has come down to 0, which happens after a full sink of 770 even with
// few blocks, or when a block touches the line. While a shot or merge is running the test waits,
// since its result may still lift or clear the board. Clearing the start flag stops OnFrame from
// testing again.
void Game2Manager::GameOverTest() {
  if (board->IsPlaying()) return;
  if (MaskY() > 0 && FirstAtLine() < 0) return;
  board->SetStart(false);
  board->SetGameOver(true);
  OpenGameOver();
}

void Game2Manager::OpenScoreDialog(Node& layer) {
  G2UIManager& score = MakeG2UIManager(layer);
  score.Load(board->Score(), board->MaxScore());
  DialogManager::Open(score, true);
}

// Lifts the board after a shot (1), a merge (2) or a revive (3). Calls that come before the lift
// has finished add to m_backTotal, and the tween is started again from where the map stands. The
// mask gets the same tween one board height higher, so the two stay together.
void Game2Manager::BackMap(int kind) {
  const float amount = kind == 1 ? m_backLength : kind == 3 ? kReviveBack : m_deleteBackLength;
  m_backTotal += amount;
  // Cuts the lift so that the map stops at its start: at -60 a total of 110 becomes 60 and the map
  // ends at 0.
  if (MapY() + m_backTotal > 0) m_backTotal = -MapY();
  m_isBack = true;
  tween::Kill(m_map->node());
  if (m_mask) tween::Kill(m_mask);
  const float to = MapY() + m_backTotal;
  if (m_mask) tween::MoveLocalY(m_mask, to + kBoardHeight, 0.1s);
  tween::MoveLocalY(m_map->node(), to, 0.1s).OnComplete(*this, [this] {
    m_isBack = false;
    m_backTotal = 0;
    // OnFrame saves nothing during the lift, so the new height is stored here.
    GM::GetInstance().SaveGame({}, {}, m_map->node().localPosition().x, MapY());
  });
}

// --- shooting ---

int Game2Manager::HitSlot(Vec2 screen) const {
  for (int slot = 0; slot < Constant::CONSTANT_MAX_BLOOD; ++slot) {
    const Ref<Node>& anchor = bloodPosList[static_cast<std::size_t>(slot)];
    const auto rect = anchor ? ui::ScreenRect(*anchor) : std::nullopt;
    // The lower bounds are included and the upper ones are not, so a point on the edge between two
    // touching slots belongs to one of them.
    if (rect && screen.x >= rect->min.x && screen.x < rect->max.x && screen.y >= rect->min.y &&
        screen.y < rect->max.y)
      return slot;
  }
  return -1;
}

int Game2Manager::ColumnAt(Vec2 screen) const {
  const Vec2 local = Local(m_map->node(), screen);
  // Shifts x so that the left edge is 0, then divides by the cell width: x = 0 gives 2.5 and
  // column 2. The floor matters just left of the board, where x = -280 gives -0.05 and must become
  // -1; a bare cast would make it column 0.
  const int col = static_cast<int>(std::floor((local.x + kBoardWidth / 2) / kCell));
  return col >= 0 && col < kCols ? col : -1;
}

void Game2Manager::OnTouchStartBox(const ui::PointerEvent& event) {
  if (board->IsPuase() || board->IsPlaying()) return;
  OnTouchMoveBox(event);
}

// Dragging moves the launcher block from anchor to anchor to show the column it would take. Its
// local position is read before the move and set again after it, so it sits in the new slot as it
// sat in the old one.
void Game2Manager::OnTouchMoveBox(const ui::PointerEvent& event) {
  const Ref<G2Block> shot = bloodList[kSlot];
  if (!shot || board->IsPuase() || board->IsPlaying()) return;
  const int slot = HitSlot(event.position);
  if (slot < 0) return;
  const Vec3 at = shot->node().localPosition();
  shot->node().SetParent(bloodPosList[static_cast<std::size_t>(slot)], Keep::LocalPose);
  shot->node().SetLocalPosition(at);
}

// The launcher block goes home to its own slot before anything is fired, because OnClickBox shows
// the next number on that same block. The slot under the finger serves as the column number; a
// release outside the slots fires nothing.
void Game2Manager::onTouchEndBox(const ui::PointerEvent& event) {
  if (const Ref<G2Block> shot = bloodList[kSlot]) {
    const Vec3 at = shot->node().localPosition();
    shot->node().SetParent(bloodPosList[kSlot], Keep::LocalPose);
    shot->node().SetLocalPosition(at);
  }
  const int slot = HitSlot(event.position);
  if (slot >= 0) OnClickBox(slot);
}

void Game2Manager::OnTouchMap(const ui::PointerEvent& event) {
  // Uses the point of the press, so a finger that drifts before it lifts still shoots up the
  // column it first touched.
  const int col = ColumnAt(event.pressPosition);
  if (col >= 0) OnClickBox(col);
}

// Fires the launcher number up a column. The model takes the number first and tells the landing
// cell; the view then flies a new block there, and the rules are applied when it lands. The first
// call also starts the game clockwork by setting the start flag, which lets the board sink once
// the guide is over.
void Game2Manager::OnClickBox(int col) {
  if (!board->IsStart()) board->SetStart(true);
  if (board->IsPuase() || board->IsPlaying()) return;
  if (!board->IsFinishGuide()) {
    static constexpr int kGuideColumns[] = {2, 2, 3};
    if (m_step < 3) {
      // The guide overrides the chosen column. Its shots are all 2s, so the first two meet in
      // column 2 and merge into a 4, and the third goes beside it into column 3 and matches
      // nothing.
      col = kGuideColumns[m_step];
      ++m_step;
    } else {
      ++m_step;
      // The fourth shot goes where the player chose and ends the guide. This has to come before
      // AddLife below, so that the next number is drawn from the table and is not another fixed 2.
      board->FinishGuide();
      if (m_txt_tips) Localise(*m_txt_tips, "TXT_NO_50011");
    }
  }
  // A new shot starts a new count of merges, which Delete raises for each link of the chain.
  m_dobleTotal = 0;
  const int row = board->AddBock(col);
  if (row < 0) return;
  const int cell = G2BoardGenerator::GetIndex(row, col);
  G2Block& view = board->CreateBlock(board->GetNumber(cell), cell, m_map->node());
  const Vec3 to = view.node().localPosition();
  // The slot and the board lie in different spaces, so the starting point goes through screen
  // coordinates into the map's own.
  const Vec2 from = Local(m_map->node(), ui::LocalToScreen(bloodPosList[static_cast<std::size_t>(col)]));
  view.node().SetLocalPosition(Vec3(from, 0));
  // Time is distance over speed, so a far cell takes longer: 660 units at a speed of 3300 take 0.2
  // seconds. The lower limit keeps a very short or negative distance from giving no flight time at
  // all.
  const Seconds flight(std::max(0.05f, (to.y - from.y) / m_upSpeed));
  // The launcher loads the next number as the shot leaves.
  board->AddLife();
  if (const Ref<G2Block> next = bloodList[kSlot]) next->setNum(board->GetBlood());
  const Ref<G2Block> shot = view;
  tween::MoveLocal(view.node(), to, flight).OnComplete(*this, [this, shot, cell] {
    // The block is entered as the cell's view only on landing, so code that walks the views does
    // not meet it in flight.
    blocks[static_cast<std::size_t>(cell)] = shot;
    BackMap(1);
    // Released before Delete, because a merge raises the flag again for its own animation;
    // releasing it afterwards would open the board to input in the middle of the chain.
    board->SetPlaying(false);
    // Compared before Delete, whose events can reach Drop, and Drop may move the coin to another
    // cell.
    const bool coin = board->CoinIndex() == cell;
    board->Delete(cell);
    if (coin) {
      GM::GetInstance().AddDiamond(1, true);
      board->SetCoinIndex(-1);
      if (m_img_coin) m_img_coin->SetActive(false);
    }
    TaskData::GetInstance().Add(kTaskShots, 1, true);
  });
  board->SetPlaying(true);
  if (m_txt_tips) m_txt_tips->node().SetActive(false);
  StopFingerAni();
  PlayEffect("sound_eff_click_1");
}

// --- merges and drops ---

void Game2Manager::Delete(const std::vector<int>& group, int landing) {
  PlayEffect("sound_eff_clear_2");
  ++m_dobleTotal;
  const float end = SlideToTarget(group, landing);
  board->SetPlaying(true);
  RefreshScore(true);
  After(Seconds(end + 0.05f), [this, landing] {
    PlayDoubleAni();
    BackMap(2);
    if (const Ref<G2Block> grown = BlockAt(landing)) grown->setNum(board->GetNumber(landing));
    board->Down();
  });
}

void Game2Manager::Drop(const std::vector<sDropData>& moves, const std::vector<int>&) {
  MoveBlocks(moves);
  // The coin stays where the next shot into its column lands.
  if (const int coin = board->CoinIndex(); coin >= 0 && m_img_coin) {
    const int col = G2BoardGenerator::GetCol(coin);
    // Searches from the top row down to just above the coin for an empty cell. If the column has
    // closed up, the coin follows to the highest gap; if none is free it stays.
    for (int row = G2BoardGenerator::CONSTANT_MAP_ROW - 1; row > G2BoardGenerator::GetRow(coin); --row) {
      const int cell = G2BoardGenerator::GetIndex(row, col);
      if (board->GetNumber(cell) != 0) continue;
      tween::MoveLocal(m_img_coin, G2BoardGenerator::CellPosition(cell), 0.3s);
      board->SetCoinIndex(cell);
      break;
    }
  }
  board->SetPlaying(true);
  After(0.3s, [this] {
    // The lock is dropped before AutoDelete, which sets it again through Merge when another group
    // is found. With no group left it stays off and the player can shoot.
    board->SetPlaying(false);
    board->AutoDelete();
    ShowGuide();
    if (!board->IsFinishGuide()) PlayFingerAni();
  });
}

void Game2Manager::OnNullDelete() {
  ShowGuide();
  if (!board->IsFinishGuide()) PlayFingerAni();
}

void Game2Manager::PlayNewNumber(int number) { PlayNewNumberBanner("G00204", number, 460, 2.2f, 0.5s); }

// --- the revive, the coin, the props ---

void Game2Manager::UseVedioRefresh() {
  // With the mask still above 0 the game was ended by a block at the line, so the three rows from
  // that block up are cleared. Otherwise the board had simply sunk all the way, and lifting it is
  // enough.
  if (MaskY() > 0) {
    const int first = FirstAtLine();
    if (first < 0) return;
    Burst(board->Use(first, 2));
  }
  BackMap(3);
  board->SetGameOver(false);
  board->SetStart(true);
}

void Game2Manager::OnRandomCoin() {
  if (!m_img_coin) return;
  const int coin = board->CoinIndex();
  m_img_coin->SetActive(coin >= 0);
  if (coin < 0) return;
  m_img_coin->SetLocalPosition(G2BoardGenerator::CellPosition(coin));
  m_img_coin->MoveToLast();
}

// Only checks that the player can afford the prop; the price is taken in OnClickBlock, when a
// block is chosen. A tap on any prop while one is being aimed calls the aiming off and costs
// nothing.
void Game2Manager::OnClickProp(int propId) {
  if (board->IsPlaying() || !board->IsStart()) return;
  if (!GM::GetInstance().isFullGEM(Constant::COMMON_CONFIG_PROP[static_cast<std::size_t>(propId - 1)])) {
    ToastManager::Show("TXT_NO_50001", true);
    return;
  }
  if (board->CurPropId() != 0) {
    board->SetCurPropId(0);
    board->SetPuase(false);
    ControlPropsPannel(true);
    return;
  }
  board->SetCurPropId(propId);
  board->SetPuase(true);
  ControlPropsPannel(false);
}

void Game2Manager::OnClickBlock(G2Block& block) {
  const int prop = board->CurPropId();
  if (prop < 1 || prop > 3) return;
  GM& gm = GM::GetInstance();
  const int price = Constant::COMMON_CONFIG_PROP[static_cast<std::size_t>(prop - 1)];
  // Aiming ends before the cells are cleared, so the blocks are back in the map panel with their
  // taps off when Use and Burst deal with them. The prop and its price were read beforehand, since
  // the model's choice is reset here.
  ControlPropsPannel(true);
  board->SetCurPropId(0);
  board->SetPuase(false);
  if (!gm.isFullGEM(price)) {
    ToastManager::Show("TXT_NO_50001", true);
    return;
  }
  gm.ConsumeGEM(price);
  AchiveData::GetInstance().Add(Constant::CONSATNT_ACHIVE_TYPE_4, 1, true);
  m_dobleTotal = 0;
  Burst(board->Use(block.index, prop));
  PlayEffect(prop == 3 ? "sound_eff_item_star" : prop == 2 ? "sound_eff_item_hammer" : "sound_eff_item_bomb");
  // The stacks close over the cleared cells, and any new pair merges.
  board->Down();
}

// Opening arms each block for taps and hands the blocks and the prop's icon to the listeners of
// EmitDoUseProps. Closing puts back under its usual parent any of these nodes that has been moved
// meanwhile, then reports an emptied list.
void Game2Manager::ControlPropsPannel(bool close) {
  if (close) {
    for (std::size_t i = 0; i < m_tranformObjs.size(); ++i) {
      const Ref<Node>& obj = m_tranformObjs[i];
      if (!obj) continue;
      // The opening branch adds the icon after the blocks, so the last entry is taken for the
      // icon. Adding nodes behind it would send the wrong one to the props panel.
      const bool icon = i + 1 == m_tranformObjs.size();
      if (icon) {
        if (obj->parent() != m_pannel_props) obj->SetParent(m_pannel_props);
        if (const Ref<Node> lit = obj->Find("img01")) lit->SetActive(false);
      } else {
        if (obj->parent() != m_map->node()) obj->SetParent(m_map->node());
        if (const auto block = obj->Get<G2Block>()) block->RemoveClick();
      }
    }
    m_tranformObjs.clear();
    GlobalEventHandle::EmitDoUseProps(true, m_tranformObjs);
    return;
  }
  for (const Ref<G2Block>& block : blocks) {
    if (!block) continue;
    block->AddClickListener();
    m_tranformObjs.push_back(block->node());
  }
  if (const Ref<Node> icon = node().Find(fmt::format("img_pros/item{}", board->CurPropId()))) {
    if (const Ref<Node> lit = icon->Find("img01")) lit->SetActive(true);
    m_tranformObjs.push_back(icon);
  }
  GlobalEventHandle::EmitDoUseProps(false, m_tranformObjs);
}

// --- the guide ---

void Game2Manager::ShowGuide() {
  if (board->IsFinishGuide() || !m_txt_tips) return;
  // Steps past the last tip go on showing the last one.
  const std::size_t step = std::min<std::size_t>(static_cast<std::size_t>(m_step), m_data_tiptxts.size() - 1);
  m_txt_tips->node().SetActive(true);
  Localise(*m_txt_tips, m_data_tiptxts[step]);
  if (!m_img_finger) return;
  if (m_step == 2) {
    // One cell of the board to the right, in the finger's own space.
    const Ref<Node> room = m_img_finger->parent();
    const Vec2 from = Local(room, ui::LocalToScreen(m_map->node(), Vec2(0)));
    const Vec2 to = Local(room, ui::LocalToScreen(m_map->node(), Vec2(kCell, 0)));
    // Taking the difference of two converted points leaves only the distance of one cell, at the
    // scale of the finger's parent. It is added to the saved spot, so a second call at this step
    // would push the finger one more cell along.
    m_saveFingerPos += Vec3(to - from, 0);
  }
  if (m_step == 3) {
    const Ref<Node>& last = bloodPosList.back();
    const Vec2 at = Local(m_img_finger->parent(), ui::LocalToScreen(last));
    // The last hint points at the rightmost entry of the launcher, with the finger set off to its
    // lower right.
    m_saveFingerPos = Vec3(at + Vec2(70, -70), 0);
  }
}

void Game2Manager::PlayFingerAni() {
  if (!board->IsFinishGuide()) BobFinger(m_img_finger, m_saveFingerPos, 0.3s);
}

void Game2Manager::StopFingerAni() {
  if (!m_img_finger) return;
  tween::Kill(m_img_finger);
  m_img_finger->SetActive(false);
}

// --- pause and new boards ---

void Game2Manager::OnClickReturn() {
  // Refused while a shot or merge is running. The dialog's node is kept so that OnFrame can notice
  // when it closes.
  if (!board || board->IsPlaying()) return;
  board->SetPuase(true);
  if (Pause* pause = OpenPause()) pauseDialog_ = pause->node();
}

// Gives the board and launcher blocks back to the pool and empties the references, which would
// otherwise point at blocks the pool may hand out again.
void Game2Manager::ClearViews() {
  for (Ref<G2Block>& view : blocks) {
    if (view) board->FreeBlock(view->node());
    view = {};
  }
  for (Ref<G2Block>& view : bloodList) {
    if (view) board->FreeBlock(view->node());
    view = {};
  }
}

// Answers the model's StartNewGame, so the numbers are already the new ones. Clearing must come
// first, and the guide step must be 0 before LoadUI shows the tip for it.
void Game2Manager::RefreshMap() {
  ClearViews();
  m_step = 0;
  LoadBlock();
  LoadUI();
  OnRandomCoin();
}

// --- the score dialog ---

void G2UIManager::Load(int score, int record) {
  NumberScoreDialog::Load(score, record);
  PlayTips();
}

void G2UIManager::OnClickAgain() {
  GM::GetInstance().SetSavedGameID(gameID);
  // Rebuilds the board's views through the refresh event before the dialog closes over them.
  if (const auto board = G2BoardGenerator::GetInstance()) board->StartNewGame();
  DialogManager::CloseTop();
}

void G2UIManager::OnClickAds() {
  GM::GetInstance().SetSavedGameID(gameID);
  DialogManager::CloseTop();
  if (const auto board = G2BoardGenerator::GetInstance()) board->DoVedioRefresh();
}

// The score is zeroed both in the model and in the save. With the saved game number at 0, Open
// does not take up the finished board on the next visit.
void G2UIManager::OnClickHome() {
  GM& gm = GM::GetInstance();
  if (const auto board = G2BoardGenerator::GetInstance()) board->SetScore(0);
  gm.SaveScore(gameID, 0);
  gm.SetSavedGameID(0);
  gm.ResetConsumeCount();
  DialogManager::CloseTop();
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

void G2UIManager::OnClickRate() { device::OpenLink(shell::links::kPrivacyPolicy); }

void CommonClass::OnClickShare() { G2UIManager::AwardFirstShare(); }

G2UIManager& MakeG2UIManager(ui::NodeArg parent) {
  auto& dialog = PackDialog(parent, "G2 Score Dialog", "TXT_NO_50082");
  auto& score = dialog.node().With<G2UIManager>();
  auto& share = dialog.node().With<CommonClass>();
  const ScoreColumns columns = AddScoreColumns(dialog, "TXT_NO_50081");
  score.m_txt_score_value = columns.score;
  score.m_txt_record_value = columns.record;

  // A tip under the buttons; a blinking ring visits each button in turn while the tip tells of it.
  auto& ring = ui::AddImage(dialog.body(), "img_circle", "kit/glow")
                   .Size(260, 260)
                   .Tint(Color::Hex(0xffb300))
                   .Touchable(false);
  // Takes the ring out of the body's layout, so it can be placed over a button without being lined
  // up with the rows.
  ring.node().With<ui::IgnoreLayout>();
  score.m_img_circle = ring;
  score.tipsRim = kTipsRim;
  auto& offers = dialog.AddRow("Offers");
  auto& watch = PackButton(offers, "Ads", "TXT_NO_10004", kit::Tone::Gold).Size(440, 150);
  watch.OnClick(score, &G2UIManager::OnClickAds);
  kit::AddIconBadge(watch, "Watch", "kit/icon_video");
  kit::AddRoundButton(offers, "Rate", "kit/icon_star", kit::Tone::Paper)
      .OnClick(score, &G2UIManager::OnClickRate);
  auto& answers = dialog.AddRow("Answers");
  auto& home = kit::AddRoundButton(answers, "Home", "kit/icon_home", kit::Tone::Blue)
                   .OnClick(score, &G2UIManager::OnClickHome);
  score.m_btn_main = home.node();
  auto& again = PackButton(answers, "Again", "TXT_NO_50086", kit::Tone::Green).Size(360, 150);
  again.OnClick(score, &G2UIManager::OnClickAgain);
  score.m_btn_again = again.node();
  auto& shareButton = kit::AddRoundButton(answers, "Share", "kit/icon_share", kit::Tone::Violet)
                          .OnClick(share, &CommonClass::OnClickShare);
  auto& tips = ui::AddBox(dialog.body(), "Tips").Size(760, 110);
  ui::AddImage(tips, "Bulb", "kit/icon_hint")
      .Size(70, 70)
      .Anchor(ui::Left, {20, 0})
      .Tint(Color::Hex(0xffc93c))
      .Touchable(false);
  auto& tip = AddPackText(tips, "txt_tips", "TXT_NO_50083", kit::kSmallText).Stretch({110, 0, 0, 0});
  tip.Tint(kit::kInk);
  score.m_txt_tips = tip;
  // The two lists run in step: the tip at a position tells of the button at the same position. A
  // button added to one needs its text in the other.
  score.m_tips_component = {watch.node(), again.node(), shareButton.node()};
  score.m_tips_content = {"TXT_NO_50083", "TXT_NO_50084", "TXT_NO_50085"};
  return score;
}

}  // namespace kk::puzzle_pack
