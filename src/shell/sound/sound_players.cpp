/*
 * Small components that turn presses, collisions and a timer into calls on an AudioSource, some
 * with a vibration.
 */
#include "shell/sound/sound_players.h"

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "shell/haptics.h"
#include "shell/sound/sound_switch.h"

namespace kk::shell {
namespace {

constexpr Seconds kClipChangeInterval = 0.5s;

AudioSource& SourceOf(const Node& node) { return *node.Get<AudioSource>(); }

}  // namespace

void soundplay::OnPress() { SourceOf(node()).PlayIfSilent(); }
void soundplay::OnRelease() { SourceOf(node()).Stop(); }

void RandomSoundPlayer::OnFrame() {
  if (input::PointerDown()) {
    // A new clip is picked only in silence; a press during a sound starts the same clip again.
    if (!AudioCo->playing()) AudioCo->clip = rng::Pick(myClip);
    AudioCo->Play();
  }
  if (input::PointerUp()) AudioCo->Stop();
}

void RandomSounds::OnStart() {
  Every(kClipChangeInterval, kClipChangeInterval, [this] {
    AudioSource& source = SourceOf(node());
    // A source that is sounding keeps its clip until a later tick finds it silent.
    if (!source.playing()) source.clip = rng::Pick(Rand);
  });
}

void PlaySoundOnCollision::OnStart() { SourceOf(node()).clip = chimeSound; }

void PlaySoundOnCollision::OnCollisionEnter(const Contact&) {
  Vibrate();
  if (SoundOn()) SourceOf(node()).Play();
}

void PlaySoundOnFire1::OnFrame() {
  if (!input::PointerDown()) return;
  SourceOf(node()).Play();
  Vibrate();
}

void BallsSoundPlay::OnCollisionEnter(const Contact& other) {
  if (other.node->tag() != "Player") return;
  Vibrate();
  // The source belongs to the object that hit, and repeated hits do not restart it.
  SourceOf(*other.node).PlayIfSilent();
}

}  // namespace kk::shell
