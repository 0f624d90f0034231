/*
 * Wraps numbers and angles, with Repeat as the base of the other two.
 */
#include "engine/math/scalar.h"

namespace kk {

float Repeat(float value, float length) {
  if (length <= 0) return 0;
  const float wrapped = value - std::floor(value / length) * length;
  // Rounding can put a tiny negative value exactly on length, which must read as 0.
  return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

float DeltaAngle(float from, float to) {
  // From 350 to 10, -340 wraps to 20; the other way, 340 becomes -20.
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

}  // namespace kk
