#pragma once

#include "engine/ui/button.h"
#include "engine/ui/pointer.h"

namespace kk::shell {

/// On every game's tile, whose node is named after the game's scene. A tap launches the game; a long press
/// adds it to the favourites or takes it out.
class ButtonController final : public Component, public ui::PressListener {
 public:
  /// The game's place in the main list, wherever this tile stands.
  int gameIndex = 0;
  /// Shown while the game is a favourite.
  Ref<Node> heartMark;
  /// The game lives inside the menu scene: a tap raises `connectButtonCallBack` instead of launching.
  bool isConnectedGame = false;
  Event<> connectButtonCallBack;
  /// The current press has become a long one.
  bool isAddedToFavourt = false;
  /// The button of the same node, which calls LoadScene on a click.
  Ref<ui::Button> button;

  void LoadScene();

 private:
  void OnStart() override;
  void OnPointerDown(const ui::PointerEvent& event) override;
  void OnPointerUp(const ui::PointerEvent& event) override;
  void OnDisable() override { Cancel(&ButtonController::IsAdded); }

  void IsAdded();
};

}  // namespace kk::shell
