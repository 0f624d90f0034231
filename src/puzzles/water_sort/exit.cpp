/*
 * Asks whether to quit, with the other panels out of the way. Opening the question records the
 * active panels and then hides them, and "No" plays that back from the record.
 */
#include "puzzles/water_sort/exit.h"

#include "engine/device/device.h"
#include "puzzles/water_sort/sound.h"

namespace kk::water_sort {

void Exit::OpenEscapeButton() {
  Sounds::Play(Sound::ButtonClick);
  // Remembered for this question only: a later "No" brings back what was open then.
  activePanel.clear();
  // Runs before the question is shown, so closing the listed panels cannot hide it.
  CheckActivePanel();
  if (escapePanel) escapePanel->SetActive(true);
}

void Exit::CheckActivePanel() {
  // Recording comes before closing, because afterwards no panel would count as active.
  for (const Ref<Node>& panel : allRemainingPanels) {
    if (panel && panel->active()) activePanel.push_back(panel);
  }
  CloseAllPanel();
}

void Exit::CloseAllPanel() {
  for (const Ref<Node>& panel : allRemainingPanels) {
    if (panel) panel->SetActive(false);
  }
}

void Exit::OpenPanels() {
  for (const Ref<Node>& panel : activePanel) {
    if (panel) panel->SetActive(true);
  }
}

void Exit::YesButton() {
  Sounds::Play(Sound::ButtonClick);
  device::Quit();
}

void Exit::NoButton() {
  Sounds::Play(Sound::ButtonClick);
  if (escapePanel) escapePanel->SetActive(false);
  OpenPanels();
  activePanel.clear();
}

}  // namespace kk::water_sort
