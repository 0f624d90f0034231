#pragma once

#include <initializer_list>
#include <vector>

#include "engine/math/scalar.h"
#include "engine/math/vector.h"

namespace kk {

/// A value that runs in straight lines through keys given in time order, and holds beyond the first and last.
///
///   const Curve<float> swell{{0, 0}, {0.2f, 1}, {1, 0}};
template <class T>
class Curve {
 public:
  struct Key {
    float time;
    T value;
  };

  Curve() = default;
  Curve(std::initializer_list<Key> keys) : keys_(keys) {}

  bool empty() const { return keys_.empty(); }

  T operator()(float time) const {
    if (keys_.empty()) return T{};
    const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::time);
    if (next == keys_.begin()) return next->value;
    const Key& last = *(next - 1);
    return next == keys_.end() ? last.value
                               : Lerp(last.value, next->value, InverseLerp(last.time, next->time, time));
  }

 private:
  std::vector<Key> keys_;
};

/// The point at `t`, from 0 to 1, between `b` and `c` of a centripetal Catmull-Rom curve through `a`, `b`,
/// `c` and `d`: the curve of a stroke through the places a finger passed, which neither overshoots nor loops
/// at a sharp turn.
Vec3 CatmullRomBetween(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t);

}  // namespace kk
