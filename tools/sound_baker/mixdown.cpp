/*
 * Renders a parsed recipe into finished takes and packs them as WAV bytes. For a take, Schedule
 * turns a layer into hits with start times, MixLayer adds their sound to a shared buffer, and
 * RenderTake then runs the whole-sound steps, whose order matters. A layer's draws come from one
 * generator, so moving a draw changes the numbers that later ones get. A sound that is too long or
 * silent ends in RecipeError.
 */
#include "mixdown.h"

#include <algorithm>

#include "voices.h"

namespace kk::baker {
namespace {

constexpr double kLongestSound = 120;
constexpr double kRumbleHz = 28;
constexpr double kHissHz = 12000;
constexpr double kInaudible = -56;

void AddHit(std::vector<Hit>& hits, Hit hit) {
  if (hit.start > kLongestSound) throw RecipeError("the sound is longer than two minutes");
  hits.push_back(hit);
}

Hit HitAt(double start) {
  Hit hit;
  hit.start = start;
  return hit;
}

std::vector<Hit> PlayNotes(const Layer& layer, double time, int count, Random& random) {
  std::vector<Hit> hits;
  for (int round = 0; round < count; ++round) {
    for (const Step& step : layer.notes) {
      Hit hit = HitAt(time);
      // Drawn once per step, so the notes of a chord share start and length. A rest has no pitches
      // and just moves time on: 2 beats at 0.12 take 0.24 s.
      const double length = step.beats * layer.Number("every", 0.12, random);
      if (Voices().at(layer.voice).sustains) hit.hold = length;
      for (double pitch : step.pitches) {
        hit.pitch = pitch;
        AddHit(hits, hit);
      }
      time += length;
    }
  }
  return hits;
}

/// Hits `every` so often: `count` of them, or else as many as fit in `span`.
std::vector<Hit> Repeat(const Layer& layer, double start, int count, double span, Random& random) {
  const bool fills = !layer.Has("count") && span > 0;
  std::vector<Hit> hits;
  // The margin absorbs rounding: ten steps of 0.1 add up to just under 1, which would otherwise
  // let an eleventh hit into a span of 1.
  for (double time = 0; fills ? time < span - 1e-6 : std::ssize(hits) < count;
       time += layer.Number("every", 0, random)) {
    AddHit(hits, HitAt(start + time));
  }
  return hits;
}

std::vector<Hit> Scatter(const Layer& layer, double start, int count, double span, Random& random) {
  const double bunch = layer.Number("bunch", 1, random);
  // The first hit is on time, so that the sound answers a touch at once.
  std::vector<Hit> hits{HitAt(start)};
  while (std::ssize(hits) < count) {
    // A `bunch` above 1 crowds hits towards the start: with 2, a draw of 0.5 lands at a quarter of
    // the span.
    AddHit(hits, HitAt(start + span * std::pow(random.Unit(), bunch)));
  }
  // MixLayer takes the first and last hit as the ends of the layer's span.
  std::ranges::sort(hits, {}, &Hit::start);
  return hits;
}

// Such a layer fills the loop as one seamless hit. Without a loop, `bed` becomes 0, which Sounding
// treats as an ordinary hit.
bool IsBed(const Layer& layer) {
  return Voices().at(layer.voice).sustains &&
         std::ranges::none_of(std::initializer_list<const char*>{"at", "attack", "hold", "decay", "count"},
                              [&](const char* key) { return layer.Has(key); });
}

std::vector<Hit> Schedule(const Layer& layer, double loop, Random& random) {
  const double start = layer.Number("at", 0, random);
  const auto count = static_cast<int>(std::lround(layer.Number("count", 1, random)));
  const double span = layer.Number("over", loop, random);
  if (!layer.notes.empty()) return PlayNotes(layer, start, count, random);
  if (layer.Has("every")) return Repeat(layer, start, count, span, random);
  std::vector<Hit> hits = Scatter(layer, start, count, span, random);
  if (IsBed(layer)) hits.front().bed = loop;
  return hits;
}

void MixLayer(Samples& mix, const Layer& layer, double loop, double semitones, Random& random) {
  std::vector<Hit> hits = Schedule(layer, loop, random);
  const double fade = layer.Number("fade", 0, random);
  const double rise = layer.Number("rise", 0, random);
  for (Hit& hit : hits) {
    const double span = hits.back().start - hits.front().start;
    // Follows time, not hit count: with hits at 0, 0.1 and 0.3 s and a rise of 12, the middle one
    // rises 4 semitones.
    const double progress = span > 0 ? (hit.start - hits.front().start) / span : 0;
    hit.gain = fade * progress;
    hit.tuning = FromSemitones(semitones + rise * progress);
    Mix(mix, RenderHit(layer, hit, random), ToSamples(hit.start));
  }
}

void RemoveRumbleAndHiss(Samples& samples) {
  // Leaves the filters about 71 ms to ring out.
  samples.resize(samples.size() + ToSamples(2 / kRumbleHz));
  Filter rumble, hiss;
  rumble.Tune(kRumbleHz);
  hiss.Tune(kHissHz);
  for (double& sample : samples) sample = hiss.Step(rumble.Step(sample).high).low;
}

/// Rounds off the peaks, which makes the rest louder by up to `decibels`.
void Saturate(Samples& samples, double decibels) {
  // At 12 dB the peak enters tanh as 3.98 and leaves just under 1, while a sample at 1% of the
  // peak comes out near 0.04.
  Normalize(samples, FromDecibels(decibels));
  for (double& sample : samples) sample = std::tanh(sample);
}

/// What rings past the loop's end sounds at its start, so there is no seam.
Samples Wrap(const Samples& samples, double seconds) {
  Samples loop(ToSamples(seconds));
  for (size_t i = 0; i < samples.size(); ++i) loop[i % loop.size()] += samples[i];
  return loop;
}

void Trim(Samples& samples, double length) {
  const double floor = Peak(samples) * FromDecibels(kInaudible);
  while (!samples.empty() && std::abs(samples.back()) < floor) samples.pop_back();
  if (length > 0) samples.resize(ToSamples(length));
  FadeIn(samples, 0.0002);
  // Comes after the resize, so that a clip cut to `length` also ends at zero. A 1 s clip fades
  // over 0.15 s.
  FadeOut(samples, std::min(0.25, ToSeconds(samples.size()) * 0.15));
}

Samples RenderTake(const Recipe& recipe, int take, int takes) {
  // Takes fan out evenly in pitch, around the written one.
  const double semitones = takes > 1 ? recipe.vary * (2.0 * take / (takes - 1) - 1) : 0;
  Samples mix;
  for (size_t i = 0; i < recipe.layers.size(); ++i) {
    // Seeding by take and layer index gives a layer its own draws, so appending a layer leaves
    // those of earlier ones alone.
    Random random(static_cast<uint32_t>(recipe.seed), take, static_cast<uint32_t>(i));
    MixLayer(mix, recipe.layers[i], recipe.loop, semitones, random);
  }
  RemoveRumbleAndHiss(mix);
  if (recipe.room > 0) AddRoom(mix, recipe.room, recipe.tail);
  // The room comes first so that its tail folds into the loop too. Loops skip Trim, because a
  // changed length or a fade would break the seam.
  if (recipe.loop > 0) mix = Wrap(mix, recipe.loop);
  if (recipe.punch > 0) Saturate(mix, recipe.punch);
  if (recipe.loop == 0) Trim(mix, recipe.length);
  if (Peak(mix) == 0) throw RecipeError("the sound is silent");
  Normalize(mix, FromDecibels(recipe.peak));
  return mix;
}

std::string LittleEndian(size_t number, int bytes = 4) {
  std::string text;
  // Keeps the low bytes, so a negative sample comes out in two's complement: -1 gives FF FF.
  for (int i = 0; i < bytes; ++i) text += static_cast<char>(number >> 8 * i);
  return text;
}

std::string Chunk(const char* name, const std::string& content) {
  // RIFF wants a padding byte after odd content and none is written, so content must have an even
  // length: 16 bytes of format, 4 plus 24 per cue, 2 per sample.
  return name + LittleEndian(content.size()) + content;
}

}  // namespace

std::vector<Samples> RenderTakes(const Recipe& recipe) {
  const auto count = static_cast<int>(recipe.takes);
  std::vector<Samples> takes;
  for (int take = 0; take < count; ++take) takes.push_back(RenderTake(recipe, take, count));
  return takes;
}

std::string EncodeWav(const std::vector<Samples>& takes) {
  constexpr int kPcm = 1, kChannels = 1, kSampleBytes = 2;
  const std::string format = LittleEndian(kPcm, 2) + LittleEndian(kChannels, 2) + LittleEndian(kSampleRate) +
                             LittleEndian(kSampleRate * kSampleBytes) + LittleEndian(kSampleBytes, 2) +
                             LittleEndian(8 * kSampleBytes, 2);
  std::string cues = LittleEndian(takes.size());
  std::string data;
  for (size_t i = 0; i < takes.size(); ++i) {
    const std::string start = LittleEndian(data.size() / kSampleBytes);
    cues += LittleEndian(i + 1) + start + "data" + LittleEndian(0, 8) + start;
    for (double sample : takes[i]) data += LittleEndian(std::lround(sample * 32767), kSampleBytes);
  }
  return Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + Chunk("cue ", cues) + Chunk("data", data));
}

}  // namespace kk::baker
