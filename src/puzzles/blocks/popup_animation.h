#pragma once

#include "engine/core.h"
#include "kit/dialog.h"

namespace kk::blocks {

/// How a window of the stack comes and goes: its card pops in and out over the dimmed screen (the kit's
/// dialog draws both), and when it has gone it is destroyed, or kept hidden to be shown again.
class PopupAnimation final : public Component {
 public:
  bool AnimateOnLoad = true;
  bool AnimateOnDestroy = true;
  /// Off for the prepared windows, which are shown again the next time.
  bool DestroyOnRemove = true;
  /// Off when the window has no dimming behind it.
  bool UseBackgroundFadeEffect = true;
  Ref<Node> BlackLayImage;
  Ref<Node> WindowContent;
  /// What plays the card's coming and going, and the dimming's fade with it: the window's dialog.
  Ref<kit::Dialog> PopupAnimator;

  void OnWindowAdded();
  void OnWindowRemove();

 private:
  // Made with the window's card and dimming already in it.
  void OnAttach() override;
  void ShowStartAnimation();
  void OnRemoveTransitionComplete();

  Ref<kit::Dialog> dialog_;
};

/// The stack's way of bringing a window in and taking it away.
struct ExtentionMethods {
  static void OnWindowLoad(Node& target);
  /// Whether the window has a `PopupAnimation`, which then takes it away; if not, the caller destroys it.
  static bool OnWindowRemove(Node& target);
};

}  // namespace kk::blocks
