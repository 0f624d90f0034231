#include "toys/soft_bodies/models.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/mesh/builders.h"
#include "toys/soft_bodies/soft_bodies.h"

namespace kk::soft_bodies {
namespace {

// How much of its height a pressed ball keeps, and how far its middle bulges beyond an even spread.
constexpr float kSquash = 0.55f;
constexpr float kBulge = 0.06f;
// The pipe's ribs; its wall and how deep its open ends show, against its radius; its plain collars.
constexpr float kRibDepth = 0.05f, kRibPitch = 0.5f;
constexpr float kWall = 0.22f, kHoleDepth = 1.2f, kCollar = 0.25f;
// The hues at its two ends: pink round through orange, yellow and green to blue.
constexpr float kFirstHue = -0.05f, kLastHue = 0.6f;
// How far the ends rise (or fall) at a whole bend, against the pipe's half length.
constexpr float kLift = 0.32f;
// How much the cross-sections turn with the bend: a whole turn would swell the pipe where it is steep.
constexpr float kSectionTurn = 0.6f;

float SmoothStep(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

}  // namespace

MeshData SoftBall(float radius) {
  MeshData ball = mesh::EvenSphere(radius, 16);
  // Squashed from the top down onto the table. An even squash would spread it by 1 / sqrt(kSquash) across;
  // the middle bulges a little more and the spread is trimmed to match, so that the volume stays the same.
  const float spread = 1 / std::sqrt(kSquash) / (1 + kBulge * 0.8f);
  ball.AddBlendShape(
      [radius, spread](Vec3 at) {
        const float height = at.y / radius;  // -1 at the bottom, 1 at the top.
        const float across = spread * (1 + kBulge * (1 - height * height));
        return Vec3(at.x * across, (at.y + radius) * kSquash - radius, at.z * across);
      },
      kPressedWeight);
  return ball;
}

MeshData SquishCore(float radius) { return mesh::EvenSphere(radius, 16); }

MeshData Lobe(float radius) {
  // A bulb that sinks a little into the core, flattened slightly along its own axis.
  return mesh::EvenSphere(radius, 12).Scale({1, 0.85f, 1}).Move({0, radius * 0.35f, 0});
}

std::vector<Vec3> LobeDirections() {
  // The faces and corners of an icosahedron: 32 bulbs, as on a football.
  const float g = (1 + std::sqrt(5.f)) / 2;
  std::vector<Vec3> corners;
  for (const float a : {-1.f, 1.f}) {
    for (const float b : {-g, g}) {
      corners.push_back({0, a, b});
      corners.push_back({a, b, 0});
      corners.push_back({b, 0, a});
    }
  }
  std::vector<Vec3> directions;
  const float edge = 2;
  for (const Vec3 corner : corners) directions.push_back(Normalized(corner));
  for (std::size_t i = 0; i < corners.size(); ++i) {
    for (std::size_t j = i + 1; j < corners.size(); ++j) {
      for (std::size_t k = j + 1; k < corners.size(); ++k) {
        const auto near = [edge](Vec3 p, Vec3 q) { return std::abs(glm::distance(p, q) - edge) < 0.01f; };
        if (near(corners[i], corners[j]) && near(corners[j], corners[k]) && near(corners[i], corners[k])) {
          directions.push_back(Normalized(corners[i] + corners[j] + corners[k]));
        }
      }
    }
  }
  return directions;
}

MeshData BendyPipe(float length, float radius) {
  // The profile runs along y. Each end is open: a rolled rim turns the outer wall into the inner one, which
  // runs a little way in to a floor deep in the shade. The ribs fade out before a plain collar at either end.
  const float half = length / 2;
  const float inner = radius * (1 - kWall), rim = (radius - inner) / 2, middle = (radius + inner) / 2;
  const float straight = half - rim, floor = half - kHoleDepth * radius;
  constexpr float kPi = std::numbers::pi_v<float>;
  constexpr int kRimSteps = 12;
  std::vector<Vec2> profile{{0, -floor}, {inner, -floor}};
  for (int i = 0; i <= kRimSteps; ++i) {
    const float t = kPi * (1 + static_cast<float>(i) / kRimSteps);  // Under the rim, from the inside out.
    profile.push_back({middle + rim * std::cos(t), -straight + rim * std::sin(t)});
  }
  const int steps = static_cast<int>(2 * straight / 0.03f);
  for (int i = 1; i < steps; ++i) {
    const float y = -straight + 2 * straight * i / steps;
    const float fade = SmoothStep(straight - kCollar, straight - kCollar - 0.6f, std::abs(y));
    const float rib = kRibDepth * fade * std::cos(2 * kPi * y / kRibPitch);
    profile.push_back({radius + rib, y});
  }
  for (int i = 0; i <= kRimSteps; ++i) {
    const float t = kPi * static_cast<float>(i) / kRimSteps;  // Over the rim, from the outside in.
    profile.push_back({middle + rim * std::cos(t), straight + rim * std::sin(t)});
  }
  profile.push_back({inner, floor});
  profile.push_back({0, floor});
  MeshData pipe = mesh::Lathe(profile, 28);
  // A rainbow runs along it, from pink at one end to blue at the other; inside the ends the rubber lies in
  // its own shade, darkening from the rim's crest inwards.
  pipe.Paint([half, inner, middle](Vec3 at) {
    const Color hue = Color::Hsv(kFirstHue + (kLastHue - kFirstHue) * (at.y / half + 1) / 2, 0.55f, 0.96f);
    return hue.Darker(0.55f * (1 - SmoothStep(inner, middle, glm::length(Vec2(at.x, at.z)))));
  });
  pipe.Rotate({0, 0, -90});  // Its length now runs along x.

  // The middle line is lifted along a parabola and each cross-section turns with it, as far as a small bend
  // would. The shape is linear in the lift, so that the two bends weaken each other evenly and, both whole,
  // cancel out to a straight pipe; the ribs crowd on the inside of the bend and open on the outside.
  const float lift = kLift * half;
  for (const float side : {1.f, -1.f}) {
    pipe.AddBlendShape([half, lift, side](Vec3 at) {
      const float u = at.x / half;
      const float slope = side * 2 * lift * u / half;
      return Vec3(at.x - kSectionTurn * at.y * slope, at.y + side * lift * u * u, at.z);
    });
  }
  return pipe;
}

}  // namespace kk::soft_bodies
