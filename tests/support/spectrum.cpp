/*
 * Turns a stretch of a recording into the strength of each frequency and finds peaks in it. The
 * constructor reads the file, mixes it to mono, fades its ends and transforms it once; Peak then
 * only searches the stored magnitudes, and Near calls Peak with limits given in cents. Cents and
 * NoteHz stand apart and supply the intervals and pitches to compare with.
 */
#include "support/spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <string>

namespace kk {
namespace {

// ReadMono does not look at the rate in the file's header, so a recording must have this one for
// its frequencies to come out right.
constexpr int kRate = 44100;
// Zero padding makes the steps fine enough that a parabola through the top three lands within a cent.
constexpr std::size_t kPoints = std::size_t{1} << 18;

std::vector<float> ReadMono(const std::filesystem::path& wav) {
  std::ifstream in(wav, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  const std::size_t data = bytes.find("data");
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || data == std::string::npos)
    throw std::runtime_error("not a WAV file: " + wav.string());
  std::vector<float> mono;
  // The samples start 8 bytes after the tag: 4 for its letters and 4 for the size. Each step takes
  // one left and right pair, and an incomplete pair at the end is dropped.
  for (std::size_t at = data + 8; at + 4 <= bytes.size(); at += 4) {
    std::int16_t left = 0, right = 0;
    std::memcpy(&left, bytes.data() + at, 2);
    std::memcpy(&right, bytes.data() + at + 2, 2);
    // Halves the sum and scales it to between -1 and 1 in one division.
    mono.push_back((left + right) / 65536.f);
  }
  return mono;
}

// Works in place; the number of values must be a power of two.
void Fft(std::vector<std::complex<double>>& values) {
  const std::size_t n = values.size();
  // Puts the values in bit-reversed order, with j as the reverse of i: among 8 values, 1 changes
  // places with 4, and 3 with 6. Testing i < j keeps a pair from being swapped back.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(values[i], values[j]);
  }
  // Joins neighbouring transforms of half the length into one, from pairs up to the whole.
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(length));
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<double> turn = 1;
      for (std::size_t k = 0; k < length / 2; ++k, turn *= step) {
        const std::complex<double> a = values[start + k], b = values[start + k + length / 2] * turn;
        values[start + k] = a + b;
        values[start + k + length / 2] = a - b;
      }
    }
  }
}

}  // namespace

Spectrum::Spectrum(const std::filesystem::path& wav, double skip, double length) {
  const std::vector<float> mono = ReadMono(wav);
  // Holding the start to the recording's end keeps the subtraction below from wrapping round; a
  // skip past the end leaves no samples.
  const auto first = std::min(mono.size(), static_cast<std::size_t>(skip * kRate));
  const auto count = std::min({mono.size() - first, static_cast<std::size_t>(length * kRate), kPoints});
  std::vector<std::complex<double>> values(kPoints);
  double energy = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double sample = mono[first + i];
    energy += sample * sample;
    // The Hann window fades both ends to nothing, so that the cut does not spread a tone over
    // distant frequencies. The energy above is taken before the fade.
    const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / count);
    values[i] = sample * hann;
  }
  rms_ = count ? std::sqrt(energy / count) : 0;
  Fft(values);
  binHz_ = static_cast<double>(kRate) / kPoints;
  // For real samples the upper half only mirrors the lower.
  magnitudes_.resize(kPoints / 2);
  for (std::size_t i = 0; i < magnitudes_.size(); ++i) magnitudes_[i] = std::abs(values[i]);
  loudest_ = *std::max_element(magnitudes_.begin(), magnitudes_.end());
}

Spectrum::Partial Spectrum::Peak(double lowHz, double highHz) const {
  // The limits leave a neighbour on either side of the top for the parabola.
  const auto low = std::max<std::size_t>(1, static_cast<std::size_t>(lowHz / binHz_));
  const auto high = std::min(magnitudes_.size() - 2, static_cast<std::size_t>(highHz / binHz_) + 1);
  std::size_t top = low;
  for (std::size_t i = low; i <= high; ++i) {
    if (magnitudes_[i] > magnitudes_[top]) top = i;
  }
  // A parabola through the logarithms of the top and its neighbours.
  const double a = std::log(magnitudes_[top - 1] + 1e-12), b = std::log(magnitudes_[top] + 1e-12),
               c = std::log(magnitudes_[top + 1] + 1e-12);
  const double denominator = a - 2 * b + c;
  // The shift leans towards the stronger neighbour: logarithms 1, 3, 2 give 0.5 * -1 / -3, a sixth
  // of a step up. Three equal values, as in silence, give none.
  const double shift = denominator < 0 ? 0.5 * (a - c) / denominator : 0;
  return {(static_cast<double>(top) + shift) * binHz_, loudest_ > 0 ? magnitudes_[top] / loudest_ : 0};
}

Spectrum::Partial Spectrum::Near(double hz, double cents) const {
  // For 440 Hz and 60 cents the ratio is about 1.035, so the search runs from about 425 to 455.5
  // Hz.
  const double ratio = std::exp2(cents / 1200);
  return Peak(hz / ratio, hz * ratio);
}

double Cents(double hz, double reference) { return 1200 * std::log2(hz / reference); }

double NoteHz(std::string_view note) {
  // A letter's place in the string is its semitone above C, the gaps being the black keys: E is 4,
  // F is 5, A is 9.
  static constexpr std::string_view kLetters = "C D EF G A B";
  int semitone = static_cast<int>(kLetters.find(note.at(0)));
  std::size_t at = 1;
  if (note.at(at) == '#') ++semitone, ++at;
  if (note.at(at) == 'b') --semitone, ++at;
  const int octave = std::stoi(std::string(note.substr(at)));
  // Counts semitones from A4: C#3 is 1 - 9 - 12 = -20, about 138.6 Hz.
  return 440 * std::exp2((semitone - 9 + 12 * (octave - 4)) / 12.0);
}

}  // namespace kk
