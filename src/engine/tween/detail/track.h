#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/system.h"
#include "engine/tween/handle.h"

// What lies behind a Tween handle. Internal to the tween module.
namespace kk::detail {

/// A stretch of time with loops and callbacks. Subclasses say what a moment of it looks like.
class Track : public Object {
 public:
  static constexpr int kEndless = -1;

  Track(Object& target, float duration) : target(target), duration(std::max(duration, 0.f)) {}

  Ref<Object> target;
  float duration;  ///< Of one pass.
  float delay = 0;
  Ease ease = Ease::Linear;
  int passes = 1;
  Loop loop = Loop::Restart;
  Clock clock = Clock::Game;
  bool relative = false;
  bool reusable = false;
  bool paused = false;
  bool backwards = false;

  Event<>& On(Tween::Moment moment) { return callbacks_[static_cast<std::size_t>(moment)]; }

  bool IsLive() const { return alive() && target; }
  bool complete() const { return complete_; }
  double position() const { return position_; }

  /// The delay and all passes.
  double Length() const;

  /// Shows the moment `position`, and runs the callbacks that are due there.
  void Seek(double position);
  /// Shows the start, and is as if it had not played yet but for the start values it took.
  void Rewind();
  void Kill() { Retire(); }

  /// Whether the player should leave it alone this frame.
  virtual bool IsOnHold() const { return false; }

 protected:
  /// Takes the start values. Once only, when the delay has passed.
  virtual void Begin() {}
  /// `progress` is eased; with Loop::Onward it grows past 1.
  virtual void Show(float progress) = 0;
  /// Goes back to the start between passes, or on a rewind.
  virtual void ShowStart() { Show(0); }

 private:
  void ShowPass(float time);

  std::array<Event<>, 2> callbacks_;
  double position_ = 0;
  int pass_ = 0;
  bool begun_ = false;
  bool complete_ = false;
};

/// Advances every track that is not part of a sequence, in the order of their making.
class TweenPlayer final : public System {
 public:
  Tween Add(std::unique_ptr<Track> track);
  /// Hands a track over to a sequence. Null if it already belongs to one.
  std::unique_ptr<Track> Release(const Track& track);
  std::vector<Tween> Of(const Object& target) const;

  void Run(Phase phase) override;
  void OnSceneChanged() override { DropEnded(); }

 private:
  void DropEnded();

  std::vector<std::unique_ptr<Track>> tracks_;  // Released ones leave a gap until the next sweep.
};

}  // namespace kk::detail
