/*
 * Gives a hit its length, envelope and sweep clock. Begin must run first: it draws the times that
 * Progress and Shape rely on and returns the silent buffer to fill. A bed skips those times and
 * gets an extra tail, which Shape turns into one half of a crossfade.
 */
#include "sounding.h"

#include <algorithm>

namespace kk::baker {
namespace {

constexpr double kCrossfade = 0.1;
/// A decay runs on past its -60 dB point, so that its cut cannot be heard.
constexpr double kRingOut = 1.3;

}  // namespace

Curve Sounding::Hertz(const std::string& key, double fallback) {
  // A note's own pitch replaces the `pitch` setting, and the tuning still applies to it.
  Curve curve = key == "pitch" && hit.pitch ? Curve{{*hit.pitch}} : layer.Sweep(key, fallback, random);
  for (double& point : curve.points) point *= hit.tuning;
  return curve;
}

Samples Sounding::Begin(double attack, double decay) {
  if (hit.bed > 0) return Samples(ToSamples(hit.bed) + ToSamples(kCrossfade));
  attack_ = Number("attack", attack);
  hold_ = Number("hold", std::max(0.0, hit.hold - attack_));
  decay_ = Number("decay", decay);
  glide_ = Number("glide", attack_ + hold_ + decay_ / 2);
  return Samples(ToSamples(attack_ + hold_ + decay_ * kRingOut));
}

double Sounding::Progress(size_t sample) const {
  // The tail past the bed starts the sweep over, to match the beginning that it overlaps.
  if (hit.bed > 0) return ToSeconds(sample % ToSamples(hit.bed)) / hit.bed;
  return std::min(1.0, ToSeconds(sample) / glide_);
}

void Sounding::Shape(Samples& samples, bool periodic) const {
  if (hit.bed > 0) {
    const size_t count = ToSamples(kCrossfade);
    for (size_t i = 0; i < count; ++i) {
      const double share = ToSeconds(i) / kCrossfade;
      // Shares of 0.3 and 0.7 add up to 1 in level; their roots do so in power, which is how
      // unrelated noise adds.
      samples[i] *= periodic ? share : std::sqrt(share);
      samples[ToSamples(hit.bed) + i] *= periodic ? 1 - share : std::sqrt(1 - share);
    }
    return;
  }
  FadeIn(samples, attack_);
  const double fall = FromDecibels(-60 / decay_ / kSampleRate);
  double level = 1;
  for (size_t i = ToSamples(attack_ + hold_); i < samples.size(); ++i, level *= fall) {
    samples[i] *= level;
  }
}

}  // namespace kk::baker
