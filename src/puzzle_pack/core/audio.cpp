#include "puzzle_pack/core/audio.h"

#include "engine/storage/store.h"
#include "puzzle_pack/core/configs.h"

namespace kk::puzzle_pack {

void AudioManagerConnect::OnCreate() {
  g_intance = this;
  Init();
}

void AudioManagerConnect::Init() {
  switch_bg_ = store::GetInt("LocalData_Music", 1);
  switch_eff_ = store::GetInt("LocalData_Effect", 1);
}

void AudioManagerConnect::PlayBgMusic() {
  if (!audio_bg) return;
  if (switch_bg_ == 1) {
    audio_bg->PlayIfSilent();
  } else {
    audio_bg->Stop();
  }
}

void AudioManagerConnect::StopBgMusic() {
  if (audio_bg) audio_bg->Stop();
}

void AudioManagerConnect::PlayEffect(const std::string& idx, float pitch) {
  const TSound* sound = Configs::TSounds.Find(idx);
  if (!sound || switch_eff_ != 1 || !audio_eff || !AudioClip::Exists(sound->Path)) return;
  audio_eff->PlayOneShot(AudioClip(sound->Path), 1, pitch);
}

void AudioManagerConnect::SetMusicSwitch(int value) {
  switch_bg_ = value;
  store::SetInt("LocalData_Music", value);
}

void AudioManagerConnect::SetEffectSwitch(int value) {
  switch_eff_ = value;
  store::SetInt("LocalData_Effect", value);
}

}  // namespace kk::puzzle_pack
