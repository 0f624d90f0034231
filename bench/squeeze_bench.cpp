// The stress ball kneaded by four fingers at once.

#include "four_fingers.h"

namespace kk::bench {
namespace {

void SqueezeBallUnderFourFingers(benchmark::State& state) {
  KneadWithFourFingers(state, "Squeeze", "this build has no stress ball",
                       {{{380, 1180}, {700, 1180}, {380, 800}, {700, 800}}}, 40);
}
BENCHMARK(SqueezeBallUnderFourFingers)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
