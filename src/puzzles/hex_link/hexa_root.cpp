/*
 * Starts the game once per run and manages its panels from the scene's root. `HexaPuzzleUIManager`
 * runs `InitAll` on creation, takes over touch and frame rate settings, and hands them back when
 * disabled. Each frame it counts down the shared timers and drives the ad layer; a return from the
 * background reads those timers to decide on an interstitial. Panels are looked up by enum through
 * `NodeOf`, then shown or hidden as dialogs or plain nodes.
 */
#include "puzzles/hex_link/hexa_root.h"

#include "engine/core/calendar.h"
#include "engine/core/timing.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/dialog.h"
#include "puzzles/hex_link/ads_bridge.h"
#include "puzzles/hex_link/audio_system.h"
#include "puzzles/hex_link/base_panel.h"
#include "puzzles/hex_link/game_panel.h"
#include "puzzles/hex_link/localization.h"
#include "puzzles/hex_link/panels.h"
#include "puzzles/hex_link/storage.h"
#include "puzzles/hex_link/utils.h"

namespace kk::hex_link {
namespace {

constexpr float kReseedEvery = 5;

}  // namespace

void InitScript::InitAll() {
  // The flag lasts the run, not the scene, so coming back to the game does not load storage and
  // the player's record again.
  if (std::exchange(alreadyInited, true)) return;
  HexaPuzzleUIManager::UpdateRandomState(-1);
  Storage::Init(Storage::FixedText());
  Localization::Init();
  AudioSystem::Init();
  GameUser::Instance().ReadFromLocal();
  BrennicAdsInstance::Instance();
  BrennicNativeInstance::Instance();
}

Routine RootTimers::StartTimer() {
  while (true) {
    co_await Wait(45s);
    onClick = true;
  }
}

void RootTimers::CountDown(float dt) {
  // Stops at 0, which the return from the background tests for.
  firstNgsTime = std::max(firstNgsTime - dt, 0.0f);
  resetRandomTim += dt;
  if (resetRandomTim >= kReseedEvery) {
    // Starts again from 0 and drops the overshoot: 4.9 s plus a frame of 0.2 s reseeds at 5.1 and
    // counts from 0.
    resetRandomTim = 0;
    UpdateRandomState(-1);
  }
}

void RootTimers::ButtonVisible(Node& btn, bool visible) {
  if (const Ref<InheritClickEventTrigger> trigger = btn.Get<InheritClickEventTrigger>())
    trigger->interactable = visible;
  if (const Ref<ui::Button> button = btn.Get<ui::Button>()) button->Interactable(visible);
  // Enabling paints white instead of restoring earlier colours, so any tint set on the button's
  // images or texts is lost.
  const Color paint = visible ? Color(1, 1, 1, 1) : Color(0.5f, 0.5f, 0.5f, 1);
  for (const Ref<ui::Image>& image : btn.GetAllInChildren<ui::Image>(Search::All)) image->SetColor(paint);
  for (const Ref<ui::Text>& text : btn.GetAllInChildren<ui::Text>(Search::All)) text->SetColor(paint);
}

void UIManager::OnFrame() { CountDown(timing::Delta()); }

// Only resets the timers; unlike the scene's root, it shows no ad.
void UIManager::OnPause(bool paused) {
  if (paused) return;
  noAdsThisTime = false;
  firstNgsTime = 0;
}

void RootTimers::UpdateRandomState(std::int64_t seed) {
  if (seed == -1) {
    // The calendar's ticks mixed with the stream itself, so that a test's clock and seed still decide.
    const std::int64_t ticks = calendar::Now().time_since_epoch().count() / 100;
    // The clock adds 0 to 9999: ticks of 1234567 leave 234567, which adds 2345.
    seed = static_cast<std::int64_t>(rng::Shared().Next() >> 1) + (ticks % 1'000'000) / 100;
  }
  rng::Shared() = Rng(static_cast<std::uint64_t>(seed));
}

void HexaPuzzleUIManager::OnCreate() {
  InitScript::InitAll();
  BNinstance = &BrennicNativeInstance::Instance();
  BAinstance = &BrennicAdsInstance::Instance();
  kbl = node().Ensure<KeyBoardListener>();
  selfInstance = this;
  // One finger draws a chain; a second would only confuse it. Other scenes get theirs back on leaving, and
  // their own frame rate.
  input::SetMultiTouch(false);
  // Read before the next line replaces it, so that `OnDisable` can give it back.
  previousFrameRate_ = device::TargetFrameRate();
  device::SetTargetFrameRate(60);
}

void HexaPuzzleUIManager::OnStart() {
  if (gamePanel) gamePanel->UpdateCount();
  // Left to the start, since `_instance` is set only when the tip bar's own `OnCreate` runs.
  if (Base::_instance) Base::_instance->PaintCounts();
  MenuPanel::ChooseTheme();
}

void HexaPuzzleUIManager::OnDisable() {
  input::SetMultiTouch(true);
  device::SetTargetFrameRate(previousFrameRate_);
  // Leaving the scene in mid-play keeps the game; a paused one was already saved when its pause
  // began.
  if (gamePanel) gamePanel->SaveIfPlaying();
}

void HexaPuzzleUIManager::OnFrame() {
  CountDown(timing::Delta());
  if (Base::_instance) Base::_instance->PaintCounts();
  // The ad layer gets the real time step, unlike the countdown above.
  BAinstance->Update(timing::Delta(Clock::Real));
}

void HexaPuzzleUIManager::OnPause(bool paused) {
  if (paused) return;
  // Both conditions are used up by a return, ad or not. Coming back 4 s after the start shows
  // nothing, as 6 s are left, but the next return may show one however soon it comes.
  if (BAinstance->adData.busyAd && firstNgsTime <= 0 && !noAdsThisTime) BAinstance->ShowNGS(false);
  noAdsThisTime = false;
  firstNgsTime = 0;
}

void HexaPuzzleUIManager::Show(Node& panel) {
  if (const Ref<kit::Dialog> dialog = panel.Get<kit::Dialog>()) {
    dialog->Open();
  } else {
    panel.SetActive(true);
  }
}

void HexaPuzzleUIManager::Hide(Node& panel) {
  if (const Ref<kit::Dialog> dialog = panel.Get<kit::Dialog>()) {
    // A dialog that is not open is left alone, so hiding it twice closes it once.
    if (dialog->open()) dialog->Close();
  } else {
    panel.SetActive(false);
  }
}

Node& HexaPuzzleUIManager::NodeOf(Panel panel) const {
  switch (panel) {
    case kMenu: return menuPanel->node();
    case kGame: return gamePanel->node();
    case kPause: return pausePanel->node();
    case kPass: return passPanel->node();
    case kRevive: return revivePanel->node();
    case kSetting: return settingPanel->node();
    case kGift: return rewardPopup->node();
    case kRate: return ratePanel->node();
    // With no default case, a compiler can warn when a new panel is missing here. The count
    // itself, or a value outside the enum, ends in the throw.
    case kPanelCount: break;
  }
  throw std::out_of_range("no such hex panel");
}

bool HexaPuzzleUIManager::IsOpen(Panel panel) const {
  const Node& node = NodeOf(panel);
  const Ref<kit::Dialog> dialog = node.Get<kit::Dialog>();
  // A dialog's own state decides, not whether its node is active.
  return dialog ? dialog->open() : node.activeSelf();
}

Ref<BasePanel> HexaPuzzleUIManager::PanelOf(Panel panel) const { return NodeOf(panel).Get<BasePanel>(); }

bool HexaPuzzleUIManager::CameFrom(Panel panel) const {
  // False until a first switch has set `prePanel`; after that it compares the objects themselves.
  return prePanel && prePanel.get() == PanelOf(panel).get();
}

}  // namespace kk::hex_link
