/*
 * Swaps the picker panel for the chosen chime, shows the tilt picture for four seconds, and
 * returns to the choice by reloading the scene.
 */
#include "toys/instruments/chimes.h"

#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"

namespace kk::instruments {

void ChimeManager::SelectWindChime(int chime) {
  if (chime >= 0 && chime < std::ssize(chimes) && chimes[chime]) chimes[chime]->SetActive(true);
  pane->SetActive(false);
  Mobile->SetActive(true);
  const auto picture = Mobile->Get<SpriteRenderer>();
  if (picture) picture->SetColor(Color(1, 1, 1, 1));
  constexpr Seconds kShown = 4s;
  // Only the alpha changes, so Mobile itself stays active.
  After(kShown, [picture] {
    if (picture) picture->SetColor(Color(1, 1, 1, 0));
  });
  BackButton->SetActive(true);
}

void ChimeManager::BackButtonFunc() { scenes::Reload(); }

}  // namespace kk::instruments
