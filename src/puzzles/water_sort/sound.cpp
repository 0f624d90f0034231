#include "puzzles/water_sort/sound.h"

#include "engine/core/node.h"
#include "kit/sounds.h"

namespace kk::water_sort {
namespace {

constexpr float kMusicVolume = 0.45f;

const char* ClipOf(Sound sound) {
  switch (sound) {
    case Sound::ButtonClick: return "kit/click";
    case Sound::AddPowerUp: return "kit/sparkle";
    case Sound::LevelComplete: return "kit/win";
    case Sound::SelectTube: return "water_sort/clink";
    case Sound::TubeComplete: return "water_sort/complete";
    case Sound::Pour: return "water_sort/pour";
    case Sound::Coins: return "kit/coin";
    case Sound::WheelNotch: return "kit/tick";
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
  // The source's wish to play on enabling is the music switch, so that the app's sound switch brings the
  // music back only when the game wants it.
  music = node().Add("Music").With<AudioSource>("water_sort/music", kMusicVolume).Looping().PlayingOnEnable();
  kit::GateSounds(*this, [this] { return !isSoundMute_; });
}

void AudioManagerWaterSort::Play(Sound sound, float pitch) {
  // The kit's buttons click by themselves.
  if (sound == Sound::ButtonClick || isSoundMute_) return;
  if (source_) source_->PlayOneShot(ClipOf(sound), 1, pitch);
}

void AudioManagerWaterSort::BgController(bool play) {
  if (!music) return;
  music->playOnEnable = play;
  if (play) {
    music->Play();
  } else {
    music->Stop();
  }
}

}  // namespace kk::water_sort
