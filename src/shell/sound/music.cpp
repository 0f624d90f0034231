/*
 * Moves the volume of one lasting source a little each frame towards a target that depends on how
 * many zones are enabled, a count that MusicZone components raise and lower.
 */
#include "shell/sound/music.h"

#include "engine/core/per_run.h"
#include "shell/persistence.h"

namespace kk::shell {
namespace {

constexpr float kVolume = 0.7f;
constexpr float kFadePerSecond = 1;

// A count rather than a flag, so one zone's end does not silence another.
int& enabledZones = PerRun(0);

}  // namespace

void BGDont::OnCreate() {
  music_ = node().Get<AudioSource>();
  KeepFirst(instance_, *this);
}

void BGDont::OnFrame() {
  const float wanted = enabledZones > 0 ? kVolume : 0;
  music_->SetVolume(MoveTowards(music_->volume(), wanted, kFadePerSecond * timing::RealDelta()));
  if (music_->volume() > 0) {
    music_->PlayIfSilent();
  } else {
    music_->Pause();
  }
}

void MusicZone::OnEnable() { ++enabledZones; }
void MusicZone::OnDisable() { --enabledZones; }

}  // namespace kk::shell
