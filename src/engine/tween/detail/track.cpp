/*
 * Moves tweens through time and turns a position into a pass, an eased progress and the callbacks
 * due. In the tween phase, Run steps each running track through Advance, which hands the new
 * position to Seek. Seek takes the start values once, before the subclass shows anything, and
 * Rewind keeps them. The player owns its tracks until a sequence takes them over or a sweep drops
 * them.
 */
#include "engine/tween/detail/track.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/math/scalar.h"

namespace kk::detail {
namespace {

constexpr double kTolerance = 1e-4;

void Advance(Track& track) {
  const double step = timing::Delta(track.clock);
  // A tween without length must complete even while its clock stands still, so it is sought on a
  // step of zero too.
  if (step == 0 && track.Length() > 0) return;
  track.Seek(track.position() + (track.backwards ? -step : step));
  if (track.backwards && track.position() == 0) track.paused = true;
}

}  // namespace

double Track::Length() const {
  return passes == kEndless ? std::numeric_limits<double>::infinity() : delay + double{duration} * passes;
}

void Track::Seek(double position) {
  const bool atEnd = position + kTolerance >= Length();
  position_ = atEnd ? Length() : std::max(position, 0.0);
  if (position_ < delay && !begun_) return;

  if (!std::exchange(begun_, true)) {
    On(Tween::Moment::Start)();
    // The start callback may have killed the tween or its target, and Begin would then read from
    // something gone.
    if (!IsLive()) return;
    Begin();
  }

  const double played = std::max(position_ - delay, 0.0);
  // With a delay of 1, a duration of 2 and position 6, 5 have been played: that is pass 2, halfway
  // through.
  const int pass = atEnd ? passes - 1 : duration > 0 ? static_cast<int>(played / duration) : 0;
  // A long step still shows the end of every pass it jumps over, which lets a looping sequence
  // finish its items each time.
  while (pass_ < pass && IsLive()) {
    ShowPass(1);
    ++pass_;
    if (loop == Loop::Restart && IsLive()) ShowStart();
  }
  if (!IsLive()) return;
  pass_ = pass;
  ShowPass(atEnd || duration == 0 ? 1 : static_cast<float>(played / duration - pass));

  // The flag is set first, so that a completion callback can restart its own tween.
  if (IsLive() && !std::exchange(complete_, atEnd) && atEnd) On(Tween::Moment::Complete)();
}

void Track::ShowPass(float time) {
  const bool returning = loop == Loop::Yoyo && pass_ % 2 == 1;
  Show(Eased(ease, returning ? 1 - time : time) + (loop == Loop::Onward ? static_cast<float>(pass_) : 0));
}

void Track::Rewind() {
  position_ = 0;
  pass_ = 0;
  complete_ = false;
  if (begun_ && IsLive()) ShowStart();
}

Tween TweenPlayer::Add(std::unique_ptr<Track> track) {
  return Tween(*tracks_.emplace_back(std::move(track)));
}

std::unique_ptr<Track> TweenPlayer::Release(const Track& track) {
  const auto owner =
      std::find_if(tracks_.rbegin(), tracks_.rend(), [&](const auto& t) { return t.get() == &track; });
  // Moving the pointer out leaves a null entry, so the indices that Run goes by stay valid.
  return owner == tracks_.rend() ? nullptr : std::move(*owner);
}

std::vector<Tween> TweenPlayer::Of(const Object& target) const {
  std::vector<Tween> found;
  for (const auto& track : tracks_) {
    if (track && track->alive() && track->target.get() == &target) found.emplace_back(*track);
  }
  return found;
}

void TweenPlayer::Run(Phase phase) {
  if (phase != Phase::Tweens) return;
  // By index: tweens that callbacks make join in on the next frame.
  for (std::size_t i = 0, count = tracks_.size(); i < count; ++i) {
    Track* track = tracks_[i].get();
    if (!track || !track->IsLive() || track->paused || track->IsOnHold()) continue;
    if (track->complete() && !track->backwards) continue;
    if (!Guard("A tween", track->target.get(), [track] { Advance(*track); })) track->Kill();
  }
  DropEnded();
}

void TweenPlayer::DropEnded() {
  std::erase_if(tracks_, [](const auto& track) {
    return !track || !track->IsLive() || (track->complete() && !track->reusable);
  });
}

}  // namespace kk::detail
