/*
 * Renders one hit of a layer into samples. RenderHit finds the layer's voice by name and lets it
 * fill a buffer, then applies the low-pass, the high-pass, the flutter and last the gain, which
 * sets the final peak. These steps share one Sounding and, through it, one stream of random
 * numbers, so adding or reordering a draw changes the sound of what follows.
 */
#include "voices.h"

#include <algorithm>
#include <array>
#include <utility>

#include "materials.h"
#include "sounding.h"

namespace kk::baker {
namespace {

/// A burst of noise around `hz` that falls by 60 dB in `decay` seconds, peaking at 1.
Samples Burst(double hz, double q, double decay, Random& random) {
  // The filter takes time to swell and ring out, so the buffer outlasts the decay: by 1.3 ms at
  // 3000 Hz with q 2, and by more for a lower hz.
  Samples out(ToSamples(decay + 2 * q / hz) + 2);
  Filter filter;
  filter.Tune(hz, q);
  const double fall = FromDecibels(-60 / decay / kSampleRate);
  double level = 1;
  for (double& sample : out) {
    sample = filter.Step(random.Signed() * level).band;
    level *= fall;
  }
  Normalize(out);
  return out;
}

// Adds a decaying ring for each mode of the material, then a short noise for the contact. The
// rings are normalized first, so that the contact's level is relative to a peak of 1.
Samples Strike(Sounding& sounding) {
  const std::string& name = sounding.layer.preset;
  const Material& material = Materials().at(name.empty() ? "wood" : name);
  const double pitch = sounding.Hertz("pitch", material.pitch).At(0);
  // Modes are weighted by ratio to the power 2 * (hard - 0.7): 0.7 keeps the material's own
  // balance, while 0.2 cuts a mode at ratio 4 to a quarter.
  const double hard = sounding.Number("hard", 0.6);
  Samples out = sounding.Begin(0, material.decay);
  for (const Material::Mode& mode : material.modes) {
    const double scatter = mode.ratio > 1 ? material.scatter * sounding.random.Signed() : 0;
    // A soft mallet stays in contact too long to excite the upper modes.
    const double level = mode.level * std::pow(std::max(mode.ratio, 1.0), 2 * (hard - 0.7));
    AddRing(out, 0, pitch * mode.ratio * (1 + scatter), level * (1 + 4 * scatter),
            sounding.decay() * mode.decay);
  }
  Normalize(out);
  const double contactHz = std::clamp(pitch * (1.5 + 4 * hard), 500.0, 8000.0);
  Mix(out, Burst(contactHz, 0.7, 0.016 - 0.01 * hard, sounding.random), 0, material.contact * (0.3 + hard));
  FadeIn(out, sounding.Number("attack", 0.002 * (1 - hard)));
  return out;
}

/// A bubble rings at one frequency, which climbs as it nears the surface.
Samples Bubble(Sounding& sounding) {
  const double pitch = sounding.Hertz("pitch", 700).At(0);
  const double octaves = sounding.Number("chirp", 0.8);
  Samples out = sounding.Begin(0.0007, std::clamp(55 / pitch, 0.012, 0.25));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double hz = pitch * std::exp2(octaves * sounding.Progress(i));
    // The phase is summed step by step because the frequency moves. The cap is half of kHighestHz
    // since the next line adds a partial at twice hz.
    phase += kTurn * std::min(hz, kHighestHz / 2) / kSampleRate;
    out[i] = std::sin(phase) + 0.08 * std::sin(2 * phase);
  }
  sounding.Shape(out);
  return out;
}

Samples Noise(Sounding& sounding) {
  const std::string& colour = sounding.layer.preset;
  const bool banded = sounding.layer.Has("band");
  const Curve band = sounding.Hertz("band", 0);
  const double q = sounding.Number("q", 1);
  Samples out = sounding.Begin(0.0005, 0.1);
  std::array<double, 3> poles{};
  Filter filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double white = sounding.random.Signed();
    // Leaky sums of the same white noise with ever shorter memory: the first lifts the lowest
    // frequencies by 0.1 / 0.003, about 33, the last by 1.05 / 0.43, about 2.4. Together they
    // slope gently, as pink noise does.
    poles = {0.997 * poles[0] + 0.1 * white, 0.963 * poles[1] + 0.3 * white, 0.57 * poles[2] + 1.05 * white};
    const double pink = poles[0] + poles[1] + poles[2] + 0.18 * white;
    out[i] = colour == "brown" ? poles[0] : colour == "pink" ? pink : white;
    if (!banded) continue;
    filter.Tune(band.At(sounding.Progress(i)), q);
    out[i] = filter.Step(out[i]).band;
  }
  sounding.Shape(out);
  return out;
}

