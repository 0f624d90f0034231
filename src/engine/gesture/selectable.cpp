/*
 * Tracks whether a node is held and by which finger. SelectByFinger starts a hold when a touch
 * lands on the node, other gestures read touch() during the frame, and OnLateFrame ends the hold
 * after they have seen the last movement.
 */
#include "engine/gesture/selectable.h"

#include <utility>

#include "engine/gesture/fingers.h"
#include "engine/input/input.h"

namespace kk {

void Selectable::Select(std::optional<int> finger) {
  if (!enabled()) return;
  // A game that selects on every held frame must not take the node from the finger that has it.
  if (finger || !selected_) finger_ = finger;
  if (!std::exchange(selected_, true)) onSelected();
}

void Selectable::Deselect() {
  // Both fields are cleared before the event, so a handler sees the node as released.
  finger_.reset();
  if (std::exchange(selected_, false)) onDeselected();
}

const Touch* Selectable::touch() const { return selected_ ? gesture::FindTouch(finger_) : nullptr; }

void Selectable::OnLateFrame() {
  const Touch* held = touch();
  // A finger whose touch has vanished skips onFingerUp but is still deselected below. A selection
  // without a finger outlasts the lift.
  if (held && !held->lifted()) return;
  if (held) onFingerUp();
  if (finger_) Deselect();
}

void SelectByFinger::OnFrame() {
  for (const Touch& touch : input::Touches()) {
    if (!touch.began()) continue;
    const Ref<Selectable> selectable = node().Get<Selectable>();
    // Testing the finger rather than selected() lets a touch take over a node that the game
    // selected without one.
    if (!selectable->finger() && gesture::IsOn(node(), touch.position)) selectable->Select(touch.id);
  }
}

void SelectByFinger::OnDisable() {
  const Ref<Selectable> selectable = node().Get<Selectable>();
  // A selection that the game made without a finger is left alone.
  if (selectable && selectable->finger()) selectable->Deselect();
}

}  // namespace kk
