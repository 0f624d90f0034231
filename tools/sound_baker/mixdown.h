#pragma once

#include <string>
#include <vector>

#include "recipe.h"

namespace kk::baker {

/// The finished sound, once for each of the recipe's takes.
std::vector<Samples> RenderTakes(const Recipe& recipe);

/// A mono 16-bit WAV file of the takes end to end, with a cue point at the start of each.
std::string EncodeWav(const std::vector<Samples>& takes);

}  // namespace kk::baker
