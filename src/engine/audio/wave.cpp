/*
 * Converts between WAV files held in strings and samples. Decoding looks chunks up by name, checks
 * the format and cuts the data into takes at the cue points; encoding nests chunks from the inside
 * out. Missing chunks and short reads come back as zeroes, so a damaged header is caught by the
 * one format check in `DecodeWav`.
 */
#include "engine/audio/wave.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace kk {
namespace {

static_assert(std::endian::native == std::endian::little, "WAV fields are copied as they lie");

// Copied whole to and from the "fmt " chunk, so the order and sizes of the fields must stay as
// they are: 16 bytes with no padding.
struct Format {
  std::uint16_t encoding = 1;  // PCM
  std::uint16_t channels;
  std::int32_t sampleRate;
  std::int32_t bytesPerSecond;
  std::uint16_t bytesPerFrame;
  std::uint16_t bitsPerSample = 16;
};

constexpr std::size_t kFileHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kCuePointSize = 24;

/// Zeroes where `bytes` ends too soon.
template <class T>
T ReadAt(std::string_view bytes, std::size_t offset) {
  std::array<char, sizeof(T)> raw{};
  // `copy` throws when the offset lies past the end, hence the test. A partial copy leaves the
  // remaining bytes zero.
  if (offset <= bytes.size()) bytes.copy(raw.data(), raw.size(), offset);
  return std::bit_cast<T>(raw);
}

template <class T>
std::string BytesOf(T value) {
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

std::string_view FindChunk(std::string_view file, std::string_view name) {
  for (std::size_t at = kFileHeaderSize; at + kChunkHeaderSize <= file.size();) {
    const std::size_t size = ReadAt<std::uint32_t>(file, at + name.size());
    // `substr` cuts a size that runs past the end of the file down to what is there.
    if (file.substr(at).starts_with(name)) return file.substr(at + kChunkHeaderSize, size);
    // Chunks of odd size are followed by a padding byte: a size of 5 moves on by 8 + 5 + 1 = 14.
    at += kChunkHeaderSize + size + size % 2;
  }
  return {};
}

// The size counts the content without this header. No padding is written, so the content must have
// an even length, as 16-bit samples do.
std::string Chunk(const char* name, const std::string& content) {
  return name + BytesOf(static_cast<std::uint32_t>(content.size())) + content;
}

}  // namespace

Wave DecodeWav(std::string_view asset, std::string_view file) {
  const auto format = ReadAt<Format>(FindChunk(file, "fmt "), 0);
  const std::string_view data = FindChunk(file, "data");
  const std::size_t count = data.size() / sizeof(std::int16_t);
  if (format.encoding != 1 || format.channels != 1 || format.bitsPerSample != 16 || format.sampleRate <= 0 ||
      count == 0) {
    throw std::runtime_error(fmt::format("the clip \"{}\" is not a mono 16-bit WAV file", asset));
  }

  std::vector<std::size_t> bounds{0};
  const std::string_view cues = FindChunk(file, "cue ");
  // After the count come the points, each ending in its sample offset.
  for (std::size_t at = kCuePointSize; at < cues.size(); at += kCuePointSize) {
    const std::size_t start = ReadAt<std::uint32_t>(cues, at);
    // Keeps the bounds rising and inside the data, so that no take is empty. With 1000 samples and
    // cues at 0, 400, 400 and 1200, the bounds become 0, 400, 1000: takes of 400 and 600 samples.
    if (start > bounds.back() && start < count) bounds.push_back(start);
  }
  bounds.push_back(count);

  Wave wave{std::string(asset), format.sampleRate};
  for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
    auto& take = wave.takes.emplace_back(bounds[i + 1] - bounds[i]);
    std::memcpy(take.data(), &data[bounds[i] * sizeof(std::int16_t)], std::span(take).size_bytes());
  }
  return wave;
}

std::string EncodeStereoWav(std::span<const float> samples, int sampleRate) {
  const Format format{
      .channels = 2, .sampleRate = sampleRate, .bytesPerSecond = sampleRate * 4, .bytesPerFrame = 4};
  std::string data;
  for (float sample : samples) {
    // Clamped before scaling, because a louder sample would overflow 16 bits; 1 becomes 32767 and
    // -1 becomes -32767.
    data += BytesOf(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.f, 1.f) * INT16_MAX)));
  }
  // "WAVE" is part of the outer chunk's content, so the RIFF size includes its four bytes.
  return Chunk("RIFF", "WAVE" + Chunk("fmt ", BytesOf(format)) + Chunk("data", data));
}

}  // namespace kk
