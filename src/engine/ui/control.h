#pragma once

#include "engine/ui/pointer.h"
#include "engine/ui/widget.h"

namespace kk::ui {

class Image;
class Text;

/// What buttons, toggles, sliders and text fields share. A control squashes a little while it is
/// held and greys while it is disabled; both are only painted, so its scale and colours are yours.
class Control : public Widget, public PressListener {
 public:
  /// Off, the control ignores touches, though they still stop at it.
  bool interactable = true;
  /// How large it looks while held.
  float pressedScale = 0.93f;
  /// Multiplies the colours of the control and its children while `interactable` is off.
  Color disabledTint{0.8f, 0.8f, 0.83f, 0.75f};

  /// Whether it and every `Group` above it are interactable.
  bool usable() const;
  bool held() const { return fingers_ > 0; }
  /// The image on the same node, and the first text under it. They throw if there is none.
  Image& image() const;
  Text& label() const;

  void Style(Painter& painter) override;

 protected:
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnDisable() override;

 private:
  float Squash() const;
  void SetFingers(int fingers);

  int fingers_ = 0;
  float squashAtChange_ = 0;
  double changedAt_ = 0;
};

}  // namespace kk::ui
