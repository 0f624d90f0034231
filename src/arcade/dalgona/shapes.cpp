#include "arcade/dalgona/shapes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace kk::dalgona {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Vec2 Polar(float radius, float degrees) {
  const float a = degrees * kPi / 180;
  return {radius * std::cos(a), radius * std::sin(a)};
}

/// Weak spots of a candy: its middle, and three places on the rim clear of where the needle comes in. The
/// rim ones go where the shape leaves the sugar wide, so that a careful hand passes them easily.
std::vector<Zone> CrackZones(float middle, std::array<float, 3> rimDegrees = {50, 140, 220}) {
  std::vector<Zone> zones{{{0, 0}, middle}};
  for (const float degrees : rimDegrees) zones.push_back({Polar(3.25f, degrees), 0.32f});
  return zones;
}

CandyShape Polygon(std::string name, const std::vector<Vec2>& corners, float middle) {
  CandyShape shape{std::move(name), {}, CrackZones(middle)};
  for (size_t i = 0; i < corners.size(); ++i)
    shape.sides.push_back({corners[i], corners[(i + 1) % corners.size()]});
  return shape;
}

CandyShape Star() {
  CandyShape shape{"star", {}, CrackZones(0.4f)};
  for (int i = 0; i < 5; ++i) {
    const float tip = 90 + 72.f * i;
    shape.sides.push_back({Polar(1.1f, tip - 36), Polar(2.6f, tip), Polar(1.1f, tip + 36)});
  }
  return shape;
}

Vec2 HeartPoint(float t) {
  const float x = 16 * std::pow(std::sin(t), 3.f);
  const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
  return {x * 0.145f, (y + 2.5f) * 0.145f};
}

/// From the dip at the top down to the point, on the right and then on the left.
CandyShape Heart() {
  // Its lobes bulge out towards the rim at the upper corners: the spots stand above the dip and low down.
  CandyShape shape{"heart", {}, CrackZones(0.45f, {90, 185, 235})};
  constexpr int kSteps = 12;
  for (const float from : {0.f, 2 * kPi}) {
    std::vector<Vec2> side;
    for (int i = 0; i <= kSteps; ++i) side.push_back(HeartPoint(from + (kPi - from) * i / kSteps));
    shape.sides.push_back(std::move(side));
  }
  return shape;
}

}  // namespace

const std::vector<CandyShape>& CandyShapes() {
  static const std::vector<CandyShape> shapes = {
      Polygon("triangle", {Polar(2.5f, 90), Polar(2.5f, 210), Polar(2.5f, 330)}, 0.45f),
      Polygon("square", {{-1.75f, 1.75f}, {1.75f, 1.75f}, {1.75f, -1.75f}, {-1.75f, -1.75f}}, 0.45f),
      Star(),
      Heart(),
  };
  return shapes;
}

std::vector<Vec2> CheckpointsOf(const std::vector<Vec2>& side) {
  std::vector<float> lengths{0};
  for (size_t i = 1; i < side.size(); ++i)
    lengths.push_back(lengths.back() + glm::length(side[i] - side[i - 1]));
  std::vector<Vec2> points;
  for (const float part : {0.2f, 0.5f, 0.8f}) {
    const float along = part * lengths.back();
    size_t i = 1;
    while (i + 1 < side.size() && lengths[i] < along) ++i;
    const float t = (along - lengths[i - 1]) / (lengths[i] - lengths[i - 1]);
    points.push_back(side[i - 1] + (side[i] - side[i - 1]) * t);
  }
  return points;
}

}  // namespace kk::dalgona
