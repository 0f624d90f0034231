#pragma once

#include <string>

#include "engine/ui/ui.h"
#include "kit/dialog.h"
#include "kit/widgets.h"

namespace kk::puzzle_pack {

/// The frame of one of the pack's pages: a backdrop that follows the skin, and a bar with Back, the title
/// and the video badge (hidden until a video is on offer).
struct PackPage {
  ui::Box& page;
  ui::SafeArea& safe;
  ui::Button& back;
  Ref<Node> video;
  Ref<ui::Text> videoTimer;
};

/// Hidden, over the whole of `parent`; the bar is as high as the app's top bar.
PackPage AddPackPage(ui::NodeArg parent, std::string name, std::string titleId);

/// How far to lower a page's content that spans `top` to `bottom` below the top of the safe area (as laid out
/// for the shortest screen), so that it sits in the middle of the room under the bar on any screen.
float PageDrop(float top, float bottom);

/// The player's gems, kept up to date with every gain and spend.
class GemCount final : public Component {
 public:
  Ref<kit::Chip> chip;
  void Show();

 private:
  void OnStart() override;
  void OnEnable() override { Show(); }
};

/// Where the pack's dialogs are built: the dialog manager's layer. Null without a manager.
Node* DialogLayer();
/// Opens a dialog made under `DialogLayer()` through the manager.
void ShowPackDialog(Component& dialogPart, bool isIgnoreBack = false);
/// Closes the manager's top dialog, if any.
void ClosePackDialog();

}  // namespace kk::puzzle_pack