/// Many tiny breaks at random moments: most faint, a few loud, as in anything that crumbles.
Samples Grains(Sounding& sounding) {
  Random& random = sounding.random;
  const Curve rate = sounding.layer.Sweep("rate", 400, random);
  const double rough = sounding.Number("rough", 0.6);
  Samples out = sounding.Begin(0.001, 0.3);
  const size_t length = out.size();
  for (size_t i = 0; i < length; ++i) {
    const double progress = sounding.Progress(i);
    // A hit opens with a grain at once, so that a low rate cannot leave its start silent; a bed
    // has no start to mark.
    const bool opening = i == 0 && sounding.hit.bed == 0;
    if (!opening && random.Unit() * kSampleRate >= rate.At(progress)) continue;
    const double hz = sounding.Hertz("band", 3000).At(progress) * FromSemitones(3 * random.Signed());
    const double q = sounding.Number("q", 2);
    const double size = sounding.Number("size", 0.004);
    // At rough 0.6 the exponent is 3 and a draw of 0.5 gives 0.125; at rough 0 all grains but the
    // opening one are equally loud.
    const double level = opening ? 0.6 : std::pow(random.Unit(), 5 * rough);
    Mix(out, Burst(hz, q, size, random), i, level);
  }
  // Bursts begun near the end may run past it, while the envelope belongs to the length that Begin
  // gave.
  out.resize(length);
  sounding.Shape(out);
  return out;
}

/// Stick and slip: uneven pulses that ring a body. Slow pulses creak, fast ones squeal.
Samples Squeak(Sounding& sounding) {
  constexpr std::array<std::pair<double, double>, 3> kFormants{{{1, 1}, {1.9, 0.5}, {3.1, 0.25}}};
  const Curve pitch = sounding.Hertz("pitch", 700);
  const Curve body = sounding.Hertz("body", 1600);
  const double rough = sounding.Number("rough", 0.3);
  const double q = sounding.Number("q", 6);
  Samples out = sounding.Begin(0.004, 0.15);
  std::array<Filter, kFormants.size()> filters;
  Wander grip(sounding.random);
  double phase = 1, slip = 1, carried = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double progress = sounding.Progress(i);
    const double step = pitch.At(progress) * slip * (1 + 0.15 * rough * grip.Step(35)) / kSampleRate;
    double pulse = std::exchange(carried, 0);
    if ((phase += step) >= 1) {
      phase -= std::floor(phase);
      // Shared between two samples, so that the pulse keeps its exact moment.
      const double strength = 1 - rough * sounding.random.Unit();
      // How far past the turn this sample lies, as a share of a step: with a step of 0.1, going
      // from 0.97 to 1.07 leaves 0.07, so 0.7 of the pulse lands here and 0.3 on the next sample.
      const double late = std::min(1.0, phase / step);
      pulse += strength * late;
      carried = strength * (1 - late);
      slip = 1 + 0.3 * rough * rough * sounding.random.Signed();
    }
    for (size_t f = 0; f < filters.size(); ++f) {
      filters[f].Tune(body.At(progress) * kFormants[f].first, q);
      out[i] += filters[f].Step(pulse).band * kFormants[f].second;
    }
  }
  sounding.Shape(out);
  return out;
}

/// Each sample's phase in turns. A bed is retuned a hair, to a whole number of turns a loop.
Samples Phases(const Sounding& sounding, const Samples& hertz, double detune) {
  Samples phases(hertz.size());
  for (size_t i = 1; i < phases.size(); ++i) {
    phases[i] = phases[i - 1] + hertz[i] * detune / kSampleRate;
  }
  if (sounding.hit.bed > 0) {
    // A loop of 660.6 turns is stretched to 661, so that its end meets its start. The buffer must
    // reach beyond the loop's length for this index to exist.
    const double turns = phases[ToSamples(sounding.hit.bed)];
    for (double& phase : phases) phase *= std::round(turns) / turns;
  }
  return phases;
}

void AddHarmonics(Samples& out, const Samples& phases, double bright, int count, double level) {
  for (size_t i = 0; i < out.size(); ++i) {
    // sin(nx) from its two predecessors.
    const double twiceCosine = 2 * std::cos(kTurn * phases[i]);
    // Seeded with sin(0) and sin(x), the recurrence needs one sine and one cosine a sample
    // whatever the count. At bright 0.3 the weights run 1, 0.27, 0.073.
    double previous = 0, sine = std::sin(kTurn * phases[i]), weight = level;
    for (int n = 0; n < count; ++n, weight *= 0.9 * bright) {
      out[i] += sine * weight;
      previous = std::exchange(sine, twiceCosine * sine - previous);
    }
  }
}

