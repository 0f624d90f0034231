#pragma once

#include <optional>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/input/touch.h"

namespace kk {

/// Marks its node as held, so that the gestures beside it act on it. Either a game selects it, or a
/// `SelectByFinger` does.
///
///   can.With<Selectable>();
///   can.With<DragTranslate>();
///   if (Pick(input::PointerPosition()).Tagged("Player")) can.Get<Selectable>()->Select();
class Selectable final : public Component {
 public:
  Event<> onSelected;
  Event<> onDeselected;
  /// The finger that was moving it has lifted. Raised late in the frame, after its last move.
  Event<> onFingerUp;

  bool selected() const { return selected_; }
  /// With a finger's id it is selected until that finger lifts.
  /// Without one it follows the pointer, touch after touch, until it is deselected. Does
  /// nothing while the component is off, and switching it off deselects.
  void Select(std::optional<int> finger = std::nullopt);
  void Deselect();

  /// The id that it was selected with.
  std::optional<int> finger() const { return finger_; }
  /// The finger that moves it in this frame, or null.
  const Touch* touch() const;

 private:
  void OnLateFrame() override;
  void OnDisable() override { Deselect(); }

  bool selected_ = false;
  std::optional<int> finger_;
};

/// Selects its node while a finger that landed on its collider, or on a child's, stays down. Each
/// finger can hold a different node. Adds the `Selectable` if there is none.
class SelectByFinger final : public Component {
 private:
  void OnAttach() override { node().Ensure<Selectable>(); }
  void OnFrame() override;
  void OnDisable() override;
};

}  // namespace kk
