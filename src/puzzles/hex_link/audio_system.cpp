#include "puzzles/hex_link/audio_system.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/audio/audio_source.h"
#include "puzzles/hex_link/storage.h"
#include "shell/sound/sound_switch.h"

namespace kk::hex_link {

void AudioSystem::Init() { isSound = Storage::ReadConfig(Storage::kSound, "true") == "true"; }

void AudioSystem::SwitchSound(bool open) {
  const bool changed = isSound != open;
  isSound = open;
  if (changed) Storage::WriteConfig(Storage::kSound, open ? "true" : "false");
  if (auto& shellSwitch = shell::SoundControllerNew::instance; shellSwitch && shell::SoundOn() != open) {
    if (open) {
      shellSwitch->EnableSound();
    } else {
      shellSwitch->DisableSound();
    }
  }
}

void AudioSystem::PlayEffect(std::string_view sound) {
  if (isSound && SfxPlayer::instance) SfxPlayer::instance->Play(sound);
}

void SfxPlayer::OnCreate() {
  instance = this;
  node().Ensure<AudioSource>();
}

void SfxPlayer::OnStart() {
  if (auto& shellSwitch = shell::SoundControllerNew::instance) {
    shellSwitch->switched.Add(*this, [](bool on) { AudioSystem::SwitchSound(on); });
  }
  AudioSystem::SwitchSound(AudioSystem::isSound);
}

void SfxPlayer::Play(std::string_view sound) {
  // The chain's steps "p1" to "p14" are one family of clips.
  const bool step = sound.size() > 1 && sound[0] == 'p' && std::isdigit(static_cast<unsigned char>(sound[1]));
  const std::string clip = sound == "btn" ? std::string("kit/click")
                           : step         ? fmt::format("hex_link/p_{}", sound.substr(1))
                                          : fmt::format("hex_link/{}", sound);
  node().Get<AudioSource>()->PlayOneShot(clip);
}

}  // namespace kk::hex_link
