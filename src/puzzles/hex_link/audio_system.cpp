/*
 * Keeps the clips in a map by effect name and plays each effect on its own child of sfxGo, which
 * SfxPlayer provides when it is created; before that nothing plays. The sfxs list holds the
 * playing effects so that they can be paused and resumed together, and an effect takes itself off
 * the list when it ends.
 */
#include "puzzles/hex_link/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/core/timing.h"
#include "puzzles/hex_link/storage.h"
#include "shell/sound/sound_switch.h"

namespace kk::hex_link {

void AudioSystem::Init() {
  allMusic.clear();
  for (const AudioClip& clip : AudioClip::LoadAll(Res::Path(Res::MUSIC_FOLDER))) {
    std::string name = clip.name();
    // The chain's steps "p1" to "p14" are one family of clips, "p_1" to "p_14".
    if (name.starts_with("p_")) name.erase(1, 1);
    allMusic[name] = clip;
  }
  // With nothing stored the sound is on; a stored text other than "true" turns it off.
  isSound = Storage::ReadConfig(Storage::kSound, "true") == "true";
  sfxs.clear();
}

void AudioSystem::SwitchSound(bool open) {
  const bool changed = isSound != open;
  isSound = open;
  if (changed) Storage::WriteConfig(Storage::kSound, open ? "true" : "false");
  // Turned only when it differs, since SfxPlayer listens to this switch and calls back here.
  if (auto& shellSwitch = shell::SoundControllerNew::instance; shellSwitch && shell::SoundOn() != open) {
    if (open) {
      shellSwitch->EnableSound();
    } else {
      shellSwitch->DisableSound();
    }
  }
}

void AudioSystem::PlayOneShotEffect(std::string_view sound) {
  if (!isSound || !sfxGo) return;
  Node& go = sfxGo->Add("");
  const auto clip = allMusic.find(std::string(sound));
  // An empty clip makes the effect remove itself in OnStart.
  go.With<sfxCtrl>().sfx = clip == allMusic.end() ? AudioClip() : clip->second;
  sfxs.push_back(go);
}

void AudioSystem::RemoveEffect(const Node& go) {
  // References whose node is gone are dropped in the same pass.
  std::erase_if(sfxs, [&](const Ref<Node>& effect) { return !effect || effect.get() == &go; });
}

void AudioSystem::PauseSound() {
  if (!isSound) return;
  for (const Ref<Node>& effect : sfxs)
    if (effect)
      if (const Ref<sfxCtrl> ctrl = effect->Get<sfxCtrl>()) ctrl->PauseSfx();
}

void AudioSystem::ResumeSound() {
  if (!isSound) return;
  for (const Ref<Node>& effect : sfxs)
    if (effect)
      if (const Ref<sfxCtrl> ctrl = effect->Get<sfxCtrl>()) ctrl->ResumeSfx();
}

void sfxCtrl::OnStart() {
  if (!sfx) return Remove();
  AS = node().With<kk::AudioSource>(sfx);
  // A clip of 1.5 s gives its object 3 s; frames spent paused do not count towards them.
  totalTime = 2 * static_cast<float>(sfx.length().count());
  AS->Play();
}

void sfxCtrl::OnFrame() {
  if (isPause) return;
  curTime += timing::Delta();
  if (curTime >= totalTime) Remove();
}

void sfxCtrl::Remove() {
  AudioSystem::RemoveEffect(node());
  node().Destroy();
}

void sfxCtrl::PauseSfx() {
  if (isPause || !AS) return;
  AS->Pause();
  isPause = true;
}

void sfxCtrl::ResumeSfx() {
  if (!isPause || !AS) return;
  AS->Resume();
  isPause = false;
}

void SfxPlayer::OnCreate() {
  instance = this;
  AudioSystem::sfxGo = node();
  AudioSystem::sfxs.clear();
}

void SfxPlayer::OnStart() {
  if (auto& shellSwitch = shell::SoundControllerNew::instance) {
    shellSwitch->switched.Add(*this, [](bool on) { AudioSystem::SwitchSound(on); });
  }
  // Passing the current value stores nothing, but brings the shell's switch into line with the
  // game's.
  AudioSystem::SwitchSound(AudioSystem::isSound);
}

void SfxPlayer::OnPause(bool paused) {
  if (paused) {
    AudioSystem::PauseSound();
  } else {
    AudioSystem::ResumeSound();
  }
}

}  // namespace kk::hex_link
