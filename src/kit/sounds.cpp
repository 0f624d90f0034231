#include "kit/sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/per_run.h"
#include "engine/core/scene.h"

namespace kk::kit {
namespace {

bool& soundOn = PerRun(true);
Ref<AudioSource> speaker;

}  // namespace

void PlaySound(const AudioClip& clip, float volume, float pitch) {
  if (!soundOn) return;
  if (!speaker) {
    speaker = scenes::Active().Add("Interface Sounds").With<AudioSource>().InGroup(MixerGroup::Sound);
    speaker->node().MakePersistent();
  }
  speaker->SetEnabled(true);
  speaker->PlayOneShot(clip, volume, pitch);
}

void SetSoundOn(bool on) { soundOn = on; }

}  // namespace kk::kit
