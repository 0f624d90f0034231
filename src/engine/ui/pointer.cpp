/*
 * Reports which kinds of event have subscribers, and keeps touch blocks, cancellation and the
 * selection in the shared Interface.
 */
#include "engine/ui/pointer.h"

#include "engine/ui/detail/interface.h"

namespace kk::ui {

bool PointerEvents::hearsPresses() const { return !onDown.empty() || !onUp.empty() || !onClick.empty(); }

bool PointerEvents::hearsDrags() const {
  return !onBeginDrag.empty() || !onDrag.empty() || !onEndDrag.empty();
}

// A count rather than a flag, so that of two overlapping blocks the second still holds when the
// first ends.
void InputBlock::OnEnable() { ++Use<Interface>().inputBlocks; }

void InputBlock::OnDisable() { --Use<Interface>().inputBlocks; }

void CancelTouches() { Use<Interface>().cancelTouches = true; }

Node* Selected() { return Use<Interface>().selected.get(); }

void Select(Node* node) { Use<Interface>().selected = node; }

}  // namespace kk::ui
