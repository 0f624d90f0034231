/*
 * Brings stack windows in and out through their kit dialog, or by plain activation when they have
 * none. ExtentionMethods looks for a PopupAnimation on the window and lets it do the work.
 */
#include "puzzles/blocks/popup_animation.h"

namespace kk::blocks {

void PopupAnimation::OnAttach() {
  PopupAnimator = node().Get<kit::Dialog>();
  if (!WindowContent) WindowContent = node().Find("Card");
  if (!BlackLayImage) BlackLayImage = node().Find("Dimmer");
  if (WindowContent && !BlackLayImage) UseBackgroundFadeEffect = false;
  // Without a card or a dialog there is nothing to animate, so both animations are turned off.
  if (!WindowContent || !PopupAnimator) AnimateOnLoad = AnimateOnDestroy = false;
}

void PopupAnimation::OnWindowAdded() {
  // Shown in this frame; the card pops in over the dimming from here.
  if (PopupAnimator) PopupAnimator->Open();
  ShowStartAnimation();
}

void PopupAnimation::ShowStartAnimation() {
  // Runs after Open, so that the opening is cut short and the window stands finished at once.
  if (PopupAnimator && !AnimateOnLoad) PopupAnimator->Finish();
  if (BlackLayImage) BlackLayImage->SetActive(UseBackgroundFadeEffect);
}

void PopupAnimation::OnWindowRemove() {
  // A dialog that is already closed is not closed a second time, though the removal below is still
  // scheduled.
  if (PopupAnimator && PopupAnimator->open()) {
    PopupAnimator->Close();
    if (!AnimateOnDestroy) PopupAnimator->Finish();
  } else if (!PopupAnimator) {
    node().SetActive(false);
  }
  if (DestroyOnRemove) After(0.2s, &PopupAnimation::OnRemoveTransitionComplete);
}

void PopupAnimation::OnRemoveTransitionComplete() { node().Destroy(); }

void ExtentionMethods::OnWindowLoad(Node& target) {
  if (auto popup = target.Get<PopupAnimation>()) {
    popup->OnWindowAdded();
  } else {
    target.SetActive(true);
  }
}

bool ExtentionMethods::OnWindowRemove(Node& target) {
  auto popup = target.Get<PopupAnimation>();
  if (popup) popup->OnWindowRemove();
  return bool(popup);
}

}  // namespace kk::blocks
