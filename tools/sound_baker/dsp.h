#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace kk::baker {

inline constexpr int kSampleRate = 44100;
inline constexpr double kTurn = 2 * std::numbers::pi;
/// Nothing is synthesised above this frequency, so nothing aliases.
inline constexpr double kHighestHz = 19000;

using Samples = std::vector<double>;

inline size_t ToSamples(double seconds) { return std::lround(seconds * kSampleRate); }
inline double ToSeconds(size_t samples) { return static_cast<double>(samples) / kSampleRate; }
inline double FromDecibels(double decibels) { return std::pow(10, decibels / 20); }
inline double FromSemitones(double semitones) { return std::exp2(semitones / 12); }

/// Gives the same numbers with every standard library, which the standard distributions do not.
class Random {
 public:
  Random(uint32_t seed, uint32_t take, uint32_t layer) {
    std::seed_seq seeds{seed, take, layer};
    engine_.seed(seeds);
  }

  double Unit() { return static_cast<double>(engine_()) / 4294967296.0; }
  double Signed() { return 2 * Unit() - 1; }

 private:
  std::mt19937 engine_;
};

/// A two-pole filter that stays stable while its frequency sweeps.
class Filter {
 public:
  struct Output {
    double low, band, high;
  };

  static constexpr double kFlat = 0.7071;

  void Tune(double hz, double q = kFlat);
  Output Step(double input);

 private:
  double gain_ = 0, damping_ = 0, band_ = 0, low_ = 0;
};

/// A smooth random signal within -1..1 that changes course `rate` times a second.
class Wander {
 public:
  explicit Wander(Random& random) : random_(random), from_(random.Signed()), to_(random.Signed()) {}

  double Step(double rate);

 private:
  Random& random_;
  double from_, to_, progress_ = 0;
};

/// Adds a sine that starts at `start` and falls by 60 dB in `decay` seconds.
void AddRing(Samples& out, size_t start, double hz, double level, double decay);
/// Adds `part` at `start`, lengthening `out` as needed.
void Mix(Samples& out, const Samples& part, size_t start, double level = 1);
double Peak(const Samples& samples);
void Normalize(Samples& samples, double peak = 1);
void FadeIn(Samples& samples, double seconds);
void FadeOut(Samples& samples, double seconds);
/// Adds reverberation that dies in `decay` seconds; `amount` 1 is as loud as the dry sound.
void AddRoom(Samples& samples, double amount, double decay);

}  // namespace kk::baker
