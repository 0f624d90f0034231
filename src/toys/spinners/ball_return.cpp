#include "toys/spinners/ball_return.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/math/shapes.h"

namespace kk::spinners {
namespace {

// The court, in world units: whatever lies beyond is out.
constexpr Rect kCourt{{-3.7f, -8}, {3.7f, 5.4f}};
constexpr float kDropHeight = 4;

}  // namespace

void Out1::OnFrame() {
  const Vec3 at = node().position();
  if (at.y >= kCourt.min.y && at.y <= kCourt.max.y && at.x >= kCourt.min.x && at.x <= kCourt.max.x) return;
  // Either of two places just left of the middle, so that balls let in one after another do not stack.
  node().SetPosition({static_cast<float>(rng::Range(-1, 1)), kDropHeight, 0});
}

void Out1::OnCollisionEnter(const Contact&) {
  if (const auto sound = node().Get<AudioSource>()) sound->Play();
}

}  // namespace kk::spinners
