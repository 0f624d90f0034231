/*
 * Reads recipe text into a Recipe, and draws concrete numbers from its settings at render time.
 * ParseRecipe goes line by line: a line starts a layer, adds to the last one or sets whole-sound
 * fields, and its numbers pass through ParseWithin, which checks their limits. A fault is thrown
 * as RecipeError and leaves ParseRecipe with its line number. Ranges and sweeps are kept as
 * written; Value::Draw picks from them later, so that two readings can differ.
 */
#include "recipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <string_view>

#include "voices.h"

namespace kk::baker {
namespace {

using Words = std::vector<std::string>;

struct Limits {
  double lowest, highest;
  bool sweeps = false;
};

constexpr Limits kFrequency{1, 20000, true};
constexpr Limits kTime{0, 120};
constexpr Limits kShare{0, 1};

// A key that a voice lists needs an entry here, save `notes`: ParseValue looks it up with at(),
// whose out_of_range is not the RecipeError that ParseRecipe catches.
const std::map<std::string, Limits> kSettings{
    {"at", kTime},         {"gain", {-80, 40, true}}, {"lowpass", kFrequency}, {"highpass", kFrequency},
    {"flutter", kShare},   {"speed", {0.01, 1000}},   {"count", {1, 5000}},    {"every", {0.001, 120}},
    {"over", kTime},       {"bunch", {0.1, 10}},      {"fade", {-80, 80}},     {"rise", {-48, 48}},
    {"attack", kTime},     {"hold", kTime},           {"decay", {0.001, 30}},  {"glide", {0.001, 120}},
    {"pitch", kFrequency}, {"band", kFrequency},      {"body", kFrequency},    {"q", {0.2, 100}},
    {"hard", kShare},      {"bright", kShare},        {"rough", kShare},       {"chirp", {-4, 4}},
    {"vibrato", {0, 12}},  {"chorus", kShare},        {"size", {0.0002, 1}},   {"rate", {0, 50000, true}},
};

/// The settings that every voice takes.
constexpr std::string_view kCommonSettings =
    "at gain lowpass highpass flutter speed glide count every over bunch fade rise";

struct Directive {
  double Recipe::*field;
  Limits limits;
};

const std::map<std::string, Directive> kDirectives{
    {"loop", {&Recipe::loop, {0.1, 120}}}, {"length", {&Recipe::length, {0.005, 120}}},
    {"peak", {&Recipe::peak, {-60, 0}}},   {"punch", {&Recipe::punch, {0, 24}}},
    {"room", {&Recipe::room, {0, 2}}},     {"tail", {&Recipe::tail, {0.05, 10}}},
    {"takes", {&Recipe::takes, {1, 16}}},  {"vary", {&Recipe::vary, {0, 12}}},
    {"seed", {&Recipe::seed, {0, 1e9}}},
};

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
  throw RecipeError(fmt::format(format, std::forward<Args>(args)...));
}

Words Split(std::string_view text, char separator) {
  // There is always at least one part, so callers may take the first and last without asking. An
  // empty one fails where a number is expected.
  Words parts(1);
  for (char letter : text) {
    if (letter == separator) {
      parts.emplace_back();
    } else {
      parts.back() += letter;
    }
  }
  return parts;
}

/// Splits at blanks outside quotes, up to a comment. A `#` inside a word is a sharp.
Words SplitWords(std::string_view line) {
  Words words(1);
  bool quoted = false;
  for (char letter : line) {
    if (letter == '#' && !quoted && words.back().empty()) break;
    if (letter == '"') {
      quoted = !quoted;
    } else if (quoted || !std::isspace(static_cast<unsigned char>(letter))) {
      // Quotes go but their blanks stay, so notes="A4 B4" is a single word.
      words.back() += letter;
    } else {
      words.emplace_back();
    }
  }
  if (quoted) Fail("a quote is not closed");
  std::erase(words, "");
  return words;
}

template <class Range>
bool Contains(const Range& range, const std::string& word) {
  return std::ranges::find(range, word) != range.end();
}

double ParsePlainNumber(std::string_view text) {
  // from_chars takes a minus sign but no plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  double number = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  if (error != std::errc() || end != text.end()) Fail("'{}' is not a number or a note", text);
  return number;
}

/// A number, or a note such as A4, F#5 or Bb3 as its frequency.
double ParseNumber(std::string_view text) {
  // A letter's position is its distance from C in semitones, with A at 9. Bb3 gives 11 - 1 - 9 =
  // 1, less 12 for the octave: 11 below A4, about 233 Hz.
  constexpr std::string_view kScale = "C.D.EF.G.A.B";
  if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return ParsePlainNumber(text);
  const int accidental = (text[1] == '#') - (text[1] == 'b');
  const double octave = ParsePlainNumber(text.substr(accidental ? 2 : 1));
  const double fromA = static_cast<double>(kScale.find(text[0])) + accidental - 9;
  return 440 * FromSemitones(fromA + 12 * (octave - 4));
}

double ParseWithin(const std::string& text, const std::string& key, Limits limits) {
  const double number = ParseNumber(text);
  // Written as a negation so that NaN, which from_chars accepts, is refused too.
  if (!(number >= limits.lowest && number <= limits.highest)) {
    Fail("{} must be from {} to {}, not {}", key, limits.lowest, limits.highest, text);
  }
  return number;
}

Value ParseValue(const std::string& text, const std::string& key) {
  const Limits limits = kSettings.at(key);
  Value value;
  for (const std::string& point : Split(text, '>')) {
    const Words ends = Split(point, '~');
    if (ends.size() > 2) Fail("the range '{}' has more than two ends", point);
    // A lone number is both first and last part, so 400~500>900 becomes the points 400 to 500 and
    // 900 to 900.
    value.points.push_back({ParseWithin(ends.front(), key, limits), ParseWithin(ends.back(), key, limits)});
  }
  if (value.points.size() > 1 && !limits.sweeps) Fail("{} cannot sweep", key);
  return value;
}

// Text such as `A4+C5:2 -` makes a chord of two beats, then a rest of one, which is a step without
// pitches.
std::vector<Step> ParseNotes(const std::string& text) {
  std::vector<Step> steps;
  for (const std::string& word : SplitWords(text)) {
    if (word == "|") continue;
    const Words parts = Split(word, ':');
    Step& step = steps.emplace_back();
    if (parts.size() > 1) step.beats = ParseWithin(parts[1], "a note's length", {0.01, 64});
    if (parts[0] == "-") continue;
    for (const std::string& note : Split(parts[0], '+')) {
      step.pitches.push_back(ParseWithin(note, "a note", kFrequency));
    }
  }
  return steps;
}

void ParseLayerWord(const std::string& word, Layer& layer) {
  const Voice& voice = Voices().at(layer.voice);
  const Words parts = Split(word, '=');
  const std::string& key = parts[0];
  const std::string known = fmt::format("{} {}", voice.settings, kCommonSettings);
  // A word without `=` is a preset if the voice has any, and otherwise falls through to the error
  // below. `notes` is taken just from voices that list it, as it is no common setting.
  if (parts.size() == 1 && !voice.presets.empty()) {
    if (!Contains(voice.presets, word)) {
      Fail("'{}' is not one of: {}", word, fmt::join(voice.presets, " "));
    }
    layer.preset = word;
  } else if (parts.size() != 2 || !Contains(SplitWords(known), key)) {
    Fail("{} does not take '{}'; it takes: {}", layer.voice, word, known);
  } else if (key == "notes") {
    layer.notes = ParseNotes(parts[1]);
  } else {
    layer.settings[key] = ParseValue(parts[1], key);
  }
}

void ParseDirectives(const Words& words, Recipe& recipe) {
  // Names and numbers alternate, so one line can set several fields: `loop 2 peak -6`.
  for (size_t i = 0; i < words.size(); i += 2) {
    const auto directive = kDirectives.find(words[i]);
    if (directive == kDirectives.end()) Fail("'{}' is no voice or whole-sound setting", words[i]);
    if (i + 1 == words.size()) Fail("{} needs a number", words[i]);
    recipe.*directive->second.field = ParseWithin(words[i + 1], words[i], directive->second.limits);
  }
}

void ParseLine(const std::string& line, Recipe& recipe) {
  Words words = SplitWords(line);
  if (words.empty()) return;
  // The first word decides for the whole line. A voice opens a layer, and a word with `=`
  // continues the last one, so a long layer can span lines; a bare preset cannot begin such a
  // line.
  if (Voices().contains(words[0])) {
    recipe.layers.emplace_back().voice = words[0];
    words.erase(words.begin());
  } else if (recipe.layers.empty() || words[0].find('=') == std::string::npos) {
    return ParseDirectives(words, recipe);
  }
  for (const std::string& word : words) ParseLayerWord(word, recipe.layers.back());
}

double Between(double from, double to, double share) {
  // A ratio needs both ends above 0: 100 to 400 is 200 halfway, while -6 to 6 passes through 0 in
  // a straight line.
  return from > 0 && to > 0 ? from * std::pow(to / from, share) : std::lerp(from, to, share);
}

}  // namespace

