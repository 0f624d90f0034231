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
  /// The finger that was moving it has lifted. It stays selected unless a `SelectByFinger` holds it.
  Event<> onFingerUp;

  bool selected() const { return selected_; }
  /// Without a finger's id it follows the pointer, touch after touch, until it is deselected. Does
  /// nothing while the component is off, and switching it off deselects.
  void Select(std::optional<int> finger = std::nullopt);
  void Deselect();

  /// The finger that moves it in this frame, or null.
  const Touch* touch() const;

 private:
  void OnFrame() override;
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
  void OnDisable() override { LetGo(); }
  void LetGo();

  std::optional<int> finger_;
};

}  // namespace kk
