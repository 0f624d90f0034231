/*
 * Turns asset names into decoded waves by way of the AssetCache, which is handed a loader that
 * reads and decodes the file. A clip holds just a shared pointer to its wave, and the queries
 * below treat a null one as an empty clip of length zero.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/wave.h"
#include "engine/core/assets.h"

namespace kk {
namespace {

constexpr std::string_view kExtension = ".wav";

std::string FileOf(std::string_view asset) { return std::string(asset).append(kExtension); }

}  // namespace

AudioClip::AudioClip(std::string_view asset)
    : wave_(Use<AssetCache<Wave>>().Get(
          asset, [asset] { return std::make_shared<Wave>(DecodeWav(asset, assets::Read(FileOf(asset)))); })) {
}

bool AudioClip::Exists(std::string_view asset) { return assets::Exists(FileOf(asset)); }

std::vector<AudioClip> AudioClip::LoadAll(std::string_view folder) {
  std::vector<AudioClip> clips;
  for (std::string_view file : assets::List(folder)) {
    // The constructor appends the extension again, so "hex/a.wav" must be passed on as "hex/a".
    if (file.ends_with(kExtension)) clips.emplace_back(file.substr(0, file.size() - kExtension.size()));
  }
  return clips;
}

// Without a slash `rfind` gives npos, and npos + 1 wraps to 0, which keeps the whole name.
std::string AudioClip::name() const { return wave_ ? wave_->asset.substr(wave_->asset.rfind('/') + 1) : ""; }

Seconds AudioClip::length() const {
  double longest = 0;
  for (int take = 0; wave_ && take < std::ssize(wave_->takes); ++take) {
    longest = std::max(longest, wave_->Length(take));
  }
  return Seconds(longest);
}

}  // namespace kk
