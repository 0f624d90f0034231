#pragma once

#include <vector>

#include "engine/core.h"

namespace kk::instruments {

/// The choice among the scene's wind chimes. The player picks one on a panel, then tilts the phone to
/// ring it; Back returns to the panel.
class ChimeManager final : public Component {
 public:
  /// One hanging chime per choice.
  std::vector<Ref<Node>> chimes;
  /// The picker panel.
  Ref<Node> pane;
  /// A picture shown for a few seconds after a pick.
  Ref<Node> Mobile;
  Ref<Node> BackButton;

  void SelectWindChime(int chime);
  void BackButtonFunc();
};

}  // namespace kk::instruments
