/*
 * Builds one audio source for each entry of a fixed table and plays, stops and mutes them by name.
 * Sounds::Play and Sounds::Stop turn an enumerator into its table name through NameOf, and the
 * manager looks that name up in `sounds`. The music must stay first in the table, because
 * BgController and KillAllSounds find it by position.
 */
#include "puzzles/water_sort/sound.h"

#include <array>

#include "engine/core/node.h"
#include "kit/sounds.h"

namespace kk::water_sort {
namespace {

constexpr float kMusicVolume = 0.45f;

struct Entry {
  Sound sound;
  const char* name;
  const char* clip;
};

// The music comes first.
constexpr std::array kTable{
    Entry{Sound::Music, "Bg", "water_sort/music"},
    Entry{Sound::ButtonClick, "Button Click", "kit/click"},
    Entry{Sound::AddPowerUp, "Add Power Up", "kit/sparkle"},
    Entry{Sound::LevelComplete, "Level Complete", "kit/win"},
    Entry{Sound::SelectTube, "Select Tube", "water_sort/clink"},
    Entry{Sound::TubeComplete, "Tube Complete", "water_sort/complete"},
    Entry{Sound::Pour, "Water Pouring", "water_sort/pour"},
    Entry{Sound::Coins, "Coins", "kit/coin"},
    Entry{Sound::WheelNotch, "Wheel Notch", "kit/tick"},
};

}  // namespace

// A sound without a table entry gives an empty view, so a new enumerator needs its row too.
std::string_view NameOf(Sound sound) {
  for (const Entry& entry : kTable) {
    if (entry.sound == sound) return entry.name;
  }
  return {};
}

void AudioManagerWaterSort::OnCreate() {
  // A second manager removes its own node and makes no sources; the first stays in charge.
  if (instance && instance.get() != this) {
    node().Destroy();
    return;
  }
  instance = *this;
  for (const Entry& entry : kTable) {
    const bool music = entry.sound == Sound::Music;
    // The last two values are `loop` and `playOnAwake`, true for the music alone.
    SoundWater sound{entry.name, entry.clip, music ? kMusicVolume : 1, music, music};
    auto& source = node().Add(entry.name).With<AudioSource>(sound.clip, sound.volum);
    // The music's wish to play on enabling is the music switch, so that the app's sound switch brings it
    // back only when the game wants it.
    if (music) source.Looping().PlayingOnEnable();
    sound.source = source;
    sounds.push_back(std::move(sound));
  }
  // The flag is read when the gate asks, so SetSoundMute needs no new registration.
  kit::GateSounds(*this, [this] { return !isSoundMute_; });
}

// The result points into `sounds`, so it must not be kept while that vector may grow.
SoundWater* AudioManagerWaterSort::Find(std::string_view name) {
  for (SoundWater& sound : sounds) {
    if (sound.name == name) return &sound;
  }
  LogError("Sound {} not found", name);
  return nullptr;
}

void AudioManagerWaterSort::Play(std::string_view name, float pitch) {
  SoundWater* sound = Find(name);
  // The kit's buttons click by themselves.
  if (!sound || isSoundMute_ || name == NameOf(Sound::ButtonClick) || !sound->source) return;
  // A pour onto 2 units that adds 2 asks for exp2(3 / 12), about 1.19, and takes the one-shot
  // path.
  if (pitch == 1) {
    sound->source->Play();
  } else {
    sound->source->PlayOneShot(sound->clip, 1, pitch);
  }
}

void AudioManagerWaterSort::Stop(std::string_view name) {
  if (SoundWater* sound = Find(name); sound && sound->source) sound->source->Stop();
}

void AudioManagerWaterSort::BgController(bool play) {
  if (sounds.empty() || !sounds.front().source) return;
  AudioSource& music = *sounds.front().source;
  music.playOnEnable = play;
  if (play) {
    music.Play();
  } else {
    music.Stop();
  }
}

void AudioManagerWaterSort::KillAllSounds() {
  // Starts at 1 to pass over the music.
  for (std::size_t i = 1; i < sounds.size(); ++i) {
    if (sounds[i].source) sounds[i].source->Stop();
  }
}

}  // namespace kk::water_sort
