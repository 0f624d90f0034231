#pragma once

#include <vector>

#include "engine/input/touch.h"
#include "engine/ui/pointer.h"

namespace kk::ui {

/// Turns one touch, from landing to lifting, into interface events.
class Finger {
 public:
  explicit Finger(const Touch& touch);

  int id() const { return event_.finger; }
  /// Call in each frame of the touch, the first and the last included.
  void Follow(const Touch& touch);
  /// Ends the touch without a click or a drop; its last events say it was canceled.
  void Cancel();

 private:
  /// The end of every touch: the press and the drag let go, and nothing hovered.
  void Release();
  void Press();
  void Move();
  void Lift();
  void BeginDrag();
  /// The listener further up that the drag target hands a starting drag to, if it does.
  Node* PassedUp() const;
  void EndPress();
  void Hover(Node* over);
  template <class Listener>
  void Send(const Ref<Node>& target, void (Listener::*callback)(const PointerEvent&));

  PointerEvent event_;
  Ref<Node> pressTarget_;
  Ref<Node> dragTarget_;
  std::vector<Ref<Node>> hovered_;
};

}  // namespace kk::ui