Samples Tone(Sounding& sounding) {
  constexpr double kMostHarmonics = 24;
  const Curve pitch = sounding.Hertz("pitch", 330);
  const double bright = sounding.Number("bright", 0.3);
  const double vibrato = sounding.Number("vibrato", 0);
  const double chorus = sounding.Number("chorus", 0);
  double speed = sounding.Number("speed", 6);
  // The vibrato must finish whole cycles in a loop too: 6 Hz over 2.6 s is 15.6 cycles, raised to
  // 16, which makes 6.15 Hz.
  if (const double loop = sounding.hit.bed; loop > 0) speed = std::ceil(speed * loop) / loop;
  Samples out = sounding.Begin(0.003, 0.3);
  Samples hertz(out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    hertz[i] =
        pitch.At(sounding.Progress(i)) * FromSemitones(vibrato * std::sin(kTurn * speed * ToSeconds(i)));
  }
  // Limited by the highest pitch reached, so that the main tone's top harmonic stays within
  // kHighestHz through the whole sweep.
  const auto count = static_cast<int>(std::min(kMostHarmonics, kHighestHz / Peak(hertz)));
  AddHarmonics(out, Phases(sounding, hertz, 1), bright, count, 1);
  if (chorus > 0) {
    for (double semitones : {-0.17 * chorus, 0.21 * chorus}) {
      AddHarmonics(out, Phases(sounding, hertz, FromSemitones(semitones)), bright, count, 0.4);
    }
  }
  sounding.Shape(out, /*periodic=*/true);
  return out;
}

void ApplyFilter(Samples& samples, Sounding& sounding, const std::string& key,
                 double Filter::Output::*output) {
  if (!sounding.layer.Has(key)) return;
  const Curve hertz = sounding.layer.Sweep(key, 0, sounding.random);
  Filter filter;
  for (size_t i = 0; i < samples.size(); ++i) {
    filter.Tune(hertz.At(sounding.Progress(i)));
    samples[i] = filter.Step(samples[i]).*output;
  }
}

// Lets the level wander, by 15 dB at depth 1 for each unit of wander. A tone reads the same speed
// setting for its vibrato.
void ApplyFlutter(Samples& samples, Sounding& sounding) {
  constexpr double kDeepest = 30;
  const double depth = sounding.Number("flutter", 0);
  if (depth == 0) return;
  const double speed = sounding.Number("speed", 12);
  Wander wander(sounding.random);
  for (double& sample : samples) sample *= FromDecibels(depth * kDeepest * wander.Step(speed) / 2);
}

// Sets the peak to the hit's gain plus the layer's starting gain, then applies only the change
// since the start: a sweep from -6 to -18 dB is normalized to -6 and ends 12 dB lower.
void ApplyGain(Samples& samples, Sounding& sounding) {
  const Curve gain = sounding.layer.Sweep("gain", 0, sounding.random);
  Normalize(samples, FromDecibels(sounding.hit.gain + gain.At(0)));
  if (gain.points.size() == 1) return;
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] *= FromDecibels(gain.At(sounding.Progress(i)) - gain.At(0));
  }
}

std::vector<std::string> MaterialNames() {
  std::vector<std::string> names;
  for (const auto& [name, material] : Materials()) names.push_back(name);
  return names;
}

}  // namespace

// Built once, on the first call. The settings strings omit lowpass, highpass, flutter and gain,
// which RenderHit applies whatever the voice.
const std::map<std::string, Voice>& Voices() {
  static const std::map<std::string, Voice> voices{
      {"strike", {Strike, "pitch notes hard attack decay", MaterialNames(), false}},
      {"bubble", {Bubble, "pitch notes chirp attack decay", {}, false}},
      {"noise", {Noise, "band q attack hold decay", {"white", "pink", "brown"}, true}},
      {"grains", {Grains, "rate band q size rough attack hold decay", {}, true}},
      {"squeak", {Squeak, "pitch notes body q rough attack hold decay", {}, true}},
      {"tone", {Tone, "pitch notes bright vibrato chorus attack hold decay", {}, true}},
  };
  return voices;
}

Samples RenderHit(const Layer& layer, const Hit& hit, Random& random) {
  Sounding sounding(layer, hit, random);
  // A voice name that is not in the map throws std::out_of_range here.
  Samples samples = Voices().at(layer.voice).render(sounding);
  ApplyFilter(samples, sounding, "lowpass", &Filter::Output::low);
  ApplyFilter(samples, sounding, "highpass", &Filter::Output::high);
  ApplyFlutter(samples, sounding);
  ApplyGain(samples, sounding);
  return samples;
}

}  // namespace kk::baker
