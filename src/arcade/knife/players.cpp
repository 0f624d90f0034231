#include "arcade/knife/players.h"

#include "arcade/knife/framework.h"

namespace kk::knife {
namespace {

constexpr char kMusicKey[] = "music_enabled";
constexpr char kSoundKey[] = "sound_enabled";

template <class Index>
const std::string& ClipOf(const std::vector<std::string>& clips, Index index) {
  static const std::string none;
  const auto at = static_cast<std::size_t>(index);
  return at < clips.size() ? clips[at] : none;
}

}  // namespace

// Music.

bool Music::IsEnabled() { return CUtils::GetBool(kMusicKey, true); }

void Music::SetEnabled(bool enabled, bool updateMusic) {
  CUtils::SetBool(kMusicKey, enabled);
  if (updateMusic) UpdateSetting();
}

void Music::UpdateSetting() {
  if (!audioSource) return;
  if (IsEnabled()) {
    Play(currentType);
  } else {
    audioSource->Stop();
  }
}

void Music::Play(Type type) {
  if (type == Type::None || !audioSource) return;
  if (type != currentType || !audioSource->playing()) Start(&Music::ChangeMusic, type);
}

Routine Music::ChangeMusic(Type type) {
  // The old track fades out before the new one begins.
  while (audioSource->volume() >= 0.1f) {
    audioSource->SetVolume(audioSource->volume() - 0.2f);
    co_await Wait(0.1s);
  }
  audioSource->Stop();
  currentType = type;
  const std::string& clip = ClipOf(musicClips, type);
  audioSource->clip = clip.empty() ? AudioClip() : AudioClip(clip);
  if (IsEnabled()) audioSource->Play();
  audioSource->SetVolume(1);
}

void Music::Stop() {
  if (audioSource) audioSource->Stop();
}

// Sound.

void Sound::OnCreate() {
  instance = this;
  UpdateSetting();
}

bool Sound::IsEnabled() { return CUtils::GetBool(kSoundKey, true); }

void Sound::SetEnabled(bool enabled) {
  CUtils::SetBool(kSoundKey, enabled);
  UpdateSetting();
}

void Sound::UpdateSetting() {
  for (const Ref<AudioSource>& source : {audioSource, loopAudioSource}) {
    if (source) source->mute = !IsEnabled();
  }
}

void Sound::Play(const std::string& clip) {
  if (audioSource && !clip.empty()) audioSource->PlayOneShot(clip);
}

void Sound::Play(AudioSource& source) {
  if (IsEnabled()) source.Play();
}

void Sound::PlayButton(Button type) { Play(ClipOf(buttonClips, type)); }

void Sound::Play(Others type, float volume) {
  if (!audioSource) return;
  audioSource->SetVolume(volume);
  Play(ClipOf(otherClips, type));
}

void Sound::PlayLooping(Others type, float volume) {
  const std::string& clip = ClipOf(otherClips, type);
  if (!loopAudioSource || clip.empty()) return;
  loopAudioSource->SetVolume(volume);
  loopAudioSource->PlayOneShot(clip);
}

void Sound::StopLooping() {
  if (loopAudioSource) loopAudioSource->Stop();
}

// The clock label.

void TimerText::OnStart() {
  if (!textUI) textUI = node().Get<ui::Text>();
  UpdateText();
  if (runOnStart) Run();
}

void TimerText::UpdateText() {
  if (!textUI) return;
  const int hours = timeValue / 3600;
  const int minutes = timeValue / 60 % 60;
  const int seconds = timeValue % 60;
  if (showHour && showMinute) {
    textUI->SetText(showSecond ? fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds)
                               : fmt::format("{:02}:{:02}", hours, minutes));
  } else {
    textUI->SetText(fmt::format("{:02}:{:02}", minutes, seconds));
  }
}

void TimerText::Run() {
  if (isRunning) return;
  if (timeValue <= 0) return Complete();
  isRunning = true;
  Start(&TimerText::Count);
}

Routine TimerText::Count() {
  UpdateText();
  while (true) {
    co_await Wait(1s);
    timeValue += countUp ? 1 : -1;
    UpdateText();
    if (!countUp && timeValue <= 0) {
      isRunning = false;
      Complete();
      co_return;
    }
  }
}

void TimerText::Complete() {
  if (onCountDownComplete) onCountDownComplete();
}

void TimerText::Stop() {
  isRunning = false;
  Component::Stop(&TimerText::Count);
}

void TimerText::SetTime(int value) {
  timeValue = std::max(value, 0);
  UpdateText();
}

void TimerText::AddTime(int value) {
  timeValue += value;
  UpdateText();
}

}  // namespace kk::knife
