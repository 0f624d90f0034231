#pragma once

#include "voices.h"

namespace kk::baker {

/// A hit while it is rendered: its settings, its envelope and the clock of its sweeps.
class Sounding {
 public:
  Sounding(const Layer& ofLayer, const Hit& ofHit, Random& dice) : layer(ofLayer), hit(ofHit), random(dice) {}

  double Number(const std::string& key, double fallback) { return layer.Number(key, fallback, random); }
  /// A frequency setting, moved by the hit's tuning.
  Curve Hertz(const std::string& key, double fallback);

  /// Draws the envelope, with the voice's defaults, and returns silence of its length.
  Samples Begin(double attack, double decay);
  double decay() const { return decay_; }
  /// How far the sweeps have come at a sample, 0..1.
  double Progress(size_t sample) const;
  /// Applies the envelope. A bed gets the two halves of a crossfade instead, to be overlapped:
  /// by level when it repeats exactly, by power when it is noise.
  void Shape(Samples& samples, bool periodic = false) const;

  const Layer& layer;
  const Hit& hit;
  Random& random;

 private:
  double attack_ = 0, hold_ = 0, decay_ = 0, glide_ = 1;
};

}  // namespace kk::baker
