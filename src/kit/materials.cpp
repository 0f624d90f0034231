/*
 * Makes lit materials that differ only in the values they give LitMaterial; a field left out keeps
 * its default.
 */
#include "kit/materials.h"

namespace kk::kit {

// Sets nothing but the colour, so a change to the defaults shows here in full.
Material Plastic(Color color) { return LitMaterial({.color = color}); }

Material Rubber(Color color) {
  return LitMaterial({.color = color, .roughness = 0.5f, .gloss = 0.9f, .translucency = 0.3f});
}

Material Metal(Color color) {
  return LitMaterial({.color = color, .roughness = 0.24f, .metallic = 1, .translucency = 0});
}

Material Glass(Color tint) {
  // The tint's alpha scales the glass's own: 1 gives 0.12 and 0.5 gives 0.06. It is two-sided so
  // that the far wall shows through the near one.
  return LitMaterial(
      {.color = tint.WithAlpha(0.12f * tint.a), .roughness = 0.12f, .gloss = 2, .twoSided = true});
}

Material Wood(Color color) {
  return LitMaterial({.color = color,
                      .roughness = 0.45f,
                      .gloss = 0.7f,
                      .translucency = 0,
                      .pattern = Pattern::Wood,
                      .patternSize = 0.2f});
}

Material Jelly(Color color) {
  return LitMaterial({.color = color, .roughness = 0.08f, .gloss = 1.5f, .translucency = 1});
}

Material Soap(Color color) {
  return LitMaterial({.color = color,
                      .roughness = 0.55f,
                      .gloss = 0.7f,
                      .translucency = 0.45f,
                      .pattern = Pattern::Grain,
                      .patternSize = 0.025f,
                      .patternStrength = 0.14f});
}

Material Sand(Color color) {
  // Shares the grain pattern of Soap, a little larger at 0.03 against 0.025, but leaves its
  // strength at the default.
  return LitMaterial({.color = color,
                      .roughness = 0.9f,
                      .gloss = 0.3f,
                      .translucency = 0.1f,
                      .pattern = Pattern::Grain,
                      .patternSize = 0.03f});
}

}  // namespace kk::kit
