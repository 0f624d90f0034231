#include "puzzles/hex_link/hexa_root.h"

#include "engine/core/timing.h"
#include "engine/input/input.h"
#include "kit/dialog.h"
#include "puzzles/hex_link/ads_bridge.h"
#include "puzzles/hex_link/audio_system.h"
#include "puzzles/hex_link/game_panel.h"
#include "puzzles/hex_link/localization.h"
#include "puzzles/hex_link/panels.h"
#include "puzzles/hex_link/storage.h"

namespace kk::hex_link {
namespace {

bool& alreadyInited = PerRun(false);

}  // namespace

void HexaPuzzleUIManager::InitAll() {
  if (std::exchange(alreadyInited, true)) return;
  Storage::Init(Storage::FixedText());
  Localization::Init();
  AudioSystem::Init();
  GameUser::Instance().ReadFromLocal();
  BrennicAdsInstance::Instance();
}

void HexaPuzzleUIManager::OnCreate() {
  selfInstance = this;
  InitAll();
  // One finger draws a chain; a second would only confuse it. Other scenes get theirs back on leaving.
  input::SetMultiTouch(false);
}

void HexaPuzzleUIManager::OnStart() { MenuPanel::ChooseTheme(); }

void HexaPuzzleUIManager::OnDisable() {
  input::SetMultiTouch(true);
  if (gamePanel) gamePanel->SaveIfPlaying();
}

void HexaPuzzleUIManager::OnFrame() { firstNgsTime = std::max(firstNgsTime - timing::Delta(), 0.0f); }

void HexaPuzzleUIManager::OnPause(bool paused) {
  if (paused) return;
  if (BrennicAdsInstance::Instance().adData.busyAd && firstNgsTime <= 0 && !noAdsThisTime)
    BrennicAdsInstance::Instance().ShowNGS(false);
  noAdsThisTime = false;
  firstNgsTime = 0;
}

void HexaPuzzleUIManager::Open(Panel panel) {
  Node& node = *panels[panel];
  if (const Ref<kit::Dialog> dialog = node.Get<kit::Dialog>()) {
    dialog->Open();
  } else {
    node.SetActive(true);
  }
}

void HexaPuzzleUIManager::Close(Panel panel) {
  Node& node = *panels[panel];
  if (const Ref<kit::Dialog> dialog = node.Get<kit::Dialog>()) {
    if (dialog->open()) dialog->Close();
  } else {
    node.SetActive(false);
  }
}

bool HexaPuzzleUIManager::IsOpen(Panel panel) const {
  const Node& node = *panels[panel];
  const Ref<kit::Dialog> dialog = node.Get<kit::Dialog>();
  return dialog ? dialog->open() : node.activeSelf();
}

void HexaPuzzleUIManager::Switch(Panel from, Panel to) {
  prePanel = from;
  // A frame later, so that the touch that asked for it does not press what takes its place.
  Start([this, from, to]() -> Routine {
    co_await NextFrame();
    Close(from);
    Open(to);
  });
}

}  // namespace kk::hex_link
