#include "puzzles/blocks/input_manager.h"

#include "engine/input/input.h"

namespace kk::blocks {

void InputManager::OnCreate() {
  Singleton::OnCreate();
  if (!eventSystem) {
    eventSystem = node().With<ui::InputBlock>();
  }
  // The gate is open whenever the scene starts, however the last one was left.
  EnableTouch();
}

void InputManager::OnFrame() {
  if (input::KeyDown(Key::Back)) OnBackButtonPressedEvent();
}

bool InputManager::canInput(float delay, bool disableOnAvailable) {
  const bool available = isTouchAvailable;
  if (available && disableOnAvailable) DisableTouchForDelay(delay);
  return available;
}

void InputManager::DisableTouch() {
  isTouchAvailable = false;
  if (eventSystem) eventSystem->SetEnabled(true);
}

void InputManager::DisableTouchForDelay(float delay) {
  DisableTouch();
  Stop(&InputManager::EnbaleTouchAfterDelay);
  Start(&InputManager::EnbaleTouchAfterDelay, delay);
}

void InputManager::EnableTouch() {
  isTouchAvailable = true;
  if (eventSystem) eventSystem->SetEnabled(false);
}

Routine InputManager::EnbaleTouchAfterDelay(float delay) {
  // Real time, so that a pause of the game for an ad cannot keep the gate shut.
  co_await Wait(Seconds(delay), Clock::Real);
  EnableTouch();
}

}  // namespace kk::blocks
