/*
 * Searches the board for one useful pour and shows it either with the tutorial hand or by marking
 * two tubes when the hint button is pressed. Both go through HintChecker, which works only on the
 * column contents, so the indices it returns must be applied to the board's holders in the same
 * order. A paid hint takes a charge, saves, turns the button off and marks source and target;
 * counted taps on tubes turn the button on again.
 */
#include "puzzles/water_sort/hints.h"

#include <algorithm>
#include <array>
#include <functional>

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
  // Searched once, at the start: the hand keeps to this pour and does not follow later changes of
  // the board.
  move_ = WaterSortHintManager::HintChecker(board->Columns(), kCapacity);
}

void TutorialHand::OnFrame() {
  // The larger index is tested against the holder count, which covers both lookups below.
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
  // A reference into the live inventory, so the decrement below is what SaveGameData writes out.
  int& charges = SortingManager::Inventory().Hint;
  // The tubes of a running pour are half-way; a hint then would point at nothing.
  if (charges <= 0 || !levelManager || levelManager->pouring()) return;
  --charges;
  SortingManager::SaveGameData();
  if (amountText) {
    amountText->node().parent()->SetActive(charges > 0);
    if (charges > 0) amountText->SetText(charges);
  }
  if (rewardIcon) rewardIcon->SetActive(charges <= 0);
  if (hintButton) hintButton->Interactable(false);
  const auto move = HintChecker(levelManager->Columns(), kCapacity);
  if (!move) {
    kit::Toast("No pour helps now. Try an undo or an extra tube.");
    return;
  }
  Holder& from = *levelManager->holders()[move->from];
  Holder& to = *levelManager->holders()[move->to];
  from.hint = Hint::Drop;
  from.EnableHint();
  to.hint = Hint::Put;
  to.EnableHint();
}

// With k = 4 and tubes {1,1,2}, {2}, {}, no tube holds four; at k = 3 the first has a top run of
// one 2, which fits on the second, giving the move 0 to 1. A run of four passes none of the
// checks, so a full tube of one colour is never the source.
std::optional<rules::Move> WaterSortHintManager::HintChecker(const rules::Columns& tubes, int k) {
  for (; k >= 1; --k) {
    for (int source = 0; source < std::ssize(tubes); ++source) {
      const rules::Column& from = tubes[source];
      if (from.empty() || std::ssize(from) != k) continue;
      if (const auto target = CheckSpaceAvailableOrNot(tubes, rules::TopRun(from), from.back(), source))
        return rules::Move{source, *target};
    }
  }
  return std::nullopt;
}

std::optional<int> WaterSortHintManager::CheckSpaceAvailableOrNot(const rules::Columns& tubes, int v, int g,
                                                                  int source) {
  const std::array<std::function<bool(const rules::Column&)>, 4> passes{
      [&](const rules::Column& tube) { return HolderSpaceCheckerForFourth(tube, v, g); },
      [&](const rules::Column& tube) { return HolderSpaceCheckerForThird(tube, v, g); },
      [&](const rules::Column& tube) { return HolderSpaceCheckerForSecond(tube, v, g); },
      [&](const rules::Column& tube) { return HolderSpaceCheckerForFirst(tube, v); },
  };
  // Passes are the outer loop, so a better kind of target wins over board order: a lone unit goes
  // onto three of its colour in tube 5 before an empty tube 0.
  for (const auto& pass : passes) {
    for (int target = 0; target < std::ssize(tubes); ++target) {
      if (target == source || !pass(tubes[target])) continue;
      Log("Hint Available");
      return target;
    }
  }
  return std::nullopt;
}

// The sizes in these four checks are written out for tubes of four units: 3 + 1 here, at most 2 +
// 2 and 1 + 3 below. Another capacity means changing them all.
bool WaterSortHintManager::HolderSpaceCheckerForFourth(const rules::Column& tube, int v, int g) {
  return v == 1 && std::ssize(tube) == 3 && tube.back() == g;
}

bool WaterSortHintManager::HolderSpaceCheckerForThird(const rules::Column& tube, int v, int g) {
  return (v == 1 || v == 2) && std::ssize(tube) == 2 && tube.back() == g;
}

bool WaterSortHintManager::HolderSpaceCheckerForSecond(const rules::Column& tube, int v, int g) {
  return v >= 1 && v <= 3 && std::ssize(tube) == 1 && std::ranges::find(tube, g) != tube.end();
}

bool WaterSortHintManager::HolderSpaceCheckerForFirst(const rules::Column& tube, int v) {
  return v >= 1 && v <= 3 && tube.empty();
}

void WaterSortHintManager::OnTubeTapped() {
  if (++WaterSortHintClickCounter < 2) return;
  WaterSortHintClickCounter = 0;
  if (hintButton) hintButton->Interactable(true);
}

}  // namespace kk::water_sort
