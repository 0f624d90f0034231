#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "dsp.h"

namespace kk::baker {

/// A fault in a recipe, worded for its author.
struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A setting over time: evenly spaced points.
struct Curve {
  std::vector<double> points;

  /// The value at `progress` 0..1. Positive values glide by ratio, as the ear hears them.
  double At(double progress) const;
};

/// A setting as written: `440`, the range `400~500`, or the sweep `400~500>900`.
struct Value {
  struct Range {
    double from, to;
  };
  std::vector<Range> points;

  Curve Draw(Random& random) const;
};

/// One step of a tune: a rest, a note or a chord.
struct Step {
  std::vector<double> pitches;
  double beats = 1;
};

/// One line of a recipe that makes sound.
struct Layer {
  std::string voice;
  std::string preset;
  std::map<std::string, Value> settings;
  std::vector<Step> notes;

  bool Has(const std::string& key) const { return settings.contains(key); }
  Curve Sweep(const std::string& key, double fallback, Random& random) const;
  double Number(const std::string& key, double fallback, Random& random) const;
};

/// A parsed .sound file; docs/sound.md describes the language.
struct Recipe {
  std::vector<Layer> layers;
  double loop = 0;
  double length = 0;
  double peak = -3;
  double punch = 0;
  double room = 0.1;
  double tail = 0.25;
  double takes = 1;
  double vary = 0.7;
  double seed = 1;
};

/// Throws `RecipeError` with the line at fault.
Recipe ParseRecipe(const std::string& text);

}  // namespace kk::baker
