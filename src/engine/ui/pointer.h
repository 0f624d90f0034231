#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/node.h"

/// Touches on the interface. Each kind of event goes to the nearest node, at or above the one that
/// was hit, with a component that listens for that kind. Every finger is followed on its own.
///
///   class Tile final : public Component, public ui::PressListener {
///     void OnPointerDown(const ui::PointerEvent& event) override { Lift(event.position); }
///   };
namespace kk::ui {

/// Points are in screen pixels.
struct PointerEvent {
  int finger = 0;
  Vec2 position{0};
  /// The movement in this frame.
  Vec2 delta{0};
  Vec2 pressPosition{0};
  /// What is under the finger now, and what was when it landed.
  Ref<Node> over;
  Ref<Node> pressed;
  /// The node that gets this finger's drag events, once a drag has begun.
  Ref<Node> dragged;
  /// On the up and the end of drag of a touch cut short: no click or drop follows, and nothing was let go
  /// on purpose.
  bool canceled = false;
};

class PressListener {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  /// Wherever the finger lifts; also when another node, such as a scroll view, starts to drag.
  virtual void OnPointerUp(const PointerEvent&) {}
  /// After the up, if the finger lifted over this node and no other node dragged.
  virtual void OnPointerClick(const PointerEvent&) {}
  /// False lets presses bubble on.
  virtual bool hearsPresses() const { return true; }

 protected:
  ~PressListener() = default;
};

class DragListener {
 public:
  virtual void OnBeginDrag(const PointerEvent&) {}
  /// In each frame in which the finger moves.
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual bool hearsDrags() const { return true; }
  /// Asked as a finger lands. True begins the drag at once, and nothing is pressed.
  virtual bool Grab() { return false; }
  /// Asked as the finger starts to drag, `movement` from where it landed, when a listener further up hears
  /// drags too. True hands the drag up to it, and ends the press, as a slider does for a list scrolled
  /// across it.
  virtual bool PassesDrag(Vec2 /*movement*/) const { return false; }

 protected:
  ~DragListener() = default;
};

/// These go to every listener at or above what is under the finger. Lifting is an exit.
class HoverListener {
 public:
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}

 protected:
  ~HoverListener() = default;
};

class DropListener {
 public:
  /// A drag of `event.dragged` ended over this node.
  virtual void OnDrop(const PointerEvent& event) = 0;
  virtual bool hearsDrops() const { return true; }

 protected:
  ~DropListener() = default;
};

/// The same as events, for wiring in a builder. Kinds that nobody subscribes to bubble on.
///
///   bulb.With<ui::PointerEvents>().onDown.Add(game, [&game](auto&) { game.Smash(); });
class PointerEvents final : public Component,
                            public PressListener,
                            public DragListener,
                            public HoverListener,
                            public DropListener {
 public:
  Event<const PointerEvent&> onDown, onUp, onClick;
  Event<const PointerEvent&> onBeginDrag, onDrag, onEndDrag;
  Event<const PointerEvent&> onEnter, onExit, onDrop;

 private:
  void OnPointerDown(const PointerEvent& event) override { onDown(event); }
  void OnPointerUp(const PointerEvent& event) override { onUp(event); }
  void OnPointerClick(const PointerEvent& event) override { onClick(event); }
  void OnBeginDrag(const PointerEvent& event) override { onBeginDrag(event); }
  void OnDrag(const PointerEvent& event) override { onDrag(event); }
  void OnEndDrag(const PointerEvent& event) override { onEndDrag(event); }
  void OnPointerEnter(const PointerEvent& event) override { onEnter(event); }
  void OnPointerExit(const PointerEvent& event) override { onExit(event); }
  void OnDrop(const PointerEvent& event) override { onDrop(event); }
  bool hearsPresses() const override;
  bool hearsDrags() const override;
  bool hearsDrops() const override { return !onDrop.empty(); }
};

/// While one of these is enabled, the whole interface ignores new touches.
class InputBlock final : public Component {
 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// Cuts every touch short in the next frame, as when a dialog comes over what the fingers hold: what they
/// press or drag hears an up and an end of drag with `canceled` set, and they touch nothing more until they
/// lift.
void CancelTouches();

/// The node of the control that the last finger landed on, or null. It is set before the control
/// hears of the press.
Node* Selected();
void Select(Node* node);

}  // namespace kk::ui
