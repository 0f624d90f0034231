#pragma once

#include <map>
#include <string>
#include <vector>

namespace kk::baker {

/// How a struck thing rings.
struct Material {
  /// One resonance. Its frequency and decay are multiples of the note's.
  struct Mode {
    double ratio, level, decay;
  };

  double pitch;    ///< Hz, when the recipe gives none.
  double decay;    ///< Seconds, when the recipe gives none.
  double contact;  ///< Level of the noise of the blow itself.
  double scatter;  ///< How far upper modes move from hit to hit; 0 for instruments.
  std::vector<Mode> modes;
};

const std::map<std::string, Material>& Materials();

}  // namespace kk::baker
