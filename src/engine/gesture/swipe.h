#pragma once

#include <deque>
#include <map>

#include "engine/core/event.h"
#include "engine/core/node.h"

namespace kk {

/// The last stretch of a finger that lifted while moving fast. Points are in screen pixels.
struct Swipe {
  Vec2 from{0};
  Vec2 to{0};

  Vec2 delta() const { return to - from; }
};

/// Reports every finger's swipes, anywhere on the screen, while what the finger held is still selected.
///
///   auto& down = spinner.With<SwipeDetector>();
///   down.direction = {0, -1};
///   down.onSwipe.Add(rotation, &Rotation::SwipeNow);
class SwipeDetector final : public Component {
 public:
  /// A swipe covers this many pixels within the last `window` before the finger lifts.
  float minDistance = 100;
  Seconds window = 0.2s;
  /// Unless this is zero, only swipes within `spread` degrees of it count.
  Vec2 direction{0};
  float spread = 45;
  Event<const Swipe&> onSwipe;

 private:
  struct Sample {
    double time;
    Vec2 position;
  };

  void OnFrame() override;
  void OnDisable() override { paths_.clear(); }

  /// The recent path of each finger.
  std::map<int, std::deque<Sample>> paths_;
};

}  // namespace kk
