#include "toys/squeeze/squeezer_job.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "toys/squeeze/maths.h"

namespace kk::Squeezer {
namespace {

/// `matrix` applied to a point, for the pressure-space matrices, which only turn: written out, as it runs for
/// every vertex and finger.
KK_HOT Vec3 Rotate(const Mat4& m, Vec3 v) {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

// The marks are shared between the items of a pass. The compiler's own atomics, as the standard's atomic
// references would, but without the library's checks, which cost a branch on every neighbour.
KK_HOT int LoadMark(const int& mark) { return __atomic_load_n(&mark, __ATOMIC_RELAXED); }
KK_HOT void StoreMark(int& mark, int value) { __atomic_store_n(&mark, value, __ATOMIC_RELAXED); }

/// Neighbours gone through between the markings of the unmarked ones among them.
constexpr int kRun = 64;

/// The sum of the pulls of the neighbours in [c, end) that were reached in an earlier pass, added to `sum`
/// and counted in `n`; the neighbours not yet marked are listed in `fresh`, and their number returned.
/// Written out by component: this loop is most of the frame.
template <bool kSpring>
KK_HOT int FollowRun(Vec3 at, const Connection* c, const Connection* end, int k, float keep, float spring,
                     Vec3& sum, int& n, VertexData** fresh) {
  float sx = sum.x, sy = sum.y, sz = sum.z;
  int count = n, freshCount = 0;
  for (; c != end; ++c) {
    VertexData& u = *c->vertexPtr;
    const int mark = LoadMark(u.loopIndex);
    if (mark >= k) continue;
    if (mark == 0) {
      fresh[freshCount++] = &u;
      continue;
    }
    const float dx = u.current.x - at.x, dy = u.current.y - at.y, dz = u.current.z - at.z;
    float tx = keep * (dx - c->initDistance.x), ty = keep * (dy - c->initDistance.y),
          tz = keep * (dz - c->initDistance.z);
    if constexpr (kSpring) {
      const float d2 = dx * dx + dy * dy + dz * dz, length = std::sqrt(d2);
      if (length > 1e-5f) {
        const float f = spring * (d2 - c->initSqrDistance) / length;
        tx += f * dx;
        ty += f * dy;
        tz += f * dz;
      }
    }
    sx += tx;
    sy += ty;
    sz += tz;
    count += 1;
  }
  sum = Vec3(sx, sy, sz);
  n = count;
  return freshCount;
}

}  // namespace

Mat4 CreateTransitionMatrix(Vec3 direction) {
  const Vec3 n = Normalised(direction);
  // Any pair across the direction will do.
  const Vec3 helper = std::abs(n.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  const Vec3 t = Normalised(glm::cross(helper, n));
  const Vec3 b = glm::cross(n, t);
  Mat4 matrix(1);
  // glm is column-major: matrix[column][row].
  for (int c = 0; c < 3; ++c) {
    matrix[c][0] = t[c];
    matrix[c][1] = b[c];
    matrix[c][2] = n[c];
  }
  return matrix;
}

void Touch::CalculatePressureSpace(const Mat4& matrix) {
  pressureCurrentPosition = Apply(matrix, localCurrentPosition);
  wasPressureCurrentPosition = Apply(matrix, wasLocalCurrentPosition);
  pressureDelta = pressureCurrentPosition - wasPressureCurrentPosition;
}

void Touch::RotateInLocalSpace(Vec3 point, Quat rotation) {
  RotatePoint(localInitPosition, point, rotation);
  RotatePoint(localCurrentPosition, point, rotation);
  RotatePoint(wasLocalCurrentPosition, point, rotation);
  localCurrentToInitDistance = localCurrentPosition - localInitPosition;
}

void Touch::RotatePoint(Vec3& point, Vec3 pointAround, Quat rotation) {
  point = pointAround + rotation * (point - pointAround);
}

void SqueezerJob::Ring::Flush() {
  if (size == 0) return;
  const int at = count->fetch_add(size, std::memory_order_relaxed);
  std::copy_n(held.begin(), size, out + at);
  size = 0;
}

void SqueezerJob::Execute(int index, Ring& marked) const {
  VertexData& v = vertexData[index];
  const auto easeToRest = [&] {
    const float back = Clamp01(returnSpeed);
    v.current =
        Vec3(v.current.x + (v.init.x - v.current.x) * back, v.current.y + (v.init.y - v.current.y) * back,
             v.current.z + (v.init.z - v.current.z) * back);
  };
  if (!anyActive) {
    easeToRest();
    return;
  }
  if (loopIndex == 0) {
    StoreMark(v.loopIndex, 0);
    float sumDeep = 0;
    int targetCount = 0;
    for (const Touch& t : touches) {
      if (!t.isActive) continue;
      const Vec3 p = Rotate(toPressureSpace, v.current);
      const float dx = p.x - t.pressureCurrentPosition.x, dy = p.y - t.pressureCurrentPosition.y;
      const float d2 = dx * dx + dy * dy;
      if (d2 > moveRadiusSqr) continue;
      const float f = 1 - d2 / moveRadiusSqr;
      v.current += Rotate(toObjectSpace, t.pressureDelta * (t.pressureMult * moveSpeedMult * f));
      if (d2 > radiusSqr || t.pressureMult <= 0) continue;
      const float target = t.pressureMult * (maxPressureDeep - (d2 / radiusSqr) * pressureDeepAttenuation);
      const float dz = p.z - t.pressureCurrentPosition.z;
      if (dz > target) continue;
      targetCount += 1;
      StoreMark(v.loopIndex, 1);
      sumDeep += (target - dz) * Clamp01(pressureSpeed);
    }
    if (LoadMark(v.loopIndex) == 1) {
      v.current += pressureDirection * (sumDeep / static_cast<float>(targetCount));
      updatePtr->store(1, std::memory_order_relaxed);
      marked.Add(index);
    }
    const Vec3 offset = v.current - v.init;
    if (glm::dot(offset, offset) >= maxMoveDistanceSqr)
      v.current = v.init + Normalised(offset) * maxMoveDistance;
    return;
  }
  const int k = loopIndex;
  if (LoadMark(v.loopIndex) != k) return;
  const float keep = toVertexCurrentInitWeight, spring = 1 - toVertexCurrentInitWeight;
  Vec3 sum(0);
  int n = 0;
  VertexData* fresh[kRun];
  for (const Connection *c = v.connectionsPtr, *end = c + v.connectionCount; c != end;) {
    // Neighbours a run at a time: the loop over a run calls nothing, so that its sums stay in registers, and
    // the unmarked neighbours it meets are marked after it.
    const Connection* runEnd = c + std::min<ptrdiff_t>(end - c, kRun);
    const int freshCount = spring == 0
                               ? FollowRun<false>(v.current, c, runEnd, k, keep, 0, sum, n, fresh)
                               : FollowRun<true>(v.current, c, runEnd, k, keep, spring, sum, n, fresh);
    c = runEnd;
    for (int f = 0; f < freshCount; ++f) {
      int mark = 0;
      // Several items may reach the same neighbour: the one that marks it lists it.
      if (__atomic_compare_exchange_n(&fresh[f]->loopIndex, &mark, k + 1, false, __ATOMIC_RELAXED,
                                      __ATOMIC_RELAXED)) {
        updatePtr->store(1, std::memory_order_relaxed);
        marked.Add(static_cast<int>(fresh[f] - vertexData));
      }
    }
  }
  if (n >= 1) {
    const float scale = (1 - vertexStretchDamping) * Clamp01(toVertexSpeed) / static_cast<float>(n);
    v.current = Vec3(v.current.x + sum.x * scale, v.current.y + sum.y * scale, v.current.z + sum.z * scale);
  }
  easeToRest();
}

}  // namespace kk::Squeezer
