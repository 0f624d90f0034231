/*
 * Brings panels in, hands over to what follows them and passes the back key to those shown.
 * NextPanel, NextScene and NextFunction each set isEnd first, which blocks further presses, then
 * act at once or, when the panel has a switchAnim, through a routine. Enabling or disabling the
 * panel clears isEnd again. HexaPuzzleUIManager does the showing and hiding and holds the key
 * listener that panels subscribe to.
 */
#include "puzzles/hex_link/base_panel.h"

#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/ui/box.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "kit/dialog.h"
#include "puzzles/hex_link/audio_system.h"
#include "puzzles/hex_link/hexa_root.h"
#include "puzzles/hex_link/localization.h"
#include "shell/home.h"

namespace kk::hex_link {

void LocaliseLabels(Node& node) {
  for (const Ref<ui::Text>& label : node.GetAllInChildren<ui::Text>(Search::All)) {
    // The label's present text is handed over as the fallback.
    std::string text = Localization::getLocalString(label->node().name(), std::string(label->text()));
    for (size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
    label->SetText(text);
  }
}

void BasePanel::OnCreate() {
  dialog_ = node().Get<kit::Dialog>();
  // The shell's own back key would leave the game under a panel that answers the key itself.
  if (KeepsBackKey()) node().With<shell::BackKeyOwner>();
}

void BasePanel::OnEnable() {
  isEnd = false;
  PlaySwitchAnim(PANEL_IN);
  LocalizationLabel();
  if (const auto& root = HexaPuzzleUIManager::selfInstance; root && root->kbl) {
    // Kept so that OnDisable unsubscribes from this same listener without looking up the root
    // again.
    listener_ = root->kbl;
    listener_->onBackKeyEvent.Add(*this, [this] { OnBackKeyEvent(); });
  }
}

void BasePanel::OnDisable() {
  isEnd = false;
  if (listener_) listener_->onBackKeyEvent.Remove(*this);
  listener_ = nullptr;
}

bool BasePanel::Pressed() {
  if (isEnd) return false;
  AudioSystem::playEffect(Res::SFX_BTN);
  return true;
}

void BasePanel::OnSoundSwitch(bool isOpen) {
  // A blocked panel changes no setting; its switch and faces are only put back to the real state.
  if (isEnd) return ShowSound();
  AudioSystem::SwitchSound(isOpen);
  ShowSound();
  AudioSystem::playEffect(Res::SFX_BTN);
}

void BasePanel::ShowSound() {
  if (sound) sound->On(AudioSystem::isSound);
  ShowFace(soundOn, soundOff, AudioSystem::isSound);
}

void BasePanel::ShowFace(const Ref<Node>& onFace, const Ref<Node>& offFace, bool on) {
  if (onFace) onFace->SetActive(on);
  if (offFace) offFace->SetActive(!on);
}

void BasePanel::PlaySwitchAnim(int value) {
  if (!switchAnim) return;
  switchAnim->SetNumber("AnimState", value);
  if (!dialog_) return;
  // Even states come in and odd ones go out, so new states must keep to this for the dialog to
  // open and close with them.
  const bool entering = value % 2 == 0;
  // Showing the panel pops it in by itself; only an entry asked for later has to start it.
  if (entering && !dialog_->open()) dialog_->Open();
  if (!entering && dialog_->open()) dialog_->Close();
}

// "In" and "Out" hold the card at x 0, as the dialog does the visible popping and fading; their
// durations still matter, because Leaving waits for them. "InSide" moves x from 1080 to 0 and
// "OutSide" from 0 to -1080, and both leave y as it is.
Animator& AddSwitchAnim(kit::Dialog& dialog) {
  constexpr float kSlide = 1080;
  const auto slide = [](float from, float to, Ease ease) {
    return [=](Node& card, float t) {
      ui::Box& box = ui::Box::Of(card);
      box.SetAnchoredPosition({from + (to - from) * Eased(ease, t), box.anchoredPosition().y});
    };
  };
  Animator& animator = dialog.body().node().With<Animator>();
  animator.clock = Clock::Real;
  return animator.State({.name = "Rest"})
      .State({.name = "In", .duration = 0.28s, .pose = slide(0, 0, Ease::Linear)})
      .State({.name = "Out", .duration = 0.25s, .pose = slide(0, 0, Ease::Linear)})
      .State({.name = "InSide", .duration = 0.3s, .pose = slide(kSlide, 0, Ease::OutCubic)})
      .State({.name = "OutSide", .duration = 0.25s, .pose = slide(0, -kSlide, Ease::InCubic)})
      .OnNumber("AnimState", 0, "In")
      .OnNumber("AnimState", 1, "Out")
      .OnNumber("AnimState", 2, "InSide")
      .OnNumber("AnimState", 3, "OutSide");
}

void BasePanel::NextPanel(Node& next) {
  if (isEnd) return;
  nextGO = next;
  isEnd = true;
  if (const auto& root = HexaPuzzleUIManager::selfInstance) root->prePanel = this;
  if (switchAnim) {
    Stop(&BasePanel::Switching);
    // The routine gets its own reference and checks it after the frame's wait, as the node may be
    // gone by then.
    Start(&BasePanel::Switching, nextGO);
  } else {
    HexaPuzzleUIManager::Hide(node());
    HexaPuzzleUIManager::Show(next);
  }
}

Routine BasePanel::Switching(Ref<Node> next) {
  // A frame later, so that the touch that asked for it does not press what takes its place.
  co_await NextFrame();
  HexaPuzzleUIManager::Hide(node());
  if (!next) co_return;
  HexaPuzzleUIManager::Show(*next);
  if (const auto& root = HexaPuzzleUIManager::selfInstance)
    root->curMainPanel = next->GetInChildren<BasePanel>();
}

void BasePanel::NextScene(std::string name) {
  if (isEnd) return;
  nextScene = std::move(name);
  isEnd = true;
  if (!switchAnim) return LoadingPanel::NextScene(nextScene);
  Stop(&BasePanel::Leaving);
  Start(&BasePanel::Leaving, nextScene);
}

// The new scene loads only after the exit has played: with state 1 that is 0.16 s, a frame and
// 0.25 s. The frame between lets the animator enter the exit state before its duration is read.
Routine BasePanel::Leaving(std::string name) {
  co_await Wait(0.16s, Clock::Real);
  PlaySwitchAnim(PANEL_OUT);
  co_await NextFrame();
  co_await Wait(switchAnim ? switchAnim->stateDuration() : 0s, Clock::Real);
  LoadingPanel::NextScene(name);
}

// isEnd stays set after `fn` has run, so a panel that remains shown ignores its buttons until it
// is enabled again.
void BasePanel::NextFunction(std::function<void()> fn) {
  if (isEnd) return;
  nextFunction = std::move(fn);
  isEnd = true;
  if (!switchAnim) {
    // Emptied before the call, so the function cannot run twice and one stored during the call is
    // not wiped.
    if (auto call = std::exchange(nextFunction, nullptr)) call();
    return;
  }
  Stop(&BasePanel::Calling);
  Start(&BasePanel::Calling);
}

Routine BasePanel::Calling() {
  co_await NextFrame();
  if (auto call = std::exchange(nextFunction, nullptr)) call();
}

void KeyBoardListener::OnFrame() {
  if (input::KeyDown(Key::Back) && !onBackKeyEvent.empty()) onBackKeyEvent();
}

// Grows from half size past full size to 1.1 and settles at 1, in 0.4 s altogether.
void PopupController::OnEnable() {
  if (!popupChild) return;
  popupChild->SetLocalScale(0.5f);
  Sequence(*this).Then(tween::Scale(popupChild, 1.1f, 0.2s)).Then(tween::Scale(popupChild, 1, 0.2s));
}

// Back to half size, so that the next showing does not flash at the old scale before it grows.
void PopupController::OnDisable() {
  if (popupChild) popupChild->SetLocalScale(0.5f);
}

void PopupController::ClosePopup() {
  if (!popupChild) return;
  Sequence(*this)
      .Then(tween::Scale(popupChild, 1.1f, 0.2s))
      .Then(tween::Scale(popupChild, 0.5f, 0.2s))
      .OnComplete(*this, [this] { HexaPuzzleUIManager::Hide(node()); });
}

Routine LoadingPanel::LoadScene(std::string name) {
  async_operation = scenes::LoadInBackground(name);
  if (!async_operation) co_return;
  // Holds the loaded scene back until the loop below has seen it ready.
  async_operation->allowActivation = false;
  co_await EndOfFrame();
  co_await EndOfFrame();
  // The reference is tested again after each wait, as it may have been cleared in the meantime.
  while (async_operation && async_operation->progress() < scenes::BackgroundLoad::kReady) {
    UpdateProgress(async_operation->progress());
    co_await NextFrame();
  }
  if (async_operation) async_operation->allowActivation = true;
}

// The name goes into LoadingPanel's own static nextScene, not the member of the same name in
// BasePanel; OnStart reads it there when the loading panel starts.
void LoadingPanel::NextScene(std::string name) {
  nextScene = std::move(name);
  scenes::Load(nextScene);
}

}  // namespace kk::hex_link
