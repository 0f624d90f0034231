/*
 * Turns taps and drags into model moves and plays back each change the model reports, one
 * animation at a time. A placed life, a merge and a drop each set the model's playing flag, and a
 * timer later clears it or calls the model for the next step, so a chain runs merge, drop,
 * automatic merge until nothing is left to join. Blocked() holds back drags, prop choices and the
 * end-of-game test meanwhile. The tile arrays here mirror the model's numbers and queue by index,
 * so both sides must change together. The first-move guide, the prop choice and the idle offer sit
 * on top of this loop.
 */
#include "puzzle_pack/game01/play_screen.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/timing.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "kit/dialog.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/dialogs.h"
#include "puzzle_pack/core/effects.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/core/toast.h"
#include "puzzle_pack/core/utils.h"
#include "puzzle_pack/game01/dialogs.h"

namespace kk::puzzle_pack {
namespace {

constexpr int kSlots = Constant::CONSTANT_MAX_BLOOD;
constexpr float kCell = Game1DataLoader::CONSTANT_CELL_WIDTH;
// The task counter that MoveBloodToMap raises by one for each life placed on the board.
constexpr int kTaskMoves = 100102;
constexpr float kIdleSeconds = 30;
/// What the guide asks of the first move.
constexpr char kGuideLine[] = "TXT_NO_50067";

void PlayEffect(const char* id) {
  if (const auto audio = AudioManagerConnect::GetInstance()) audio->PlayEffect(id);
}

/// The shared effects flip the pulse on each stop: only a running pulse is stopped, so a choice closed by
/// both a tap on a tile and the closing of the choice leaves the board still.
void StopPulse() {
  if (const auto effects = ParticlesControl::GetInstance(); effects && effects->isRunninig)
    effects->StopChooseAllEffic();
}

}  // namespace

// The order matters: the tiles and the queue must exist before runGuide lifts some of them over
// the mask, and the handlers must be attached before a resumed game calls AutoDelete, or a merge
// found there would change the model without being shown.
void Game1Manager::OnStart() {
  if (!board) return;
  RefreshScore(false);
  InitLife();
  if (m_img_heart) m_img_heart->SetActive(false);
  if (m_img_double) m_img_double->SetActive(false);
  for (int index = 0; index < Game1DataLoader::kCells; ++index)
    blocks[static_cast<std::size_t>(index)] =
        board->CreateBlock(board->GetNumber(index), index, gameBox->node());
  InitEvent();
  RefreshBombTag();
  runGuide();
  // A game taken up from the store may stop where its last chain did, or with its queue spent.
  if (board->Resumed()) {
    board->AutoDelete();
    GameOver();
  }
}

void Game1Manager::InitEvent() {
  board->DoRefreshHandle.Add(*this, &Game1Manager::RefreshMap);
  board->DoDeleteHandle.Add(*this, &Game1Manager::Delete);
  board->DoDropHandle.Add(*this, &Game1Manager::Drop);
  board->DoClickBlock.Add(*this, &Game1Manager::OnClickBlock);
  board->DoFillLife.Add(*this, &Game1Manager::InitLife);
  board->DoCompMaxNumber.Add(*this, &Game1Manager::PlayNewNumber);
  // These three handles are plain functions with no owner passed along, unlike the Add calls
  // above, so each one holds a Ref and tests it before calling into the screen.
  const Ref<Game1Manager> self = *this;
  board->OnClickReturnHandle = [self] {
    if (self) self->OnClickReturn();
  };
  board->OnRandomHeartHandle = [self] {
    if (self) self->OnRandomHeart();
  };
  board->OnUseHeartHandle = [self](int cell) {
    if (self) self->UseHeart(cell);
  };
}

// True while an animation runs or a heart lies on the board (index other than -1). A missing model
// counts as blocked too, which lets GameOver and the drag handlers use `board` after this test
// without a null check of their own.
bool Game1Manager::Blocked() const { return !board || board->IsPlaying() || board->HeartIndex() != -1; }

// --- the queue ---

G1BlockEvent& Game1Manager::MakeLife(int slot, int value) {
  G1BlockEvent& tile =
      MakeQueueLife(*this, *bloodBox, *bloodPosList[static_cast<std::size_t>(slot)], slot, value);
  bloodList[static_cast<std::size_t>(slot)] = tile;
  return tile;
}

// Can be called repeatedly: a slot gets a tile when the model has a number there and no tile
// stands in it yet. After a refill, lives already on screen therefore stay, and the gaps are
// filled. RefreshMap empties bloodList first, so there the whole queue is rebuilt.
void Game1Manager::InitLife() {
  for (int slot = 0; slot < kSlots; ++slot) {
    const int value = board->BloodList()[static_cast<std::size_t>(slot)];
    if (value != 0 && !bloodList[static_cast<std::size_t>(slot)]) MakeLife(slot, value);
  }
  if (bloodList[0]) bloodList[0]->SetDisableDrag(false);
  m_markTips = true;
}

// A negative slot from the model means no life was added. The new tile starts at scale 1 and moves
// to its slot's own scale; it can be dragged at once if it landed in slot 0, which happens when
// the queue was empty.
void Game1Manager::AddNewLife() {
  const int slot = board->AddLife();
  if (slot < 0) return;
  G1BlockEvent& tile = MakeLife(slot, board->BloodList()[static_cast<std::size_t>(slot)]);
  const Vec3 scale = bloodPosList[static_cast<std::size_t>(slot)]->localScale();
  tile.node().SetLocalScale(1);
  tween::Scale(tile.node(), scale, 0.3s);
  if (slot == 0) tile.SetDisableDrag(false);
}

// --- dragging the first life ---

void Game1Manager::onBegainDragLife(Node& obj, const ui::PointerEvent&) {
  // The three drag handlers share this guard: only the tile at the head of the queue reacts, and
  // only while nothing is being played out.
  if (!bloodList[0] || &bloodList[0]->node() != &obj || Blocked()) return;
  dragged_ = false;
  tween::Kill(obj);
  tween::Scale(obj, 1, 0.1s);
}

void Game1Manager::OnDragLife(Node& obj, const ui::PointerEvent& event) {
  if (!bloodList[0] || &bloodList[0]->node() != &obj || Blocked()) return;
  m_markTips = false;
  dragged_ = true;
  tween::Kill(obj);
  tween::Scale(obj, 1, 0.1s);
  // Once the guide is done the life leaves the queue's box and moves under the screen node. During
  // the guide it already hangs under the mask and must stay there to remain above the dimming.
  if (m_guideStatus != 0 && obj.parent().get() != &node()) obj.SetParent(node());
  // The life floats 100 units above the pointer. OnEndDragLife looks up the cell under the life
  // itself, so the drop goes where the tile is seen, not where the finger is.
  if (const auto local = ui::ScreenToLocal(obj.parent(), event.position))
    obj.SetLocalPosition(Vec2(*local + Vec2(0, 100)));
}

// Three kinds of result: no value when the point is outside the board's rectangle, -1 when it is
// inside but off the grid, and otherwise the cell index. Callers must tell the first two apart.
std::optional<int> Game1Manager::CellAt(Vec2 screen) const {
  const auto rect = ui::ScreenRect(gameBox->node());
  if (!rect || !rect->Contains(screen)) return std::nullopt;
  const auto local = ui::ScreenToLocal(gameBox, screen);
  if (!local) return std::nullopt;
  const Vec2 size = gameBox->size();
  // Local coordinates start at the box's centre, so half the size is added to count from the left
  // edge: in a box 600 wide, x = -300 becomes 0 and gives column 0. floor keeps a slightly
  // negative value at -1, where a plain cast would round it to column 0.
  const int col = static_cast<int>(std::floor((local->x + size.x / 2) / kCell));
  const int row = static_cast<int>(std::floor((local->y + size.y / 2) / kCell));
  if (col < 0 || col >= Game1DataLoader::CONSTANT_MAP_COL || row < 0 ||
      row >= Game1DataLoader::CONSTANT_MAP_ROW)
    return -1;
  return Game1DataLoader::GetIndex(row, col);
}

void Game1Manager::OnEndDragLife(Node& obj, const ui::PointerEvent& event) {
  if (!bloodList[0] || &bloodList[0]->node() != &obj || Blocked()) return;
  m_markTips = true;
  G1BlockEvent& tile = *bloodList[0];
  // A dialog came over the drag: the life goes home.
  if (event.canceled) {
    dragged_ = false;
    SendBack(tile);
    return;
  }
  // A press without a drag only shrinks the life back to its slot's scale. Dragging is off for
  // that 0.1 s, so a new press can't compete with the running tween.
  if (!dragged_) {
    tile.SetDisableDrag(true);
    tween::Kill(obj);
    const Ref<G1BlockEvent> life = tile;
    tween::Scale(obj, bloodPosList[0]->localScale(), 0.1s).OnComplete(tile, [life] {
      if (life) life->SetDisableDrag(false);
    });
    return;
  }
  dragged_ = false;
  const auto cell = CellAt(ui::LocalToScreen(obj));
  if (!cell) {
    SendBack(tile);
    return;
  }
  if (*cell < 0) return;
  // While the guide runs (status 0) cell 12 alone accepts the life: a drop on cell 11 sends it
  // back to the queue. Afterwards any cell with a tile takes it.
  if (m_guideStatus != 0 || *cell == 12) {
    if (const Ref<G1Block> block = BlockAt(*cell)) MoveBloodToMap(*block);
  } else {
    SendBack(tile);
  }
  PlayEffect("sound_eff_click_1");
}

// Returns the life to slot 0 and locks dragging until it has arrived. If its parent isn't the
// queue's box, the slot's position is converted through screen coordinates into that parent's
// space, since the anchor's local position would mean a different place there.
void Game1Manager::SendBack(G1BlockEvent& tile) {
  tile.SetDisableDrag(true);
  Node& obj = tile.node();
  tween::Kill(obj);
  if (m_guideStatus != 0 && obj.parent().get() != bloodBox.get()) obj.SetParent(bloodBox);
  const Ref<G1BlockEvent> life = tile;
  // During the guide the life stays above the mask, where the queue's slot lies too.
  const Vec3 home =
      obj.parent().get() == bloodBox.get()
          ? bloodPosList[0]->localPosition()
          : Vec3(ui::ScreenToLocal(obj.parent(), ui::LocalToScreen(bloodPosList[0])).value_or(Vec2(0)), 0);
  tween::MoveLocal(obj, home, 0.1s);
  tween::Scale(obj, bloodPosList[0]->localScale(), 0.1s).OnComplete(tile, [life] {
    if (life) life->SetDisableDrag(false);
  });
}

// --- a move ---

void Game1Manager::OnClickBlock(G1Block& block) {
  // With no prop chosen, tapping a tile places the first life on it, the same move as dropping it
  // there.
  if (board->CurPropId() == 0) {
    MoveBloodToMap(block);
    return;
  }
  m_dobleTotal = 0;
  StopPulse();
  // The bomb is paid for here, when it is dropped on a tile, and not when it is chosen, so a
  // cancelled choice keeps it.
  if (board->CurPropId() == kBomb) {
    --freeBombs_;
    RefreshBombTag();
  }
  // The flag goes up before the choice closes, so no drag or prop click can start between the tap
  // and the end of the prop's animation. CurPropId stays set for now because UseProps still reads
  // it.
  board->SetPlaying(true);
  ControlPropsPannel(true);
  UseProps(block);
}

// With `out` false, moves the recorded objects under the mask so they show above the dimming; with
// true, gives each back to its recorded parent and empties the list. runGuide must fill
// m_transformList before lifting.
void Game1Manager::ToMask(bool out) {
  if (out) {
    if (m_figner) tween::Kill(m_figner);
    if (m_figner) m_figner->SetActive(false);
    if (m_mask) m_mask->SetActive(false);
    for (const TransformControl& lifted : m_transformList)
      if (lifted.self && lifted.parent) lifted.self->SetParent(lifted.parent);
    m_transformList.clear();
    return;
  }
  if (m_mask) m_mask->SetActive(true);
  for (const TransformControl& lifted : m_transformList)
    if (lifted.self) lifted.self->SetParent(m_mask);
}

void Game1Manager::runGuide() {
  // 0 means the guide has not been completed. MoveBloodToMap stores 1 as the first life is placed,
  // so a guide left before that move starts again next time.
  m_guideStatus = store::GetInt(Game1DataLoader::kGuideKey, 0);
  if (m_guideStatus != 0 || !m_mask) {
    if (m_mask) m_mask->SetActive(false);
    if (m_figner) m_figner->SetActive(false);
    return;
  }
  // One line says what to touch: the kit's line says the guide's until the first touch, and then the
  // banner over the score keeps saying it until the guide's move is made.
  if (const Ref<Node> hud = node().parent())
    if (const Ref<Node> hint = hud->Find("Touch Hint")) {
      if (const auto text = hint->Get<ui::Text>()) Localise(*text, kGuideLine);
      hint_ = hint;
    }
  guideBanner_ = m_mask->Find("Banner");
  // Only one of the two lines shows at a time: the banner waits while the hint exists, and OnFrame
  // turns it on once the hint has gone inactive and no drag is under way.
  if (guideBanner_ && hint_) guideBanner_->SetActive(false);
  // The target, cell 12, and its two neighbours are lifted over the mask together with the first
  // life; the rest of the board stays dimmed.
  for (const int cell : {11, 12, 13})
    if (const Ref<G1Block> block = BlockAt(cell)) m_transformList.push_back({gameBox->node(), block->node()});
  if (bloodList[0]) m_transformList.push_back({bloodBox, bloodList[0]->node()});
  ToMask(false);
  if (!m_figner || !BlockAt(12)) return;
  tween::Kill(m_figner);
  m_figner->SetParent(m_mask);
  m_figner->MoveToLast();
  BobFingerOver(m_figner, BlockAt(12)->node(), m_fingerRect2, 0.5s);
}

void Game1Manager::MoveBloodToMap(G1Block& block) {
  if (m_guideStatus == 0) {
    m_guideStatus = 1;
    store::SetInt(Game1DataLoader::kGuideKey, 1);
    ToMask(true);
  }
  const Ref<G1BlockEvent> life = bloodList[0];
  if (!life) return;
  const int cell = block.index;
  // The model changes at once and the screen follows 0.2 s later, when the flying life lands. `n`
  // is the cell's number after the addition; 0 means the tile disappears rather than showing a
  // zero.
  board->AddNumber(cell, board->GetBlood());
  const int n = board->GetNumber(cell);

  Node& flyer = life->node();
  flyer.SetParent(node());
  tween::Kill(flyer);
  tween::Move(flyer, block.node().position(), 0.2s);
  const Ref<G1Block> target = block;
  After(0.2s, [this, target, life, n, cell] {
    if (target) {
      if (n == 0) {
        board->FreeBlock(target->node());
        blocks[static_cast<std::size_t>(cell)] = {};
      } else {
        target->setNum(n);
      }
    }
    // A new move starts a new chain count. The playing flag must drop before the model looks for a
    // merge: if one starts, Delete raises the flag again and the GameOver call below returns
    // early; if none does, that call can test for the end.
    m_dobleTotal = 0;
    board->SetPlaying(false);
    board->Delete(cell);
    TaskData::GetInstance().Add(kTaskMoves, 1, true);
    if (life && n > 0 && target) {
      life->FadeOut(target->GetCurrentColor());
      tween::Scale(life->node(), 1.5f, 0.5s);
    }
    GameOver();
  });
  // With a number left on the tile, the life needs 0.2 s of flight plus 0.5 s of growing and
  // fading, hence 0.7 s. With nothing left there is no second part, and it goes on landing.
  flyer.Destroy(n > 0 ? 0.7s : 0.2s);

  // The queue moves down one slot.
  for (int slot = 1; slot < kSlots; ++slot) {
    // Empty slots are copied along too, so no slot keeps a reference to a tile that has moved on.
    // The tile from slot 1 gets index 0, grows to the first anchor's scale and can be dragged only
    // when it has arrived.
    const Ref<G1BlockEvent> tile = bloodList[static_cast<std::size_t>(slot)];
    bloodList[static_cast<std::size_t>(slot - 1)] = tile;
    if (!tile) continue;
    tile->index = slot - 1;
    tween::Kill(tile->node());
    const Ref<Node>& anchor = bloodPosList[static_cast<std::size_t>(slot - 1)];
    tween::MoveLocal(tile->node(), anchor->localPosition(), 0.2s);
    auto scale = tween::Scale(tile->node(), anchor->localScale(), 0.2s);
    if (slot == 1)
      scale.OnComplete(*tile, [tile] {
        if (tile) tile->SetDisableDrag(false);
      });
  }
  bloodList[kSlots - 1] = {};
  // Runs before the timer callback above, so input is held back for the whole flight.
  board->SetPlaying(true);
}

// --- a merge ---

void Game1Manager::Delete(const std::vector<int>& group, int target) {
  PlayEffect("sound_eff_clear_1");
  // Counts merges within one chain. Placing a life or using a prop sets it to 0, so the second
  // merge set off by the same move brings it to 2.
  ++m_dobleTotal;
  const float end = SlideToTarget(group, target);
  // Waits 0.1 s beyond the slide: a slide of 0.3 s leads to a callback at 0.4 s. Until then the
  // target tile keeps its old number, while the score already starts counting up. Down() then asks
  // the model for the drop that closes the gaps.
  After(Seconds(end + 0.1f), [this, target] {
    PlayDoubleAni();
    if (const Ref<G1Block> grown = BlockAt(target)) grown->setNum(board->GetNumber(target));
    AddNewLife();
    board->Down();
  });
  board->SetPlaying(true);
  RefreshScore(true);
}

// --- the drop ---

void Game1Manager::Drop(const std::vector<sDropData>& moves, const std::vector<int>& newCells) {
  MoveBlocks(moves);
  // Stacks new tiles above the board by column: two for the same column start at rows
  // CONSTANT_MAP_ROW and CONSTANT_MAP_ROW + 1, so they fall one behind the other instead of
  // overlapping.
  std::array<int, Game1DataLoader::CONSTANT_MAP_COL> above{};
  for (const int cell : newCells) {
    const int col = Game1DataLoader::GetCol(cell);
    // MoveBlocks has to run first: a tile still recorded in this cell afterwards is left over and
    // goes back to the model before its place is taken.
    if (const Ref<G1Block> stale = blocks[static_cast<std::size_t>(cell)]) board->FreeBlock(stale->node());
    G1Block& tile = board->CreateBlock(board->GetNumber(cell), cell, gameBox->node());
    tile.SetPosition(Game1DataLoader::CONSTANT_MAP_ROW + above[static_cast<std::size_t>(col)]++, col);
    blocks[static_cast<std::size_t>(cell)] = tile;
    tile.Move(cell);
  }
  // The loop's turning point. After the fall the flag drops and AutoDelete looks for another
  // merge; one that starts raises the flag again, which makes GameOver return without testing for
  // the end.
  After(0.5s, [this] {
    board->SetPlaying(false);
    board->AutoDelete();
    GameOver();
  });
  board->SetPlaying(true);
}

// --- props ---

void Game1Manager::OnClickProp(int type) {
  m_markTips = true;
  if (Blocked()) return;
  // The bomb costs no gems: it comes only with the idle offer, one for each time it is taken.
  if (type == kBomb && board->CurPropId() == 0 && freeBombs_ == 0) {
    ToastManager::Show("TXT_NO_50190", true);
    return;
  }
  if (!GM::GetInstance().isFullGEM(Constant::COMMON_CONFIG_PROP[static_cast<std::size_t>(type - 1)])) {
    GlobalEventHandle::EmitClickPageButtonHandle("shop", 0);
    return;
  }
  // A click on any prop button while a prop is chosen only cancels that choice. With prop 2
  // chosen, a click on prop 3 leaves nothing chosen, and a second click is needed to pick 3.
  if (board->CurPropId() != 0) {
    board->SetCurPropId(0);
    ControlPropsPannel(true);
    return;
  }
  // Must come before the panel opens, because ControlPropsPannel finds the button to light and
  // lift by CurPropId.
  board->SetCurPropId(type);
  ControlPropsPannel(false);
}

void Game1Manager::RefreshBombTag() {
  // Found while it is in its row: a choice lifts it out.
  if (!bombButton_) bombButton_ = node().Find(fmt::format("img_pros/item{}", kBomb));
  const Ref<Node>& button = bombButton_;
  if (!button) return;
  // The tag counts the bombs held, in place of a price.
  if (const Ref<Node> coin = button->FindDeep("Coin")) coin->SetActive(false);
  if (const Ref<Node> value = button->FindDeep("Value"))
    if (const auto text = value->Get<ui::Text>()) {
      text->SetText(fmt::format("×{}", freeBombs_));
      text->Stretch({8, 0, 8, 0});
    }
  if (const Ref<Node> icon = button->Find("Icon"))
    if (const auto picture = icon->Get<ui::Image>())
      picture->SetColor(kWhite.WithAlpha(freeBombs_ > 0 ? 1 : 0.45f));
}

void Game1Manager::ControlPropsPannel(bool close) {
  if (close) {
    for (std::size_t i = 0; i < m_tranformObjs.size(); ++i) {
      const Ref<Node>& obj = m_tranformObjs[i];
      if (!obj) continue;
      // Relies on the opening branch adding the button after all tiles: with 25 tiles the list has
      // 26 entries, and index 25 is the button. Anything added behind it would be sent to the
      // wrong parent.
      const bool button = i + 1 == m_tranformObjs.size();
      // Only what a listener lifted goes back: a move within the same parent would reorder the row.
      const Ref<Node> home = button ? m_pannel_props : Ref<Node>(gameBox->node());
      if (obj->parent() != home) obj->SetParent(home);
      if (button)
        if (const Ref<Node> lit = obj->Find("img01")) lit->SetActive(false);
    }
    m_tranformObjs.clear();
    StopPulse();
    // Sent after the button is back in its row, since PropChoiceMask then sets its place among its
    // siblings there. The list is already empty; that listener works from what it remembered on
    // opening.
    GlobalEventHandle::EmitDoUseProps(true, m_tranformObjs);
    return;
  }
  for (const Ref<G1Block>& block : blocks)
    if (block) m_tranformObjs.push_back(block->node());
  if (const Ref<Node> button = node().Find(fmt::format("img_pros/item{}", board->CurPropId()))) {
    if (const Ref<Node> lit = button->Find("img01")) lit->SetActive(true);
    m_tranformObjs.push_back(button);
  }
  StopPulse();
  if (const auto effects = ParticlesControl::GetInstance()) {
    // Leaves out the last entry, the button, so that the choice effect plays on the number tiles
    // alone.
    std::vector<Ref<Node>> tiles(m_tranformObjs.begin(),
                                 m_tranformObjs.end() - (m_tranformObjs.empty() ? 0 : 1));
    effects->PlayChooseAllEffic(tiles, board->CurPropId());
  }
  GlobalEventHandle::EmitDoUseProps(false, m_tranformObjs);
}

void Game1Manager::UseProps(G1Block& block) {
  const Ref<G1Block> target = block;
  propPending_ = true;
  PlayUseProp(block, board->CurPropId(), [this, target] {
    if (!target) return;
    Burst(board->Use(target->index));
    // The model drops the tiles 0.5 s after the burst, and the drop's own timer then clears the
    // playing flag that OnClickBlock set.
    After(0.5s, [this] {
      propPending_ = false;
      board->Down();
      board->SetCurPropId(0);
    });
  });
}

// Drops the prop's picture from height 700 and runs the callback when its animation ends. Without
// a picture the callback runs at once, so the move still goes through.
void Game1Manager::PlayUseProp(G1Block& block, int prop, std::function<void()> callback) {
  const Ref<Node> image = m_img_props[static_cast<std::size_t>(prop - 1)];
  if (!image) {
    callback();
    return;
  }
  const Vec2 blockAt = ui::ScreenToLocal(node(), ui::LocalToScreen(block.node())).value_or(Vec2(0));
  image->SetParent(node());
  image->MoveToLast();
  image->SetLocalPosition(Vec3(blockAt.x, 700, 0));
  image->SetActive(true);
  tween::Kill(image);
  Vec2 to = blockAt;
  // Prop 3 lands at the middle of the board whichever tile was tapped; prop 2 lands 80 units to
  // the right of its tile.
  if (prop == 3) to = ui::ScreenToLocal(node(), ui::LocalToScreen(gameBox)).value_or(Vec2(0));
  if (prop == 2) to = blockAt + Vec2(80, 0);
  // The fall takes one second per 800 units: a target at y = 300 is 400 below the start and takes
  // 0.5 s.
  const Seconds fall(std::abs(to.y - 700) / 800);
  auto sequence = Sequence(*this).Then(tween::MoveLocal(image, Vec3(to, 0), fall).Ease(Ease::OutBounce));
  if (prop == 3) {
    image->SetLocalScale(1);
    if (const auto picture = image->Get<ui::Image>()) picture->SetColor(kWhite);
    sequence = sequence.Wait(0.2s).Then(tween::Scale(image, 15, 0.5s));
    // The fade runs beside the sequence, so its delay repeats the time before the growth: with a
    // fall of 0.5 s both start at 0.7 s and end at 1.2 s.
    if (const auto picture = image->Get<ui::Image>()) tween::Fade(picture, 0, 0.5s).Delay(fall + 0.2s);
  } else if (prop == 2) {
    // The two turns add up to 40 degrees and aren't undone at the end, so the angle is reset here
    // before the next use.
    image->SetLocalEulerAngles(Vec3(0));
    sequence = sequence.Wait(0.2s)
                   .Then(tween::RotateBy(image, {0, 0, -50}, 0.2s))
                   .Then(tween::RotateBy(image, {0, 0, 90}, 0.1s));
  }
  const Ref<Node> shown = image;
  sequence.Call(*this, [shown, callback = std::move(callback)] {
    if (shown) {
      shown->SetActive(false);
      shown->SetLocalScale(1);
      if (const auto picture = shown->Get<ui::Image>()) picture->SetColor(kWhite);
    }
    callback();
  });
}

// --- the heart ---

void Game1Manager::OnRandomHeart() {
  if (!m_img_heart) return;
  tween::Kill(m_img_heart);
  const int cell = board->HeartIndex();
  m_img_heart->SetLocalPosition(G1CellPosition(Game1DataLoader::GetRow(cell), Game1DataLoader::GetCol(cell)));
  m_img_heart->SetActive(true);
  m_img_heart->SetLocalScale(0.2f);
  const Ref<Node> heart = m_img_heart;
  // The heart pops in once and then pulses. The endless part is a sequence of its own, started
  // from the callback, so the entrance isn't repeated; UseHeart ends it with Kill.
  Sequence(*m_img_heart)
      .Then(tween::Scale(m_img_heart, 1.1f, 0.5s))
      .Then(tween::Scale(m_img_heart, 1, 0.3s))
      .Call(*m_img_heart, [heart] {
        if (heart)
          Sequence(*heart).Then(tween::Scale(heart, 1.1f, 0.5s)).Then(tween::Scale(heart, 1, 0.5s)).Forever();
      });
}

void Game1Manager::UseHeart(int cell) {
  if (!m_img_heart) {
    // Without a picture no animation would ever clear the index, and Blocked() would stay true.
    board->SetHeartIndex(-1);
    return;
  }
  tween::Kill(m_img_heart);
  m_img_heart->SetLocalScale(1);
  const Vec3 to = G1CellPosition(Game1DataLoader::GetRow(cell), Game1DataLoader::GetCol(cell));
  tween::JumpLocal(m_img_heart, to, 0.1f, 1, 0.5s).OnComplete(*this, [this, cell] {
    m_img_heart->SetActive(false);
    const Ref<G1Block> tile = BlockAt(cell);
    if (!tile) {
      board->SetHeartIndex(-1);
      board->AutoDelete();
      GameOver();
      return;
    }
    tile->setNum(board->GetNumber(cell));
    G1Block& copy = MakeG1Block(node());
    copy.Init(tile->number, -1);
    copy.node().SetPosition(tile->node().position());
    // The copy hangs under the screen node, not the scaled board, so it takes the ratio of the two
    // world scales: a tile drawn at 1.55 times the screen's scale gets a local scale of 1.55, then
    // grows to 2.325.
    copy.node().SetLocalScale(tile->node().worldScale() / node().worldScale());
    tween::Scale(copy.node(), copy.node().localScale() * 1.5f, 0.5s);
    copy.FadeOut();
    PlayEffect("sound_eff_click_1");
    const Ref<Node> ghost = copy.node();
    After(0.8s, [this, ghost] {
      // The index has to be cleared before GameOver, which returns at once while a heart is set.
      // The wait of 0.8 s outlasts the copy's 0.5 s of growing.
      board->SetHeartIndex(-1);
      board->AutoDelete();
      if (ghost) ghost->Destroy();
      GameOver();
    });
  });
}

void Game1Manager::PlayNewNumber(int number) {
  PlayNewNumberBanner("G00104", number, 420, 2, 1s).RemoveClick();
}

// --- the end of a game ---

void Game1Manager::GameOver() {
  // Called after every step that may end a game; while a further merge, drop or heart is pending
  // it does nothing, and a later step asks again.
  if (Blocked() || !board->IsGameOver()) return;
  m_markTips = false;
  OpenGameOver();
}

void Game1Manager::DecorateFinish(Finish& finish) {
  // The highest number shows on this game's own tile, in its colour.
  if (!finish.m_g00101 || !finish.m_g00101->node().parent()) return;
  // The tile is for show: index -1 belongs to no cell, and its click is removed so that a tap
  // can't count as a move.
  G1Block& tile = MakeG1Block(*finish.m_g00101->node().parent());
  tile.Init(finish.Number(), -1);
  tile.RemoveClick();
  tile.node().SetLocalPosition(Vec3(0));
  tile.node().SetLocalScale(1.5f);
  finish.m_g00101->node().SetActive(false);
}

void Game1Manager::OpenScoreDialog(Node& layer) {
  G1UIManager& score = MakeG1UIManager(layer);
  score.Load(board->Score(), board->MaxScore());
  DialogManager::Open(score, true);
}

void Game1Manager::OnFrame() {
  Utils::BackListener(node(), [this] { OnClickReturn(); });
  if (m_guideStatus == 0 && guideBanner_ && !guideBanner_->active() && !(hint_ && hint_->active()) &&
      !dragged_)
    guideBanner_->SetActive(true);
  // The idle clock runs only with at most one life in the queue (slot 1 empty) and m_markTips set.
  // A drag pauses it without resetting it: 20 s before and 10 s after add up to the 30.
  if (!board || board->BloodList()[1] != 0 || !m_markTips) return;
  m_tips_time += timing::Delta();
  if (m_tips_time < kIdleSeconds) return;
  m_tips_time = 0;
  m_markTips = false;
  OpenIdleHint();
}

void Game1Manager::OpenIdleHint() {
  Node* layer = DialogManager::Layer();
  if (!layer) return;
  G1Dialog& hint = MakeG1Dialog(*layer);
  const Ref<Game1Manager> self = *this;
  hint.OnClickAdsHandle = [self] {
    if (!self) return;
    // The bomb is added before OnClickProp, which would otherwise answer with the toast for having
    // none. OnClickProp turns m_markTips on, so it is turned off again afterwards to keep the
    // offer from returning during the choice.
    ++self->freeBombs_;
    self->RefreshBombTag();
    self->OnClickProp(kBomb);
    self->m_markTips = false;
  };
  hint.OnClickCloseHandle = [self] {
    if (self) self->m_markTips = true;
  };
  DialogManager::Open(hint, false);
}

void Game1Manager::OnClickReturn() {
  if (!board || board->IsPlaying()) return;
  m_markTips = false;
  OpenPause();
}

void Game1Manager::GiveUp() {
  NumberGameScreen::GiveUp();
  GM::GetInstance().ResetToNewGame();
}

void Game1Manager::OnRestarted() {
  m_tips_time = 0;
  m_markTips = true;
}

void Game1Manager::RefreshScore(bool animated) {
  if (!txt_score) return;
  OverlayNumber& counter = txt_score->node().Ensure<OverlayNumber>();
  counter.m_formatString = "{0:0,00}";
  // Animated, the counter runs on from the number it shows; otherwise it is reset and starts
  // directly at the score, as for a new or resumed game.
  if (animated) {
    counter.setNum(board->Score());
    return;
  }
  counter.Reset();
  counter.SetStartNumber(board->Score());
}

// Rebuilds the screen from the model. The references in both arrays must be cleared along with the
// tiles: InitLife skips any slot that still holds one.
void Game1Manager::RefreshMap() {
  for (Ref<G1Block>& block : blocks) {
    if (block) board->FreeBlock(block->node());
    block = {};
  }
  for (Ref<G1BlockEvent>& life : bloodList) {
    if (life) life->node().Destroy();
    life = {};
  }
  for (int index = 0; index < Game1DataLoader::kCells; ++index)
    blocks[static_cast<std::size_t>(index)] =
        board->CreateBlock(board->GetNumber(index), index, gameBox->node());
  RefreshScore(false);
  InitLife();
  if (m_img_heart) m_img_heart->SetActive(false);
}

}  // namespace kk::puzzle_pack
