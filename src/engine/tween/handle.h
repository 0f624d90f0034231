#pragma once

#include <functional>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/routine.h"
#include "engine/tween/ease.h"

namespace kk {

/// How each further pass of a looping tween begins.
enum class Loop {
  Restart,
  Yoyo,
  Onward,  ///< From where the last pass ended, by the same amount again.
};

/// A handle to a tween. The tween plays whether or not its handle is kept, also on an inactive node, and ends
/// with its target. Once it has ended, every call on the handle does nothing. A routine can co_await it.
class Tween {
 public:
  Tween() = default;
  explicit Tween(Ref<Object> track) : track_(track) {}

  // Settings, for right after making it.

  /// Out-quad unless set; sequences, punches, shakes and jumps are linear.
  Tween Ease(kk::Ease ease) const;
  Tween Delay(Seconds delay) const;
  /// Plays `passes` times in all; a yoyo there and back is two.
  Tween Loops(int passes, Loop loop = Loop::Restart) const;
  Tween Forever(Loop loop = Loop::Restart) const;
  /// The end value is an offset from the start value.
  Tween Relative() const;
  /// Goes on while game time stands still.
  Tween InRealTime() const;
  /// Outlives its completion, so that it can be restarted or played backwards.
  Tween Reusable() const;

  /// Each takes a lambda or a member function of `owner`, and is skipped if `owner` has ended.
  template <class Owner, class Callable>
  Tween OnStart(Owner& owner, Callable call) const {
    return On(Moment::Start, owner, BindTo(owner, std::move(call)));
  }
  template <class Owner, class Callable>
  Tween OnComplete(Owner& owner, Callable call) const {
    return On(Moment::Complete, owner, BindTo(owner, std::move(call)));
  }

  // Control.

  bool alive() const;
  bool playing() const;

  /// Ends it where it stands, without completion.
  void Kill() const;
  /// Jumps to its end and completes. An endless tween has none and plays on.
  void Complete() const;
  void Pause() const;
  void Play() const;
  void PlayBackwards() const;
  /// Both go back to the start value that it took the first time; Rewind then waits there.
  void Restart() const;
  void Rewind() const;

  /// Waits until it no longer plays.
  Waiting operator co_await() const;

  enum class Moment { Start, Complete };

 protected:
  friend class Sequence;

  Tween On(Moment moment, Object& owner, std::function<void()> call) const;

  Ref<Object> track_;
};

/// Tweens, pauses and calls on one timeline, which then is a tween itself. It ends with its owner.
///
///   Sequence(*this)
///       .Then(tween::Scale(lid, 1.2f, 0.1s))
///       .With(tween::MoveY(lid, 3, 0.3s))
///       .Wait(0.5s)
///       .Call(*this, &Box::Reveal);
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(Object& owner);

  /// Adds a tween that has just been made: after everything so far, beside the last one added, or at a time.
  Sequence Then(Tween tween) const;
  Sequence With(Tween tween) const;
  Sequence At(Seconds time, Tween tween) const;
  Sequence Wait(Seconds pause) const;

  template <class Owner, class Callable>
  Sequence Call(Owner& owner, Callable call) const {
    return Then(Instant(owner).OnComplete(owner, std::move(call)));
  }

 private:
  static Tween Instant(Object& owner);
};

}  // namespace kk
