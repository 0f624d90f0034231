/*
 * Puts a screen on the window stack as it is created and sets the target frame rate to 60. The
 * earlier rate is kept in one value shared by the screens until RestoreFrameRate puts it back.
 */
#include "puzzles/blocks/ui_screen.h"

#include "engine/device/device.h"
#include "puzzles/blocks/audio.h"
#include "puzzles/blocks/blocks_game.h"
#include "puzzles/blocks/input_manager.h"
#include "puzzles/blocks/stack_manager.h"

namespace kk::blocks {

void UIScreen::OnCreate() {
  // A negative value means that nothing is saved; without the check a second screen would save the
  // first one's 60.
  if (previousFrameRate < 0) previousFrameRate = device::TargetFrameRate();
  device::SetTargetFrameRate(60);
  init();
}

void UIScreen::init() { StackManager::Instance().PushWindow(node()); }

void UIScreen::RestoreFrameRate() {
  if (previousFrameRate < 0) return;
  device::SetTargetFrameRate(previousFrameRate);
  previousFrameRate = -1;
}

void MainScreen::init() {
  UIScreen::init();
  GameController::gameMode = GameMode::CLASSIC;
}

void MainScreen::OnStart() {
  if (btnPlay) btnPlay->onClick();
}

void MainScreen::OnPlayButtonPressed() {
  if (!canInput()) return;
  BlockPuzzleAudioManager::Instance().PlayButtonClickSound();
  StackManager::Instance().LoadGamePlayFromModeSelection();
}

}  // namespace kk::blocks
