// The squishy ball and cube with four fingers pressing every frame.

#include "four_fingers.h"

namespace kk::bench {
namespace {

void SquishiesUnderFourFingers(benchmark::State& state) {
  // Two on the ball, two on the cube; the first lands on the ball, so the pointer dents it every frame.
  KneadWithFourFingers(state, "28 Squishy", "this build has no squishies",
                       {{{540, 1150}, {380, 1250}, {480, 420}, {620, 480}}}, 30);
}
BENCHMARK(SquishiesUnderFourFingers)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
