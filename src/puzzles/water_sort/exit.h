#pragma once

#include <vector>

#include "engine/core.h"

namespace kk::water_sort {

/// The quit question: it hides the open panels while it asks, and brings back only those on "No".
class Exit {
 public:
  std::vector<Ref<Node>> allRemainingPanels;
  Ref<Node> escapePanel;

  void OpenEscapeButton();
  void NoButton();
  void YesButton();
  /// Remembers the open panels and closes them all.
  void CheckActivePanel();
  void CloseAllPanel();
  void OpenPanels();
  const std::vector<Ref<Node>>& activePanels() const { return activePanel_; }

 private:
  std::vector<Ref<Node>> activePanel_;
};

}  // namespace kk::water_sort
