/*
 * Plays tweens on a common timeline that is a track itself, so sequences can loop, run backwards
 * and nest. Adding a tween takes it from the player, and from then on the timeline alone drives it
 * by seeking it to the time since its start. Items stay sorted by start, which both directions of
 * play rely on. Delays and loops must be set before a tween is added, as its length is read then.
 */
#include <ranges>

#include "engine/tween/detail/track.h"

namespace kk {
namespace {

using detail::Track;
using detail::TweenPlayer;

class Timeline final : public Track {
 public:
  explicit Timeline(Object& owner) : Track(owner, 0) {}

  float lastStart = 0;

  void Insert(float start, Track& track) {
    // Checked before the release, so that a refused tween stays with the player.
    if (track.passes == kEndless) throw std::logic_error("an endless tween cannot join a sequence");
    std::unique_ptr<Track> owned = Use<TweenPlayer>().Release(track);
    if (!owned) throw std::logic_error("the tween already belongs to a sequence");
    lastStart = start;
    duration = std::max(duration, start + static_cast<float>(track.Length()));
    // The upper bound puts a tween behind those with the same start, so the one added later also
    // writes later.
    items_.insert(std::ranges::upper_bound(items_, start, {}, &Item::start), {start, std::move(owned)});
  }

  // Callers count on a completion coming later, even when there turned out to be nothing to animate.
  bool IsOnHold() const override { return duration == 0 && timing::Frame() == madeOnFrame_; }

 private:
  struct Item {
    float start;
    std::unique_ptr<Track> track;
  };

  void Show(float progress) override {
    const float time = progress * duration;
    if (time < std::exchange(time_, time)) {
      StepBack(time);
      return;
    }
    for (const auto& [start, track] : items_) {
      if (start > time || !IsLive()) break;
      if (track->IsLive() && !track->complete()) track->Seek(time - start);
    }
  }

  // Backwards, so that of several tweens on one property the earliest is written last.
  void StepBack(float time) {
    for (const auto& [start, track] : items_ | std::views::reverse) {
      // An item that ends by this time keeps its end pose. Going from 1.5 to 0.5 with items at 0
      // and 1, each 1 long, rewinds the second and seeks the first to 0.5.
      if (!track->IsLive() || start + track->Length() <= time) continue;
      if (start < time) {
        track->Seek(time - start);
      } else if (track->position() > 0 || track->complete()) {
        track->Rewind();
      }
    }
  }

  void ShowStart() override {
    time_ = 0;
    for (const Item& item : items_ | std::views::reverse) item.track->Rewind();
  }

  std::vector<Item> items_;
  float time_ = 0;
  std::int64_t madeOnFrame_ = timing::Frame();
};

Timeline* TimelineOf(const Ref<Object>& handle) { return static_cast<Timeline*>(handle.get()); }

}  // namespace

Sequence::Sequence(Object& owner) : Tween(Use<TweenPlayer>().Add(std::make_unique<Timeline>(owner))) {}

Sequence Sequence::Then(Tween tween) const {
  return track_ ? At(Seconds(TimelineOf(track_)->duration), tween) : *this;
}

Sequence Sequence::With(Tween tween) const {
  return track_ ? At(Seconds(TimelineOf(track_)->lastStart), tween) : *this;
}

Sequence Sequence::At(Seconds time, Tween tween) const {
  if (track_ && tween.track_) TimelineOf(track_)->Insert(time.count(), static_cast<Track&>(*tween.track_));
  return *this;
}

Sequence Sequence::Wait(Seconds pause) const {
  // After a tween of 0.3, a wait of 0.5 makes Then start at 0.8, while With still joins that tween
  // at 0.
  if (Timeline* timeline = TimelineOf(track_)) timeline->duration += pause.count();
  return *this;
}

// An empty timeline has no length, so it completes at the first seek that reaches it.
Tween Sequence::Instant(Object& owner) { return Sequence(owner); }

}  // namespace kk
