#include "puzzles/water_sort/exit.h"

#include "puzzles/water_sort/sound.h"

namespace kk::water_sort {

void Exit::OpenEscapeButton() {
  Sounds::Play(Sound::ButtonClick);
  activePanel_.clear();
  for (const Ref<Node>& panel : allRemainingPanels) {
    if (panel && panel->active()) activePanel_.push_back(panel);
  }
  for (const Ref<Node>& panel : allRemainingPanels) {
    if (panel) panel->SetActive(false);
  }
  if (escapePanel) escapePanel->SetActive(true);
}

void Exit::NoButton() {
  Sounds::Play(Sound::ButtonClick);
  if (escapePanel) escapePanel->SetActive(false);
  for (const Ref<Node>& panel : activePanel_) {
    if (panel) panel->SetActive(true);
  }
  // Remembered for this question only: a later "No" brings back what was open then.
  activePanel_.clear();
}

}  // namespace kk::water_sort
