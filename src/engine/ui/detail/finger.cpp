/*
 * Follows one touch and decides whether it is a press, a drag, a click or a drop, telling
 * listeners found by walking up from the touched node. Follow refreshes event_, which the
 * callbacks receive, and then handles hover, press, movement and lift in that order. Press picks
 * the targets, Move may turn the press into a drag, and Lift and Cancel both end in Release.
 */
#include "engine/ui/detail/finger.h"

#include <algorithm>

#include "engine/input/capture.h"
#include "engine/ui/control.h"
#include "engine/ui/query.h"

namespace kk::ui {
namespace {

// How far a finger moves before it drags. A drag that would cancel a click waits longer, because
// no real tap is perfectly still.
constexpr float kDragDistance = 8;
constexpr float kClickSlop = 24;

/// The nearest node at or above `node` with a `T` for which `hears` holds.
template <class T>
Node* Bubble(Node* node, bool (T::*hears)() const) {
  for (; node; node = node->parent().get()) {
    bool found = false;
    ForEach<T>(*node, [&](T& listener) { found |= (listener.*hears)(); });
    if (found) return node;
  }
  return nullptr;
}

Node* TouchedNode(Vec2 point) {
  for (Node* node : Raycast(point)) {
    if (input::Reaches(*node)) return node;
  }
  return nullptr;
}

}  // namespace

Finger::Finger(const Touch& touch) {
  event_.finger = touch.id;
  event_.pressPosition = touch.position;
}

template <class Listener>
void Finger::Send(const Ref<Node>& target, void (Listener::*callback)(const PointerEvent&)) {
  // An inactive target is not even told that its press ended, so a listener must drop such state
  // by itself, as Control::OnDisable does.
  if (!target || !target->active()) return;
  Notify<Listener>(*target, "interface event", [&](Listener& listener) { (listener.*callback)(event_); });
}

void Finger::Follow(const Touch& touch) {
  // Asked again in each frame, because input may be captured elsewhere after the press; the touch
  // then ends as canceled, at its last position.
  const bool captured = event_.pressed && !input::Reaches(*event_.pressed);
  if (captured || touch.phase == TouchPhase::Canceled) return Cancel();
  event_.position = touch.position;
  event_.delta = touch.delta;
  event_.over = TouchedNode(touch.position);
  Hover(event_.over.get());
  // One frame can hold the landing, a movement and the lift, so these are separate tests and not
  // alternatives. Press reads event_.over, which must be set by now.
  if (touch.began()) Press();
  if (touch.delta != Vec2(0)) Move();
  if (touch.lifted()) Lift();
}

void Finger::Press() {
  Node* hit = event_.over.get();
  event_.pressed = hit;
  Select(Bubble(hit, &Control::usable));
  dragTarget_ = Bubble(hit, &DragListener::hearsDrags);
  bool grabbed = false;
  if (dragTarget_) {
    ForEach<DragListener>(*dragTarget_, [&](DragListener& drag) { grabbed |= drag.Grab(); });
  }
  // A grab drags without waiting for any distance. The press target stays null, so this touch
  // can't click.
  if (grabbed) return BeginDrag();
  pressTarget_ = Bubble(hit, &PressListener::hearsPresses);
  Send(pressTarget_, &PressListener::OnPointerDown);
}

void Finger::Move() {
  if (dragTarget_ && !event_.dragged) {
    // A node that is both pressed and dragged keeps its press and may still click. After 10 units
    // such a node is dragging, while a button inside a scrolling list stays pressed until 24.
    const bool cancelsClick = pressTarget_ && pressTarget_ != dragTarget_;
    const float moved = glm::distance(event_.position, event_.pressPosition);
    if (moved < (cancelsClick ? kClickSlop : kDragDistance)) return;
    if (Node* above = PassedUp()) {
      EndPress();
      dragTarget_ = above;
    } else if (cancelsClick) {
      EndPress();
    }
    BeginDrag();
  }
  Send(event_.dragged, &DragListener::OnDrag);
}

Node* Finger::PassedUp() const {
  Node* above = Bubble(dragTarget_->parent().get(), &DragListener::hearsDrags);
  if (!above) return nullptr;
  bool passes = false;
  const Vec2 movement = event_.position - event_.pressPosition;
  ForEach<DragListener>(*dragTarget_, [&](DragListener& drag) { passes |= drag.PassesDrag(movement); });
  return passes ? above : nullptr;
}

void Finger::BeginDrag() {
  // Being set also marks the drag as begun, so Move stops measuring the distance and only sends
  // OnDrag.
  event_.dragged = dragTarget_;
  Send(event_.dragged, &DragListener::OnBeginDrag);
}

// Empties the target before telling it, so the second call, from Release after Lift, sends
// nothing.
void Finger::EndPress() { Send(std::exchange(pressTarget_, {}), &PressListener::OnPointerUp); }

void Finger::Lift() {
  Ref<Node> clicked = Bubble(event_.over.get(), &PressListener::hearsPresses);
  // A click needs the lift to find the same listener as the press. This is compared before
  // EndPress empties pressTarget_.
  if (clicked != pressTarget_) clicked = nullptr;
  EndPress();
  Send(clicked, &PressListener::OnPointerClick);
  // The drop goes out before Release sends OnEndDrag and clears event_.dragged, so its receiver
  // can still see what was dragged.
  if (event_.dragged) {
    Send(Bubble(event_.over.get(), &DropListener::hearsDrops), &DropListener::OnDrop);
  }
  Release();
}

void Finger::Cancel() {
  event_.canceled = true;
  Release();
}

void Finger::Release() {
  EndPress();
  Send(event_.dragged, &DragListener::OnEndDrag);
  event_.dragged = dragTarget_ = nullptr;
  Hover(nullptr);
}

void Finger::Hover(Node* over) {
  std::vector<Ref<Node>> now;
  for (; over; over = over->parent().get()) now.emplace_back(over);
  // Stored before anything is sent. Nodes in both chains hear nothing: moving from one child to
  // its sibling sends no exit or enter to their parent.
  const std::vector<Ref<Node>> before = std::exchange(hovered_, now);
  for (const Ref<Node>& node : before) {
    if (std::ranges::count(now, node) == 0) Send(node, &HoverListener::OnPointerExit);
  }
  for (const Ref<Node>& node : now) {
    if (std::ranges::count(before, node) == 0) Send(node, &HoverListener::OnPointerEnter);
  }
}

}  // namespace kk::ui
