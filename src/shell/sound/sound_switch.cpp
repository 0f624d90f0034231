#include "shell/sound/sound_switch.h"

#include "engine/core/scene.h"
#include "kit/sounds.h"

namespace kk::shell {
namespace {

// Persistent sources outlive the switch that disabled them; the next switch takes them over from here.
auto& silenced = PerRun<std::vector<Ref<AudioSource>>>();

void EnableAll(const std::vector<Ref<AudioSource>>& sources) {
  for (const Ref<AudioSource>& source : sources) {
    if (source) source->SetEnabled(true);
  }
}

// The master group also quiets the sources that were hidden, or not yet there, at the last collection.
void SetSound(bool on) {
  SoundControllerNew::Sound = on;
  kit::SetSoundOn(on);
  audio::SetGroupDecibels(MixerGroup::Master, on ? 0 : audio::kSilentDecibels);
  if (on) EnableAll(std::exchange(silenced, {}));
}

}  // namespace

void SoundControllerNew::OnCreate() {
  instance = this;
  SetSound(true);
}

void SoundControllerNew::EnableSound() {
  EnableAll(AudioSourcess_);
  SetSound(true);
  switched(true);
}

void SoundControllerNew::DisableSound() {
  DisableSources();
  SetSound(false);
  switched(false);
}

void SoundControllerNew::AddSounds() {
  AudioSourcess_ = scenes::Active().FindAll<AudioSource>();
  if (!Sound) DisableSources();
}

void SoundControllerNew::DisableSources() {
  if (AudioSourcess_.empty()) Log("No Audio Source Found!");
  for (const Ref<AudioSource>& source : AudioSourcess_) {
    if (!source || !source->enabled()) continue;
    source->SetEnabled(false);
    silenced.push_back(source);
  }
}

void PlaySpawnedSound(Node& spawned) {
  if (SoundOn()) spawned.GetInChildren<AudioSource>()->Play();
}

}  // namespace kk::shell
