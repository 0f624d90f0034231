/*
 * Passes the calls made on a handle to the track behind it, as long as that track and its target
 * both exist. Settings write plain fields that the track reads as it plays, so they return the
 * handle for chaining. Control calls either set the paused and backwards flags, which the player
 * heeds on its next run, or seek and rewind the track at once.
 */
#include "engine/tween/handle.h"

#include "engine/tween/detail/track.h"

namespace kk {
namespace {

using detail::Track;

Track* Live(const Ref<Object>& handle) {
  // The cast is unchecked: a handle must hold a Track and no other object.
  auto* track = static_cast<Track*>(handle.get());
  return track && track->IsLive() ? track : nullptr;
}

}  // namespace

Tween Tween::Ease(kk::Ease ease) const {
  if (Track* track = Live(track_)) track->ease = ease;
  return *this;
}

Tween Tween::Delay(Seconds delay) const {
  if (Track* track = Live(track_)) track->delay = std::max(delay.count(), 0.f);
  return *this;
}

Tween Tween::Loops(int passes, Loop loop) const {
  if (Track* track = Live(track_)) {
    // Any negative count means endless, and 0 is raised to 1.
    track->passes = passes < 0 ? Track::kEndless : std::max(passes, 1);
    track->loop = loop;
  }
  return *this;
}

Tween Tween::Forever(Loop loop) const { return Loops(Track::kEndless, loop); }

Tween Tween::Relative() const {
  if (Track* track = Live(track_)) track->relative = true;
  return *this;
}

Tween Tween::InRealTime() const {
  if (Track* track = Live(track_)) track->clock = Clock::Real;
  return *this;
}

Tween Tween::Reusable() const {
  if (Track* track = Live(track_)) track->reusable = true;
  return *this;
}

Tween Tween::On(Moment moment, Object& owner, std::function<void()> call) const {
  if (Track* track = Live(track_)) track->On(moment).Add(owner, std::move(call));
  return *this;
}

bool Tween::alive() const {
  const Track* track = Live(track_);
  // A completed tween counts as ended at once, though the player may not have swept it yet.
  return track && (track->reusable || !track->complete());
}

bool Tween::playing() const {
  const Track* track = Live(track_);
  return track && !track->paused && (track->backwards || !track->complete());
}

void Tween::Kill() const {
  if (Track* track = Live(track_)) track->Kill();
}

void Tween::Complete() const {
  Track* track = Live(track_);
  // This goes through Seek, so a tween still in its delay also runs its start callback and takes
  // its start values first.
  if (track && !track->complete() && track->passes != Track::kEndless) track->Seek(track->Length());
}

void Tween::Pause() const {
  if (Track* track = Live(track_)) track->paused = true;
}

void Tween::Play() const {
  if (Track* track = Live(track_)) track->paused = track->backwards = false;
}

void Tween::PlayBackwards() const {
  if (Track* track = Live(track_)) {
    track->backwards = true;
    // At position 0 there is nothing to play back, so it must not count as playing.
    track->paused = track->position() == 0;
  }
}

void Tween::Restart() const {
  Rewind();
  Play();
}

void Tween::Rewind() const {
  Pause();
  if (Track* track = Live(track_)) track->Rewind();
}

Waiting Tween::operator co_await() const {
  // Pausing or killing the tween releases the waiting routine as well, since neither leaves it
  // playing.
  return WaitUntil([tween = *this] { return !tween.playing(); });
}

}  // namespace kk
