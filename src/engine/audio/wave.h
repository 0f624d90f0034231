#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kk {

/// The mono samples behind a clip. Internal to the audio module.
struct Wave {
  std::string asset;
  int sampleRate = 0;
  std::vector<std::vector<std::int16_t>> takes;
  /// The take that was played last, which the next play avoids.
  int lastTake = 0;

  double Length(int take) const { return static_cast<double>(takes[take].size()) / sampleRate; }
};

/// Reads a mono 16-bit WAV file, in which each cue point starts a take. Throws on anything else.
Wave DecodeWav(std::string_view asset, std::string_view file);

/// A 16-bit WAV file of left and right samples in turn.
std::string EncodeStereoWav(std::span<const float> samples, int sampleRate);

}  // namespace kk
