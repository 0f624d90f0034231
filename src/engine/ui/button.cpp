/*
 * Turns clicks on usable controls into events, and keeps a toggle's two faces in step with its
 * state. A click on a toggle goes through `SetOn`, which raises `onChanged`, while `On` changes
 * the state silently.
 */
#include "engine/ui/button.h"

#include "engine/ui/image.h"

namespace kk::ui {

Button& Button::Interactable(bool on) {
  interactable = on;
  return *this;
}

Button& Button::Tint(Color color) {
  image().SetColor(color);
  return *this;
}

void Button::OnPointerClick(const PointerEvent&) {
  if (usable()) onClick();
}

void Toggle::SetOn(bool on) {
  if (on == on_) return;
  // Comes before the event, so listeners already find the new state and faces.
  On(on);
  onChanged(on);
}

Toggle& Toggle::On(bool on) {
  on_ = on;
  if (onFace_) onFace_->SetActive(on);
  if (offFace_) offFace_->SetActive(!on);
  return *this;
}

Toggle& Toggle::OnFace(NodeArg face) {
  onFace_ = *face;
  // Applies the present state, so a new face is shown or hidden at once.
  return On(on_);
}

Toggle& Toggle::OffFace(NodeArg face) {
  offFace_ = *face;
  return On(on_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (usable()) SetOn(!on_);
}

Button& AddButton(NodeArg parent, std::string name, Sprite sprite) {
  return AddImage(parent, std::move(name), std::move(sprite)).With<Button>();
}

Button& AddButton(NodeArg parent, std::string name) { return AddBox(parent, std::move(name)).With<Button>(); }

Toggle& AddToggle(NodeArg parent, std::string name, Sprite background, Sprite mark) {
  Toggle& toggle = AddImage(parent, std::move(name), std::move(background)).With<Toggle>();
  return toggle.OnFace(AddImage(toggle, "Mark", std::move(mark)));
}

}  // namespace kk::ui
