#include "engine/tween/ease.h"

#include "engine/math/scalar.h"

namespace kk {
namespace {

// A ball dropped from 0 to 1 that bounces three times, each time half as long.
float Bounces(float t) {
  constexpr float kArcs = 2.75f;
  const float x = t * kArcs;
  const auto arc = [x](float middle, float halfWidth) {
    return (x - middle) * (x - middle) + 1 - halfWidth * halfWidth;
  };
  if (x < 1) return x * x;
  if (x < 2) return arc(1.5f, 0.5f);
  return x < 2.5f ? arc(2.25f, 0.25f) : arc(2.625f, 0.125f);
}

// The "in" form of each family, in the order of Ease. The other two forms are mirror images of it.
constexpr float (*kFamilies[])(float) = {
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return std::exp2(10 * t - 10); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    [](float t) { return std::exp2(10 * t - 10) * std::cos((1 - t) * kTau / 0.3f); },
    [](float t) { return 1 - Bounces(1 - t); },
};

}  // namespace

float Eased(Ease ease, float t) {
  if (ease == Ease::Linear || t <= 0 || t >= 1) return Clamp01(t);
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const auto in = kFamilies[index / 3];
  switch (index % 3) {
    case 0: return in(t);
    case 1: return 1 - in(1 - t);
    default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
  }
}

}  // namespace kk
