#pragma once

#include <vector>

#include "engine/core.h"

namespace kk::water_sort {

/// The quit question: it hides the open panels while it asks, and brings back only those on "No".
class Exit {
 public:
  std::vector<Ref<Node>> allRemainingPanels;
  Ref<Node> escapePanel;
  /// The panels that were open when the question came, for this question only.
  std::vector<Ref<Node>> activePanel;

  void OpenEscapeButton();
  void NoButton();
  void YesButton();
  /// Remembers the open panels and closes them all.
  void CheckActivePanel();
  void CloseAllPanel();
  void OpenPanels();
};

}  // namespace kk::water_sort