double Curve::At(double progress) const {
  // Returning early at the end also keeps `index + 1` inside the points.
  if (points.size() == 1 || progress >= 1) return points.back();
  const double place = progress * static_cast<double>(points.size() - 1);
  // Points 100, 400, 200 at progress 0.75 give place 1.5: halfway from 400 to 200, about 283.
  const auto index = static_cast<size_t>(place);
  return Between(points[index], points[index + 1], place - std::floor(place));
}

Curve Value::Draw(Random& random) const {
  Curve curve;
  // Draws a number even for a point with equal ends, so turning 440 into a range leaves later
  // draws alone.
  for (Range range : points) curve.points.push_back(Between(range.from, range.to, random.Unit()));
  return curve;
}

Curve Layer::Sweep(const std::string& key, double fallback, Random& random) const {
  // The fallback draws nothing, so adding a setting does shift the draws after it.
  return Has(key) ? settings.at(key).Draw(random) : Curve{{fallback}};
}

double Layer::Number(const std::string& key, double fallback, Random& random) const {
  // A sweep read as a plain number gives its first point, though all its points are drawn.
  return Sweep(key, fallback, random).points.front();
}

Recipe ParseRecipe(const std::string& text) {
  Recipe recipe;
  const Words lines = Split(text, '\n');
  for (size_t i = 0; i < lines.size(); ++i) {
    try {
      ParseLine(lines[i], recipe);
    } catch (const RecipeError& error) {
      Fail("line {}: {}", i + 1, error.what());
    }
  }
  if (recipe.layers.empty()) Fail("the recipe has no layer");
  // RenderTake does not trim loops, so `length` would have no effect there.
  if (recipe.loop > 0 && recipe.length > 0) Fail("a loop has its own length: drop 'length'");
  return recipe;
}

}  // namespace kk::baker
