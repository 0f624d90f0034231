/*
 * Runs a scripted lesson on a row of three tiles and a queue of lives. OnClick, reached by tapping
 * a tile or dropping the front life on the expected column, advances m_step and sends that life to
 * its tile. MoveBloodToMap then leads by timers to Delete, which merges the row, or straight to
 * Drop, which advances the step again and brings new tiles. m_isPuase refuses moves while these
 * timers run. m_maps and m_lifes hold the numbers, m_blocks and bloodList the matching nodes at
 * the same indexes. Step 12 ends in a dialog that starts the game.
 */
#include "puzzle_pack/game01/tutorial.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/dialogs.h"
#include "puzzle_pack/core/effects.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/utils.h"

namespace kk::puzzle_pack {
namespace {

constexpr float kCell = 120;
constexpr int kSlots = Constant::CONSTANT_MAX_BLOOD;
constexpr int kLeft = 0, kMiddle = 1, kRight = 2;

void PlayEffect(const char* id) {
  if (const auto audio = AudioManagerConnect::GetInstance()) audio->PlayEffect(id);
}

}  // namespace

// Cells 0, 1 and 2 lie at x = -120, 0 and 120; row 1 is 120 units higher, where Drop places new
// tiles.
Vec3 G1BoardManager::GetToPosition(int index, int row) {
  return {static_cast<float>(index) * kCell - kCell, static_cast<float>(row) * kCell, 0};
}

// Gives the cell for a step that waits for the player, and -1 while the script acts by itself.
// Step 4 already has a cell during its 0.7 s pause, so callers test m_isPuase as well.
int G1BoardManager::ExpectedCell() const {
  switch (m_step) {
    case 1:
    case 6:
    case 8:
    case 10: return kMiddle;
    case 3: return kLeft;
    case 4: return kRight;
    default: return -1;
  }
}

void G1BoardManager::OnCreate() {
  if (m_img_finger) m_saveFingerPos = m_img_finger->localPosition();
}

G1Block& G1BoardManager::MakeTile(int cell, int number, int row) {
  G1Block& tile = MakeG1Block(gameBox->node());
  tile.Init(number, cell);
  // Init has tied the tap to Game1DataLoader and placed the tile by the 5 by 5 layout; both are
  // replaced here.
  tile.RemoveClick();
  // Every tile takes taps: the step, not the tile, decides where the life goes.
  if (const auto button = tile.node().Get<ui::Button>()) button->OnClick(*this, &G1BoardManager::OnClick);
  tile.node().SetLocalPosition(GetToPosition(cell, row));
  m_blocks[static_cast<std::size_t>(cell)] = tile;
  return tile;
}

G1BlockEvent& G1BoardManager::MakeLife(int slot, int value) {
  G1BlockEvent& tile =
      MakeQueueLife(*this, *bloodBox, *bloodPosList[static_cast<std::size_t>(slot)], slot, value);
  bloodList[static_cast<std::size_t>(slot)] = tile;
  return tile;
}

void G1BoardManager::OnStart() {
  for (int cell = 0; cell < kCells; ++cell)
    if (m_maps[static_cast<std::size_t>(cell)] != 0)
      MakeTile(cell, m_maps[static_cast<std::size_t>(cell)], 0);
  for (int slot = 0; slot < kSlots; ++slot) MakeLife(slot, m_lifes[static_cast<std::size_t>(slot)]);

  // The entrance: the row from the left, the queue from the right.
  SetTip("TXT_NO_50043");
  if (m_img_finger) m_img_finger->SetActive(false);
  if (m_mask) m_mask->SetActive(false);
  const Vec3 row = gameBox->node().localPosition();
  const Vec3 queue = bloodBox->localPosition();
  gameBox->node().SetLocalPosition(row - Vec3(500, 0, 0));
  bloodBox->SetLocalPosition(queue + Vec3(500, 0, 0));
  tween::MoveLocal(gameBox->node(), row, 1s).Ease(Ease::OutBack);
  tween::MoveLocal(bloodBox, queue, 1s).Ease(Ease::OutBack).OnComplete(*this, [this] {
    m_step = 1;
    // The finger's target is worked out once per call, so it is aimed only after the row has come
    // to rest.
    PlayFingerMoveAni(kMiddle);
    if (bloodList[0]) bloodList[0]->SetDisableDrag(false);
    m_isPuase = false;
  });
}

void G1BoardManager::OnFrame() {
  Utils::BackListener(node(), [this] { OnClickReturn(); });
}

void G1BoardManager::OnDestroy() {
  // The loop from PlayFingerMoveAni repeats forever and has no end of its own.
  if (m_img_finger) tween::Kill(m_img_finger);
}

void G1BoardManager::SetTip(const std::string& id) {
  if (m_tips01) m_tips01->node().Ensure<LanguageComponent>().SetText(id);
}

// --- the finger ---

void G1BoardManager::StopFinger() {
  if (!m_img_finger) return;
  tween::Kill(m_img_finger);
  m_img_finger->SetActive(false);
}

void G1BoardManager::PlayFingerMoveAni(int cell) {
  if (!m_img_finger || !bloodList[0] || !m_blocks[static_cast<std::size_t>(cell)]) return;
  tween::Kill(m_img_finger);
  const Ref<Node> finger = m_img_finger;
  const Ref<Node> from = bloodList[0]->node();
  const Ref<Node> to = m_blocks[static_cast<std::size_t>(cell)]->node();
  const Vec3 offset = m_fingerRect2;
  const Vec3 target = to->position() + offset;
  Sequence(*m_img_finger)
      .Call(*m_img_finger,
            [finger, from, offset] {
              // Each round starts from where the life is now; the refs are tested because the life
              // may be gone by then.
              if (!finger || !from) return;
              finger->SetPosition(from->position() + offset);
              finger->SetActive(true);
            })
      .Then(tween::Move(m_img_finger, target, 1s))
      .Wait(0.5s)
      .Forever();
}

void G1BoardManager::PlayFingerBob() {
  if (m_blocks[kMiddle]) BobFingerOver(m_img_finger, m_blocks[kMiddle]->node(), m_fingerRect2, 0.5s);
}

void G1BoardManager::PlayFingerAni() { BobFinger(m_img_finger, m_saveFingerPos, 0.3s); }

// --- dragging the first life ---

void G1BoardManager::onBegainDragLife(Node& obj, const ui::PointerEvent&) {
  // Every queue token calls these three handlers, but only the front one may be moved.
  if (!bloodList[0] || &bloodList[0]->node() != &obj) return;
  dragged_ = false;
  tween::Kill(obj);
  tween::Scale(obj, 1, 0.1s);
  obj.SetParent(node());
  obj.MoveToLast();
}

void G1BoardManager::OnDragLife(Node& obj, const ui::PointerEvent& event) {
  if (!bloodList[0] || &bloodList[0]->node() != &obj) return;
  Log("OnDragLife");
  if (m_isPuase) return;
  dragged_ = true;
  StopFinger();
  // The token rides 100 units above the pointer, and OnEndDragLife judges the release by the
  // token's place, not the pointer's.
  if (const auto local = ui::ScreenToLocal(node(), event.position))
    obj.SetLocalPosition(Vec2(*local + Vec2(0, 100)));
}

void G1BoardManager::OnEndDragLife(Node& obj, const ui::PointerEvent&) {
  if (!bloodList[0] || &bloodList[0]->node() != &obj) return;
  const int expected = ExpectedCell();
  if (expected < 0) return;
  const Vec2 screen = ui::LocalToScreen(obj);
  const auto rect = ui::ScreenRect(gameBox->node());
  if (!m_isPuase && rect && rect->Contains(screen)) {
    const Vec2 local = ui::ScreenToLocal(gameBox, screen).value_or(Vec2(0));
    const Vec2 size = gameBox->size();
    // In a box 360 wide, x = 130 gives (130 + 180) / 120 = 2.58, so column 2. The floor turns a
    // place just left of the box into -1, where a plain cast would give 0.
    const int col = static_cast<int>(std::floor((local.x + size.x / 2) / kCell));
    const int row = static_cast<int>(std::floor((local.y + size.y / 2) / kCell));
    if (col < 0 || col > 4 || row < 0 || row > 4) return;
    if (col == expected) {
      OnClick();
      return;
    }
  }
  // Reached by a release outside the row, in the wrong column or during a pause.
  SendBack(*bloodList[0]);
}

void G1BoardManager::SendBack(G1BlockEvent& tile) {
  // Locked until it is home. It goes back under bloodBox first, because the slot positions are
  // applied as local to that node.
  tile.SetDisableDrag(true);
  Node& obj = tile.node();
  tween::Kill(obj);
  obj.SetParent(bloodBox);
  tween::MoveLocal(obj, bloodPosList[0]->localPosition(), 0.1s);
  const Ref<G1BlockEvent> life = tile;
  tween::Scale(obj, bloodPosList[0]->localScale(), 0.1s).OnComplete(*this, [this, life] {
    if (life) life->SetDisableDrag(false);
    if (!m_isPuase && ExpectedCell() >= 0) PlayFingerMoveAni(ExpectedCell());
  });
}

// --- the script ---

void G1BoardManager::OnClick() {
  if (m_isPuase) return;
  // Set before anything moves, so that a second tap cannot advance the step while this move plays.
  m_isPuase = true;
  ++m_step;
  StopFinger();
  int target = kMiddle;
  // The step has already advanced: the move asked for at step 3 arrives here as 4, and the one at
  // step 4 as 5. The other moves go to the middle.
  if (m_step == 4) target = kLeft;
  if (m_step == 5) target = kRight;
  MoveBloodToMap(target);
  PlayEffect("sound_eff_click_1");
}

int G1BoardManager::GetBlood() {
  const int value = m_lifes[0];
  std::shift_left(m_lifes.begin(), m_lifes.end(), 1);
  // 0 marks a free slot: {1, 2, 3} returns 1 and leaves {2, 3, 0}. Without this line the last
  // value would stand twice.
  m_lifes.back() = 0;
  return value;
}

void G1BoardManager::MoveBloodToMap(int target) {
  // Held separately, since the shift at the end of this method has put the next life in
  // bloodList[0] before the timers fire.
  const Ref<G1BlockEvent> life = bloodList[0];
  m_maps[static_cast<std::size_t>(target)] += GetBlood();
  const Ref<G1Block> tile = m_blocks[static_cast<std::size_t>(target)];
  if (life && tile) {
    Node& flyer = life->node();
    tween::Kill(flyer);
    flyer.SetParent(node());
    flyer.MoveToLast();
    tween::Move(flyer, tile->node().position(), 0.2s);
    After(0.2s, [this, life, tile, target] {
      // The sum was stored at once but shows only on landing. This comes before FadeOut, so that
      // the life takes the tile's new colour.
      if (tile) tile->setNum(m_maps[static_cast<std::size_t>(target)]);
      if (m_step == 5 || m_step == 7 || m_step == 9 || m_step == 11) Delete();
      if (life && tile) {
        life->FadeOut(tile->GetCurrentColor());
        tween::Scale(life->node(), 1.5f, 0.5s);
      }
    });
    // 0.2 s of flight plus 0.5 s of growing; the 0.8 s fade is cut short. Steps 2 and 4 merge
    // nothing, so they continue from here, the others through Delete.
    After(0.7s, [this, life] {
      if (life) life->node().Destroy();
      if (m_step == 4) {
        SetTip("TXT_NO_50046");
        PlayFingerMoveAni(kRight);
        m_isPuase = false;
      } else if (m_step == 2) {
        Drop();
      }
    });
  }
  // The queue moves down a slot.
  for (int slot = 1; slot < kSlots; ++slot) {
    const Ref<G1BlockEvent> next = bloodList[static_cast<std::size_t>(slot)];
    bloodList[static_cast<std::size_t>(slot - 1)] = next;
    if (!next) continue;
    next->index = slot - 1;
    tween::Kill(next->node());
    const Ref<Node>& anchor = bloodPosList[static_cast<std::size_t>(slot - 1)];
    tween::MoveLocal(next->node(), anchor->localPosition(), 0.2s);
    tween::Scale(next->node(), anchor->localScale(), 0.2s);
    next->SetDisableDrag(false);
  }
  // Matches the 0 that GetBlood wrote, so AddLife finds number and token free in the same slot.
  bloodList[kSlots - 1] = {};
}

void G1BoardManager::Delete() {
  // Empties the cell at once, ready for Drop, while the captured ref lets the tile slide on until
  // it arrives and is destroyed.
  const auto slide = [this](int from, int onto, Seconds delay) {
    const Ref<G1Block> tile = m_blocks[static_cast<std::size_t>(from)];
    m_blocks[static_cast<std::size_t>(from)] = {};
    m_maps[static_cast<std::size_t>(from)] = 0;
    if (!tile) return;
    tween::MoveLocal(tile->node(), GetToPosition(onto), 0.3s).Delay(delay).OnComplete(*tile, [tile] {
      if (tile) tile->node().Destroy();
    });
  };
  int grown = kMiddle;
  Seconds done = 0.3s;
  if (m_step == 5) {
    grown = kRight;
    slide(kLeft, kMiddle, 0s);
    slide(kMiddle, kRight, 0.3s);
    // The left tile needs 0.3 s to reach the middle, then the middle one 0.3 s to reach the right;
    // in the other case both slide together.
    done = 0.6s;
  } else {
    slide(kLeft, kMiddle, 0s);
    slide(kRight, kMiddle, 0s);
  }
  PlayEffect("sound_eff_clear_1");
  After(done, [this, grown] {
    ++m_maps[static_cast<std::size_t>(grown)];
    if (const Ref<G1Block> tile = m_blocks[static_cast<std::size_t>(grown)])
      tile->setNum(m_maps[static_cast<std::size_t>(grown)]);
    // Must run before Drop, which moves m_step on: the merge of step 5 earns a -2, the later ones
    // a 1.
    AddLife(m_step == 5 ? -2 : 1);
    Drop();
  });
}

void G1BoardManager::AddLife(int value) {
  const auto empty = std::ranges::find(m_lifes, 0);
  if (empty == m_lifes.end()) return;
  *empty = value;
  const int slot = static_cast<int>(empty - m_lifes.begin());
  G1BlockEvent& tile = MakeLife(slot, value);
  tile.node().SetLocalScale(1);
  tween::Scale(tile.node(), bloodPosList[static_cast<std::size_t>(slot)]->localScale(), 0.3s);
  // The other slots are unlocked when the queue moves down; a life that enters an empty queue gets
  // no such move.
  if (slot == 0) tile.SetDisableDrag(false);
}

void G1BoardManager::Drop() {
  // Leads from a finished move to the next step: 2 to 3, 5 to 6, 7 to 8, 9 to 10 and 11 to 12.
  ++m_step;
  int board = 0;
  switch (m_step) {
    case 3: board = 1; break;
    case 6: board = 2; break;
    case 8: board = 3; break;
    case 10: board = 4; break;
    case 12: board = 5; break;
    default: return;
  }
  const auto& next = m_nextMap[static_cast<std::size_t>(board)];
  for (int cell = 0; cell < kCells; ++cell) {
    const int number = next[static_cast<std::size_t>(cell)];
    // A 0 leaves the cell as it is, with any tile it holds.
    if (number == 0) continue;
    // Destroyed first, because MakeTile writes the new tile over this ref in m_blocks.
    if (const Ref<G1Block> old = m_blocks[static_cast<std::size_t>(cell)]) old->node().Destroy();
    m_maps[static_cast<std::size_t>(cell)] = number;
    G1Block& tile = MakeTile(cell, number, 1);
    tween::MoveLocal(tile.node(), GetToPosition(cell), 0.3s);
  }
  PlayEffect("sound_eff_click_2");
  // Waits out the 0.3 s fall, so that the finger aims at a tile at rest; the pause keeps m_step
  // unchanged until then.
  After(0.3s, [this] {
    switch (m_step) {
      case 3:
        SetTip("TXT_NO_50045");
        PlayFingerMoveAni(kLeft);
        m_isPuase = false;
        break;
      case 6:
        SetTip("TXT_NO_50047");
        PlayFingerBob();
        m_isPuase = false;
        break;
      case 8:
      case 10:
        if (m_mask) {
          m_mask->SetActive(true);
          if (const Ref<Node> txt = m_mask->FindDeep("txt"))
            txt->Ensure<LanguageComponent>().SetText(m_step == 8 ? "TXT_NO_50049" : "TXT_NO_50050");
          // The mask's line takes the place of the tip.
          if (m_tips01) m_tips01->node().SetActive(false);
        }
        m_transformList.push_back({gameBox->node().parent(), gameBox->node()});
        PlayFingerBob();
        m_isPuase = false;
        break;
      case 12:
        if (m_mask) m_mask->SetActive(false);
        // The question says what comes next.
        if (m_tips01) m_tips01->node().SetActive(false);
        After(0.5s, [this] {
          // The dialog's answer may come after this node is gone, so the callback holds a ref and
          // tests it.
          const Ref<G1BoardManager> self = *this;
          Utils::ShowConfirm(
              [self] {
                if (self) self->StartGame();
              },
              m_tipTxt.empty() ? std::string("TXT_NO_50051") : m_tipTxt.back());
        });
        break;
      default: break;
    }
  });
}

void G1BoardManager::StartGame() {
  // Written only when the player goes on from the final dialog; OnClickReturn leaves without it.
  store::SetInt(kGuideKey, 1);
  GlobalEventHandle::EmitClickPageButtonHandle("Game01", 0);
  node().Destroy();
}

void G1BoardManager::OnClickReturn() {
  node().Destroy();
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

}  // namespace kk::puzzle_pack
