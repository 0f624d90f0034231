/*
 * Puts a randomly drawn surface on the material, given both a list and a material.
 */
#include "toys/presses/texture_picker.h"

#include "engine/core/random.h"

namespace kk::presses {

void TexturesSelection::Click() {
  if (texture.empty() || !New) return;
  X = rng::Range(0, static_cast<int>(texture.size()));
  New.SetMainTexture(texture[X]);
}

}  // namespace kk::presses
