#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "recipe.h"

namespace kk::baker {

/// One sounding of a layer.
struct Hit {
  double start = 0;
  double gain = 0;              ///< Decibels, on top of the layer's.
  double tuning = 1;            ///< Multiplies every pitch.
  std::optional<double> pitch;  ///< A tune's note, in place of the layer's `pitch`.
  double hold = 0;              ///< How long a tune holds the note.
  double bed = 0;               ///< The loop's length when the hit is to fill all of it.
};

class Sounding;

/// A way of making sound: the first word of a layer.
struct Voice {
  Samples (*render)(Sounding&);
  std::string settings;
  std::vector<std::string> presets;
  bool sustains;  ///< Goes on for as long as it is held, and does not ring out by itself.
};

const std::map<std::string, Voice>& Voices();

/// The samples of one hit, at the layer's gain: 0 dB peaks at 1.
Samples RenderHit(const Layer& layer, const Hit& hit, Random& random);

}  // namespace kk::baker
