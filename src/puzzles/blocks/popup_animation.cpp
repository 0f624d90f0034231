#include "puzzles/blocks/popup_animation.h"

namespace kk::blocks {

void PopupAnimation::OnAttach() {
  dialog_ = node().Get<kit::Dialog>();
  if (!WindowContent) WindowContent = node().Find("Card");
  if (!BlackLayImage) BlackLayImage = node().Find("Dimmer");
  if (WindowContent && !BlackLayImage) UseBackgroundFadeEffect = false;
  if (!WindowContent || !dialog_) AnimateOnLoad = AnimateOnDestroy = false;
}

void PopupAnimation::OnWindowAdded() {
  // Shown in this frame; the card pops in over the dimming from here.
  if (dialog_) dialog_->Open();
  ShowStartAnimation();
}

void PopupAnimation::ShowStartAnimation() {
  if (dialog_ && !AnimateOnLoad) dialog_->Finish();
  if (BlackLayImage) BlackLayImage->SetActive(UseBackgroundFadeEffect);
}

void PopupAnimation::OnWindowRemove() {
  if (dialog_ && dialog_->open()) {
    dialog_->Close();
    if (!AnimateOnDestroy) dialog_->Finish();
  } else if (!dialog_) {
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
