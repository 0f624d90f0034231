/*
 * Two switches, held in memory and in the store, decide whether music and effects sound. Both are
 * read when the component is created and again when it starts, and the start also plays or stops
 * the music. The setters write a new value to memory and store together. PlayEffect finds its clip
 * through Configs::TSounds, so that table has to be loaded before an id can sound.
 */
#include "puzzle_pack/core/audio.h"

#include "engine/storage/store.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/player_state.h"

namespace kk::puzzle_pack {

void AudioManagerConnect::OnCreate() {
  g_intance = this;
  // The host may ask for the music in the frame that shows the pack, before the first frame reads them.
  switch_bg = store::GetInt("LocalData_Music", Constant::SWITCH_OPEN);
  switch_eff = store::GetInt("LocalData_Effect", Constant::SWITCH_OPEN);
}

void AudioManagerConnect::OnStart() { Init(); }

void AudioManagerConnect::Init() {
  switch_bg = store::GetInt("LocalData_Music", Constant::SWITCH_OPEN);
  switch_eff = store::GetInt("LocalData_Effect", Constant::SWITCH_OPEN);
  PlayBgMusic();
}

void AudioManagerConnect::PlayBgMusic() {
  // AddAudio sets the source only after the component exists, so a call that comes earlier does
  // nothing.
  if (!audio_bg) return;
  if (switch_bg == Constant::SWITCH_OPEN) {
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
  // The null row is tested first because the last test reads its path.
  if (!sound || switch_eff != Constant::SWITCH_OPEN || !audio_eff || !AudioClip::Exists(sound->Path)) return;
  audio_eff->PlayOneShot(AudioClip(sound->Path), 1, pitch);
}

void AudioManagerConnect::SetMusicSwitch(int value) {
  switch_bg = value;
  store::SetInt("LocalData_Music", value);
}

void AudioManagerConnect::SetEffectSwitch(int value) {
  // PlayEffect reads this field on each call, so a change counts from the next effect and does not
  // cut one already playing.
  switch_eff = value;
  store::SetInt("LocalData_Effect", value);
}

AudioManagerConnect& AddAudio(Node& holder) {
  auto& audio = holder.Add("Pack Audio").With<AudioManagerConnect>();
  auto& music = audio.node().Add("Music").With<AudioSource>("kit/music", 0.5f);
  music.loop = true;
  audio.audio_bg = music;
  audio.audio_eff = audio.node().Add("Effects").With<AudioSource>();
  audio.audioComplete = audio.node().Add("Complete").With<AudioSource>("puzzle_pack/chime");
  audio.audioAchievement = audio.node().Add("Achievement").With<AudioSource>("kit/coin", 0.6f);
  return audio;
}

}  // namespace kk::puzzle_pack
