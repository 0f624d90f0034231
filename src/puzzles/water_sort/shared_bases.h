#pragma once

#include <functional>

#include "engine/core.h"

/// What the liquid-sorting game's managers, panels and tubes rest on: a singleton that lives for the run,
/// a host for short routines, and the flag that keeps taps off the board while a pop-up covers it.
namespace kk::water_sort {

/// A manager that lives for the run. The first copy keeps its object across scene loads and initialises
/// itself once; a copy that a later scene brings removes its whole object, so the first keeps its state.
template <class T>
class SingletonWater : public Component {
 public:
  static inline Ref<T> Instance;

 protected:
  void OnCreate() override {
    if (Instance) {
      if (Instance.get() != this) node().Destroy();
      return;
    }
    Instance = static_cast<T&>(*this);
    node().MakePersistent();
    OnInit();
  }

  /// Runs once, on the copy that is kept.
  virtual void OnInit() {}
};

/// Runs one short routine for whoever asked, on their object or on one of its own that goes with it.
class SimpleCoroutine final : public Component {
 public:
  /// Remove the host when its routine has finished.
  bool AutoDestruct = false;

  /// A host on `object`, or, without one, on a new object named "SimpleCoroutine" of its own.
  static SimpleCoroutine& Create(Ref<Node> object, bool autoDestruct);

  /// Asks `condition` once a frame, from this frame on; the first time it holds, finishes with `action`.
  void WaitUntil(std::function<bool()> condition, std::function<void()> action);
  /// Runs `action`, then, with AutoDestruct, removes the host (its own object with it) at once.
  void FinishAndDestroy(std::function<void()> action);

  /// `routine` to its end, then `completed`.
  static Routine CoroutineEnumerator(Routine routine, std::function<void()> completed);
  /// A value from `start` to `end` at `speed` a second of game time, reported every frame from the first
  /// and exactly `end` at the last, then `onFinished`. From a value to itself, only `onFinished`.
  static Routine MoveTowardsEnumerator(float start, float end, std::function<void(float)> onFrame,
                                       std::function<void()> onFinished, float speed);

  bool ownObject() const { return ownObject_; }

 private:
  Routine Poll(std::function<bool()> condition, std::function<void()> action);

  bool ownObject_ = false;
};

/// While a pop-up covers the board, the board takes no taps. The flag lasts for the run.
class GameUIActive final : public Component {
 public:
  static inline bool& IsUIActive = PerRun(false);

  void OnUIActive() { IsUIActive = true; }
  void OnUIDeActive() { IsUIActive = false; }

 private:
  void OnEnable() override { IsUIActive = false; }
};

}  // namespace kk::water_sort
