#pragma once

#include <utility>

#include "engine/ui/box.h"
#include "engine/ui/painter.h"

namespace kk::ui {

/// The base of everything that lives on a `Box`. Derive from `WidgetOf` to make one of your own.
class Widget : public Component {
 public:
  Box& box() const {
    if (!box_) box_ = node().Ensure<Box>();
    return *box_;
  }

  Vec2 anchoredPosition() const { return box().anchoredPosition(); }
  void SetAnchoredPosition(Vec2 position) { box().SetAnchoredPosition(position); }
  Vec2 size() const { return box().size(); }
  void SetSize(Vec2 size) { box().SetSize(size); }

  // A drawn frame calls these three in turn on all of a node's widgets, then goes on to its
  // children. They must change nothing that the game can tell.

  /// Changes how this node and its children are painted.
  virtual void Style(Painter&) {}
  virtual void Paint(Painter&) {}
  /// Changes how the children alone are painted.
  virtual void Cover(Painter&) {}

  /// Whether touches stop at the box, unless the box itself says.
  virtual bool solid() const { return false; }
  /// Whether a touch at this screen point may reach this node and its children.
  virtual bool Admits(Vec2) const { return true; }
  /// Whether a child is left out of painting and touching, with all below it. Asked only of a widget that
  /// says `hidesChildren()`, so that the others pay nothing.
  virtual bool Hides(const Node& /*child*/) const { return false; }
  /// The children, as indices from `first` up to `last`, outside which `Hides` would leave out every one:
  /// all of them, unless the widget knows where they lie. Asked of the same widgets, before `Hides`.
  virtual std::pair<int, int> childrenInView() const { return {0, node().childCount()}; }
  bool hidesChildren() const { return hidesChildren_; }
  virtual void OnResized() {}

  void OnAttach() override { box(); }

 protected:
  bool hidesChildren_ = false;

 private:
  mutable Ref<Box> box_;
};

/// A widget whose placement calls return `Self`.
template <class Self, class Base = Widget>
class WidgetOf : public Base, public Placement<Self> {};

/// Calls `visit` with each of the node's enabled components that is a `T`.
template <class T, class Visit>
void ForEach(const Node& node, Visit visit) {
  for (size_t i = 0; i < node.components().size(); ++i) {
    Component& component = *node.components()[i];
    if (T* match = dynamic_cast<T*>(&component); match && component.enabled() && component.alive())
      visit(*match);
  }
}

}  // namespace kk::ui
