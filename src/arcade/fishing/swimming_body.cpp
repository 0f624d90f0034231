#include "arcade/fishing/swimming_body.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"

namespace kk::fishing {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
/// Strips along the body: enough that the bend reads as a curve.
constexpr int kStrips = 14;
/// Units a second at which the tail beats its fastest.
constexpr float kDashSpeed = 14;
/// The wave's length along the body, in body lengths: a little more than one.
constexpr float kWaveLength = 1.15f;
constexpr float kMostTilt = 28;

}  // namespace

void SwimmingBody::OnStart() {
  last_ = node().position();
  phase_ = rng::Range(0.f, kTau);
  beat_ = restingBeat;
}

void SwimmingBody::OnFrame() {
  const float dt = timing::Delta();
  if (dt <= 0) return;
  const Vec3 at = node().position();
  const Vec3 velocity = (at - last_) / dt;
  last_ = at;
  const float speed = glm::length(Vec2(velocity));
  // The beat eases towards what the speed asks, so that a fish that stops slows its tail instead of freezing.
  const float wanted = struggling
                           ? fastestBeat * 1.6f
                           : restingBeat + (fastestBeat - restingBeat) * std::min(speed / kDashSpeed, 1.f);
  beat_ += (wanted - beat_) * std::min(1.f, 5 * dt);
  phase_ = std::fmod(phase_ + kTau * beat_ * dt, kTau);

  // Nose up when rising; the head is on the left, so that is a turn clockwise.
  float tiltWanted = 0;
  if (!struggling && speed > 0.5f) {
    tiltWanted =
        -std::atan2(velocity.y, std::max(std::abs(velocity.x), 2.f)) * 180 / std::numbers::pi_v<float>;
    tiltWanted = std::clamp(tiltWanted, -kMostTilt, kMostTilt);
  }
  tilt_ += (tiltWanted - tilt_) * std::min(1.f, 6 * dt);
  node().SetLocalEulerAngles({0, 0, tilt_});
}

float SwimmingBody::Offset(float u) const {
  // The head hardly moves and the tail most; a thrashing fish swings wider.
  const float reach = tailSwing * (struggling ? 1.8f : 1.f) * (0.08f + 0.92f * u * u);
  return reach * std::sin(phase_ - kTau * u / kWaveLength);
}

Bounds SwimmingBody::bounds() const {
  const Rect rect = sprite_.rect();
  const float swing = tailSwing * 2;
  return Transformed({Vec3(rect.min.x, rect.min.y - swing, 0), Vec3(rect.max.x, rect.max.y + swing, 0)},
                     node().localToWorld());
}

void SwimmingBody::Draw(DrawList& list) {
  if (!sprite_) return;
  const Mat4 toWorld = node().localToWorld();
  const Rect rect = sprite_.rect();
  const Rect& uv = sprite_.uv();
  const Rgba8 color = ToRgba8(kWhite);
  const auto world = [&](float x, float y) { return Vec3(toWorld * Vec4(x, y, 0, 1)); };

  Vertex* quad = list.AddQuads(sprite_.texture(), kStrips).data();
  float u0 = 0, off0 = Offset(0);
  for (int i = 1; i <= kStrips; ++i, quad += 4) {
    const float u1 = static_cast<float>(i) / kStrips;
    const float off1 = Offset(u1);
    const float x0 = rect.min.x + u0 * rect.width(), x1 = rect.min.x + u1 * rect.width();
    const float s0 = uv.min.x + u0 * uv.width(), s1 = uv.min.x + u1 * uv.width();
    quad[0] = {world(x0, rect.min.y + off0), {s0, uv.min.y}, color};
    quad[1] = {world(x0, rect.max.y + off0), {s0, uv.max.y}, color};
    quad[2] = {world(x1, rect.max.y + off1), {s1, uv.max.y}, color};
    quad[3] = {world(x1, rect.min.y + off1), {s1, uv.min.y}, color};
    u0 = u1;
    off0 = off1;
  }
}

}  // namespace kk::fishing
