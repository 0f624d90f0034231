#include "kit/sounds.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/per_run.h"
#include "engine/core/scene.h"

namespace kk::kit {
namespace {

struct Gate {
  Ref<Object> owner;
  std::function<bool()> allowed;
};

bool& soundOn = PerRun(true);
auto& gates = PerRun<std::vector<Gate>>();
Ref<AudioSource> speaker;

bool Allowed() {
  std::erase_if(gates, [](const Gate& gate) { return !gate.owner; });
  return std::ranges::all_of(gates, [](const Gate& gate) { return gate.allowed(); });
}

}  // namespace

void PlaySound(const AudioClip& clip, float volume, float pitch) {
  if (!soundOn || !Allowed()) return;
  if (!speaker) {
    speaker = scenes::Active().Add("Interface Sounds").With<AudioSource>().InGroup(MixerGroup::Sound);
    speaker->node().MakePersistent();
  }
  speaker->SetEnabled(true);
  speaker->PlayOneShot(clip, volume, pitch);
}

void SetSoundOn(bool on) { soundOn = on; }

void GateSounds(Object& owner, std::function<bool()> allowed) {
  gates.push_back({Ref<Object>(owner), std::move(allowed)});
}

}  // namespace kk::kit
