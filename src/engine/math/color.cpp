/*
 * Turns hue, saturation and value into a colour by reading one ramp at three offsets.
 */
#include "engine/math/color.h"

namespace kk {

Color Color::Hsv(float hue, float saturation, float value, float alpha) {
  const auto channel = [=](float offset) {
    // At hue 0 the offsets 0, 2/3 and 1/3 give 1, 0 and 0: red.
    const float pure = Clamp01(std::abs(Repeat(hue + offset, 1) * 6 - 3) - 1);
    return value * Lerp(1, pure, saturation);
  };
  return {channel(0), channel(2 / 3.f), channel(1 / 3.f), alpha};
}

}  // namespace kk
