/*
 * Spawns dialogs from templates and keeps the shown ones in a list whose last entry is in front.
 * DialogController subscribes to a dialog's events before showing it; Dialog::Close then raises
 * onDialogClosed, which pops the list and shows the entry beneath. The controller's own two events
 * tell DialogOverlay when to dim the screen and when to clear it.
 */
#include "arcade/knife/dialogs.h"

#include "arcade/knife/framework.h"
#include "arcade/knife/game_state.h"
#include "arcade/knife/players.h"
#include "engine/input/capture.h"
#include "engine/input/input.h"
#include "shell/home.h"

namespace kk::knife {

void Dialog::OnAttach() {
  capture_ = node().With<InputCapture>();
  capture_->SetEnabled(false);
}

void Dialog::OnStart() { onDialogCompleteClosed.Add(*this, &Dialog::OnDialogCompleteClosed); }

void Dialog::PlayButton() {
  if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
}

bool Dialog::Idle() const { return !anim || !anim->node().activeSelf() || anim->open(); }

void Dialog::Show() {
  node().SetActive(true);
  capture_->SetEnabled(true);
  if (!anim || !Idle()) return;
  isShowing = true;
  anim->Open();
  if (enableAd) Timer::Schedule(*this, 0.3s, [] { CUtils::ShowInterstitialAd(); });
  onDialogOpened(*this);
}

void Dialog::Close() {
  // A closing dialog lives on while its card goes, so this guard keeps a second press from raising
  // onDialogClosed twice.
  if (!isShowing) return;
  isShowing = false;
  capture_->SetEnabled(false);
  // A card still popping in is not Idle, so the dialog is then destroyed without the closing
  // animation.
  if (anim && Idle() && hidingAnimation > 0s) {
    anim->Close();
    Timer::Schedule(*this, hidingAnimation, [this] { node().Destroy(); });
  } else {
    node().Destroy();
  }
  // Raised at once, not after hidingAnimation, so the dialog beneath can return while this card is
  // still going.
  onDialogClosed(*this);
}

void Dialog::Hide() {
  node().SetActive(false);
  capture_->SetEnabled(false);
  isShowing = false;
}

void Dialog::OnFrame() {
  // The capture keeps the key from the shell, which would otherwise leave the scene as well.
  if (!enableEscape || !input::RawKeyDown(Key::Back) || !input::Reaches(node())) return;
  shell::BackKeyOwner::Answered();
  Close();
}

// The answer runs while this dialog is still current: a dialog it opens with
// DONT_SHOW_IF_OTHERS_SHOWING is destroyed at once.
void YesNoDialog::Answer(const std::function<void()>& answer) {
  if (answer) answer();
  PlayButton();
  Close();
}

Dialog& DialogController::GetDialog(DialogType type) {
  // The type is the index, so baseDialogs must follow the order of DialogType (Pause is 1); a list
  // too short throws.
  Node& spawned = Spawn(baseDialogs.at(static_cast<std::size_t>(type)), node());
  Dialog& dialog = *spawned.Get<Dialog>();
  dialog.dialogType = type;
  return dialog;
}

void DialogController::ShowDialog(DialogType type, DialogShow option) { ShowDialog(GetDialog(type), option); }

void DialogController::ShowDialog(Dialog& dialog, DialogShow option) {
  if (current) {
    switch (option) {
      case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING: dialog.node().DestroyNow(); return;
      case DialogShow::REPLACE_CURRENT: current->Close(); break;
      case DialogShow::STACK: current->Hide(); break;
      case DialogShow::SHOW_PREVIOUS:
      case DialogShow::OVER_CURRENT: break;
    }
  }
  current = dialog;
  // A dialog coming back is already subscribed and listed; adding it again would list it twice.
  if (option != DialogShow::SHOW_PREVIOUS) {
    dialog.onDialogOpened.Add(*this, &DialogController::OnOneDialogOpened);
    dialog.onDialogClosed.Add(*this, &DialogController::OnOneDialogClosed);
    dialogs.emplace_back(dialog);
  }
  dialog.Show();
  onDialogsOpened();
}

void DialogController::ShowYesNoDialog(std::string titleText, std::string content,
                                       std::function<void()> onYesListener,
                                       std::function<void()> onNoListener, DialogShow option) {
  auto& dialog = dynamic_cast<YesNoDialog&>(GetDialog(DialogType::YesNo));
  if (dialog.title) dialog.title->SetText(std::move(titleText));
  if (dialog.message) dialog.message->SetText(std::move(content));
  dialog.onYesClick = std::move(onYesListener);
  dialog.onNoClick = std::move(onNoListener);
  ShowDialog(dialog, option);
}

void DialogController::CloseCurrentDialog() {
  if (current) current->Close();
}

void DialogController::CloseDialog(DialogType type) {
  if (IsDialogShowing(type)) current->Close();
}

void DialogController::OnOneDialogClosed(Dialog& dialog) {
  if (current.get() != &dialog) return;
  // Cleared first, so that ShowDialog below finds nothing in front. With Shop and YesNo listed,
  // closing YesNo leaves Shop last, and Shop is shown again.
  current = {};
  if (!dialogs.empty()) dialogs.pop_back();
  if (dialogs.empty()) {
    onDialogsClosed();
  } else if (dialogs.back()) {
    ShowDialog(*dialogs.back(), DialogShow::SHOW_PREVIOUS);
  }
}

void DialogOverlay::OnCreate() { overlay->node().SetActive(false); }

void DialogOverlay::OnStart() {
  DialogController& controller = *DialogController::instance;
  controller.onDialogsOpened.Add(*this, [this] { overlay->node().SetActive(true); });
  controller.onDialogsClosed.Add(*this, [this] { overlay->node().SetActive(false); });
}

void DialogOverlay::OnEnable() {
  scenes::Loaded().Add(*this, [this] { overlay->node().SetActive(false); });
}

void DialogOverlay::OnDisable() { scenes::Loaded().Remove(*this); }

}  // namespace kk::knife
