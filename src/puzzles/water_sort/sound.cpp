#include "puzzles/water_sort/sound.h"

#include "engine/core/node.h"

namespace kk::water_sort {
namespace {

const char* ClipOf(Sound sound) {
  switch (sound) {
    case Sound::ButtonClick: return "kit/click";
    case Sound::AddPowerUp: return "kit/sparkle";
    case Sound::LevelComplete: return "kit/win";
    case Sound::SelectTube: return "water_sort/clink";
    case Sound::TubeComplete: return "water_sort/complete";
    case Sound::Pour: return "water_sort/pour";
    case Sound::Coins: return "kit/coin";
  }
  return "kit/click";
}

}  // namespace

void AudioManagerWaterSort::OnCreate() {
  if (instance && instance.get() != this) {
    node().Destroy();
    return;
  }
  instance = *this;
  source_ = node().Ensure<AudioSource>();
}

void AudioManagerWaterSort::Play(Sound sound, float pitch) {
  // The kit's buttons click by themselves.
  if (sound == Sound::ButtonClick) return;
  if (source_) source_->PlayOneShot(ClipOf(sound), 1, pitch);
}

}  // namespace kk::water_sort
