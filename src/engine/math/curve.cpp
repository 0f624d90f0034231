#include "engine/math/curve.h"

namespace kk {

Vec3 CatmullRomBetween(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
  // Knots spaced by the square root of the distances, so that short spans beside long ones stay tight.
  const auto knot = [](Vec3 from, Vec3 to) { return std::max(std::sqrt(glm::distance(from, to)), 1e-4f); };
  const float t0 = 0, t1 = t0 + knot(a, b), t2 = t1 + knot(b, c), t3 = t2 + knot(c, d);
  const float at = Lerp(t1, t2, t);
  const auto mix = [at](Vec3 p, Vec3 q, float from, float to) {
    return ((to - at) * p + (at - from) * q) / (to - from);
  };
  const Vec3 a1 = mix(a, b, t0, t1), a2 = mix(b, c, t1, t2), a3 = mix(c, d, t2, t3);
  return mix(mix(a1, a2, t0, t2), mix(a2, a3, t1, t3), t1, t2);
}

}  // namespace kk
