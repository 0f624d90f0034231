/*
 * Does the signal work of the baker on buffers of doubles: a sweepable filter, a random wander,
 * decaying sines, mixing, fades and reverberation. Code that adds sound lengthens the buffer as
 * needed, whereas fades and level changes keep its size. AddRoom sends a copy through Diffuse and
 * then Reverberate, and mixes it back by energy. Filter and Wander carry state from sample to
 * sample, so separate signals need separate instances.
 */
#include "dsp.h"

#include <algorithm>
#include <array>
#include <complex>
#include <numeric>

namespace kk::baker {
namespace {

// A raised cosine from 0 to 1, flat at both ends: 0.25 gives 0.146.
double Swell(double progress) { return 0.5 - 0.5 * std::cos(progress * kTurn / 2); }

double Energy(const Samples& samples) {
  return std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0);
}

/// Smears echoes in time without colouring them.
void Diffuse(Samples& samples, size_t delay) {
  constexpr double kFeedback = 0.62;
  Samples line(delay);
  for (size_t i = 0; i < samples.size(); ++i) {
    double& slot = line[i % delay];
    const double fed = samples[i] + kFeedback * slot;
    // An impulse of 1 leaves as -0.62 at once and as 0.6156 after `delay` samples. Using the same
    // factor here as in the feedback keeps all frequencies equally loud.
    samples[i] = slot - kFeedback * fed;
    slot = fed;
  }
}

/// Eight delay lines that feed each other and lose their highs on every round.
void Reverberate(Samples& samples, double decay) {
  constexpr std::array kDelays{601, 773, 947, 1129, 1361, 1571, 1811, 2083};
  constexpr double kBrightness = 0.6;
  struct Line {
    Samples slots;
    double feedback, output = 0;
  };
  std::vector<Line> lines;
  for (int delay : kDelays) {
    const auto size = static_cast<size_t>(delay * std::clamp(decay, 0.45, 1.7)) | 1;
    // Longer lines lose more per round, so that all fall at the same speed: with a decay of 1 s,
    // 601 samples cost about 0.8 dB.
    lines.push_back({Samples(size), FromDecibels(-60 * ToSeconds(size) / decay)});
  }
  for (size_t i = 0; i < samples.size(); ++i) {
    double sum = 0;
    for (Line& line : lines) {
      line.output += kBrightness * (line.slots[i % line.slots.size()] * line.feedback - line.output);
      sum += line.output;
    }
    double input = samples[i];
    for (Line& line : lines) {
      // Taking a quarter of the sum from each output spreads echoes over the lines without
      // changing their total energy. It needs the full sum, hence the two loops.
      line.slots[i % line.slots.size()] = input + line.output - sum * 2 / kDelays.size();
      input = -input;
    }
    samples[i] = sum;
  }
}

}  // namespace

void Filter::Tune(double hz, double q) {
  // The cap keeps the tangent below its pole at half the sample rate.
  gain_ = std::tan(std::min(hz, kHighestHz) * kTurn / 2 / kSampleRate);
  damping_ = 1 / q;
}

Filter::Output Filter::Step(double input) {
  const double high = (input - (damping_ + gain_) * band_ - low_) / (1 + gain_ * (gain_ + damping_));
  const double band = gain_ * high + band_;
  const double low = gain_ * band + low_;
  band_ = gain_ * high + band;
  low_ = gain_ * band + low;
  return {low, band * damping_, high};
}

double Wander::Step(double rate) {
  progress_ += rate / kSampleRate;
  if (progress_ >= 1) {
    // Swell is flat at both ends, so the change of target makes no kink.
    progress_ = 0;
    from_ = to_;
    to_ = random_.Signed();
  }
  return std::lerp(from_, to_, Swell(progress_));
}

void AddRing(Samples& out, size_t start, double hz, double level, double decay) {
  if (hz > kHighestHz) return;
  const size_t end = start + ToSamples(decay * 1.3);
  if (out.size() < end) out.resize(end);
  const auto step = std::polar(FromDecibels(-60 / decay / kSampleRate), kTurn * hz / kSampleRate);
  // Starting on the real axis makes the first sample 0, so the ring sets in without a click.
  std::complex<double> phasor = level;
  for (size_t i = start; i < end; ++i, phasor *= step) out[i] += phasor.imag();
}

void Mix(Samples& out, const Samples& part, size_t start, double level) {
  if (out.size() < start + part.size()) out.resize(start + part.size());
  for (size_t i = 0; i < part.size(); ++i) out[start + i] += part[i] * level;
}

double Peak(const Samples& samples) {
  double peak = 0;
  for (double sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

void Normalize(Samples& samples, double peak) {
  const double present = Peak(samples);
  if (present == 0) return;
  for (double& sample : samples) sample *= peak / present;
}

void FadeIn(Samples& samples, double seconds) {
  const size_t count = std::min(ToSamples(seconds), samples.size());
  for (size_t i = 0; i < count; ++i) samples[i] *= Swell(ToSeconds(i) / ToSeconds(count));
}

void FadeOut(Samples& samples, double seconds) {
  const size_t count = std::min(ToSamples(seconds), samples.size());
  for (size_t i = 0; i < count; ++i) samples.rbegin()[i] *= Swell(ToSeconds(i) / ToSeconds(count));
}

void AddRoom(Samples& samples, double amount, double decay) {
  samples.resize(samples.size() + ToSamples(decay * 1.2));
  Samples wet = samples;
  for (size_t delay : {113, 181, 307, 419}) Diffuse(wet, delay);
  Reverberate(wet, decay);
  // Silence has no energy to divide by, and stays silent.
  if (Energy(wet) > 0) Mix(samples, wet, 0, amount * std::sqrt(Energy(samples) / Energy(wet)));
}

}  // namespace kk::baker
