#pragma once

#include <map>
#include <string>

#include "engine/ui/ui.h"

namespace kk::puzzle_pack {

/// The bar under the pack's own page and its level map: one button per page of the pack beyond the level map.
/// A button raises the hub's page button, and the bar shows that page over the others; any other page name,
/// "main" among them, hides them all.
class BottomBar final : public Component {
 public:
  /// By the name that their buttons raise.
  std::map<std::string, Ref<Node>> pages;
  /// Red dots on the buttons of the pages with gems waiting.
  Ref<Node> m_achievDot, m_loginDot;
  /// The app's bar of Home and the sound switch, hidden while a page or the level map covers the screen.
  Ref<Node> topBar;
  /// The bar itself, shown with the pack's page or the level map.
  Ref<Node> bar, mainPage, levelMap;

  void OnClickPage(const std::string& name);
  void OnPageButton(const std::string& name, int value);
  void RefreshDots();
  /// The page shown, or empty.
  std::string Shown() const;

 private:
  void OnStart() override;
  void OnEnable() override { RefreshDots(); }
  void OnLateFrame() override;
};

class G3BoardManager;

/// The pack on a start of its own: the board holds the stored level from the start, as when the menu opens
/// the pack, and the pack takes one finger while it is up.
class StandAlonePack final : public Component {
 public:
  Ref<G3BoardManager> board;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kk::puzzle_pack
