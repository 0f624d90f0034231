#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/control.h"

namespace kk::ui {

///   auto& play = ui::AddButton(menu, "Play", "kit/pill").Size(480, 160).OnClick(game, &Game::Play);
///   ui::AddText(play, "Label", "Play").Stretch(24);
class Button final : public WidgetOf<Button, Control> {
 public:
  Event<> onClick;

  /// Subscribes a method of `owner`, or any callable, for as long as `owner` lives.
  template <class Owner, class Call>
  Button& OnClick(Owner& owner, Call call) {
    onClick.Add(owner, std::move(call));
    return *this;
  }
  Button& Interactable(bool on = true);
  /// Tints the button's image.
  Button& Tint(Color color);

 private:
  void OnPointerClick(const PointerEvent& event) override;
};

/// A switch that flips at each click.
class Toggle final : public WidgetOf<Toggle, Control> {
 public:
  /// Raised by every change, also from code.
  Event<bool> onChanged;

  bool isOn() const { return on_; }
  void SetOn(bool on);

  /// Sets the state without raising `onChanged`.
  Toggle& On(bool on = true);
  /// The node that is shown while the toggle is on, such as a check mark, and the one for off.
  Toggle& OnFace(NodeArg face);
  Toggle& OffFace(NodeArg face);
  template <class Owner, class Call>
  Toggle& OnChanged(Owner& owner, Call call) {
    onChanged.Add(owner, std::move(call));
    return *this;
  }

 private:
  void OnPointerClick(const PointerEvent& event) override;

  bool on_ = false;
  Ref<Node> onFace_, offFace_;
};

/// A button with an image, as large as its picture.
Button& AddButton(NodeArg parent, std::string name, Sprite sprite);
/// A button that shows nothing but its children.
Button& AddButton(NodeArg parent, std::string name);
/// A toggle that shows `mark` over `background` while it is on. It starts off.
Toggle& AddToggle(NodeArg parent, std::string name, Sprite background, Sprite mark);

}  // namespace kk::ui
