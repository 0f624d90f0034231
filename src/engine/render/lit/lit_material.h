#pragma once

#include "engine/render/material.h"

namespace kk {

/// A pattern worked out for every pixel. Grain and wood run through the whole solid, so they need no
/// uvs and show on cut faces too.
enum class Pattern {
  None,
  Grain,  ///< Fine speckle and bumps: sand, soap, stone.
  Wood,   ///< Year rings around the mesh's x axis.
  /// Two stripes of `patternColor`, along u = 1/2 and v = 1/2: a toy ball's bands, after `ProjectUvs`.
  /// They keep to the skin when its vertices move, and their edges stay sharp at any size.
  Bands,
};

/// What a lit surface is made of. The defaults are white plastic; the kit has presets.
struct Finish {
  /// An alpha below 1 makes the material clear, like glass: its reflections stay at full strength.
  Color color = kWhite;
  /// Multiplies the colour, as do the vertex colours and the renderer's tint. Whether there is one, and
  /// whether `metallic` is above nought, picks the shader: give them here, not to the material later.
  Texture texture = {};
  /// From a mirror at 0 to chalk at 1.
  float roughness = 0.22f;
  /// The strength of reflections; 1 is plastic.
  float gloss = 1;
  float metallic = 0;
  /// How far light sinks in and glows out again: 0 for paint, 1 for jelly.
  float translucency = 0.1f;
  /// Light of its own. Change it later as the material's colour "_EmissionColor".
  Color emission = kBlack;
  Pattern pattern = Pattern::None;
  /// The size of a grain or a ring, in the mesh's units; the width of a band, in uvs.
  float patternSize = 0.05f;
  float patternStrength = 1;
  Color patternColor = kWhite;
  /// Shows the back of open surfaces too.
  bool twoSided = false;
};

/// A new material, shaded by the scene's `LightRig`.
Material LitMaterial(const Finish& finish);

}  // namespace kk
