#include "puzzles/water_sort/hints.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "kit/dialog.h"
#include "puzzles/water_sort/board.h"
#include "puzzles/water_sort/inventory.h"
#include "shell/shell.h"

namespace kk::water_sort {

void TutorialHand::OnStart() {
  board->poured.Add(*this, [this] {
    done_ = true;
    hand->node().SetActive(false);
  });
  move_ = rules::FindHint(board->Columns());
}

void TutorialHand::OnFrame() {
  if (done_ || !move_ || !board || board->holders().size() <= std::size_t(std::max(move_->from, move_->to)))
    return;
  // The tube to lift first, then the one to pour into.
  const bool lifted = board->holders()[move_->from]->IsPending;
  const Holder& tube = *board->holders()[lifted ? move_->to : move_->from];
  const Vec3 point = Camera::Main()->WorldToScreen(tube.node().position() + Vec3(0, 1.2f, 0));
  hand->SetAnchoredPosition(Vec2(point));
}

// --- Hints

void WaterSortHintManager::OnHintPressed() {
  shell::GameFirebaseEvent::WsPowerUp("Hint");
  int& charges = SortingManager::Inventory().Hint;
  // The tubes of a running pour are half-way; a hint then would point at nothing.
  if (charges <= 0 || !levelManager || levelManager->pouring()) return;
  --charges;
  SortingManager::SaveGameData();
  if (hintButton) hintButton->Interactable(false);
  WaterSortHintClickCounter = 0;
  const auto move = rules::FindHint(levelManager->Columns());
  if (!move) {
    kit::Toast("No pour helps now. Try an undo or an extra tube.");
    return;
  }
  Log("Hint Available");
  Holder& from = *levelManager->holders()[move->from];
  Holder& to = *levelManager->holders()[move->to];
  from.hint = Hint::Drop;
  from.EnableHint();
  to.hint = Hint::Put;
  to.EnableHint();
}

void WaterSortHintManager::OnTubeTapped() {
  if (++WaterSortHintClickCounter < 2) return;
  WaterSortHintClickCounter = 0;
  if (hintButton) hintButton->Interactable(true);
}

}  // namespace kk::water_sort
