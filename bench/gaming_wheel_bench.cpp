// The racing wheel at its busiest: one finger steering round the rim, two holding the pedals with their
// engines running, one on the joystick.

#include "four_fingers.h"

namespace kk::bench {
namespace {

void RacingWheelUnderFourFingers(benchmark::State& state) {
  KneadWithFourFingers(state, "Gaming Wheel", "this build has no racing wheel",
                       {{{970, 1200}, {686, 220}, {390, 230}, {284, 690}}}, 40);
}
BENCHMARK(RacingWheelUnderFourFingers)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
