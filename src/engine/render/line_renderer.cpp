#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/curve.h"
#include "engine/render/ribbon.h"

namespace kk {
namespace {

/// `t` runs from 0 at the start to 1 at the end.
RibbonPoint PointOf(const StrokeRenderer& stroke, Vec3 position, float t) {
  return {position, Lerp(stroke.startWidth, stroke.endWidth, t), Lerp(stroke.startColor, stroke.endColor, t)};
}

/// The angle, in radians, between the runs from `a` to `b` and from `b` to `c`.
float Turn(Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 in = b - a, out = c - b;
  const float lengths = glm::length(in) * glm::length(out);
  return lengths > 0 ? std::acos(Clamp(glm::dot(in, out) / lengths, -1.f, 1.f)) : 0;
}

/// Each run between two points is cut into as few steps as keep every chord within a small fraction of the
/// line's width of the curve: a long run that turns much takes many, a short or straight one few. The
/// chords of a run of length L that turns by an angle a, cut in n, stray from it by about L a / (8 n²).
std::vector<Vec3> Smoothed(const std::vector<Vec3>& points, float width) {
  if (points.size() < 3) return points;
  const float stray = std::max(width * 0.008f, 1e-5f);
  std::vector<Vec3> curve{points.front()};
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 p1 = points[i], p2 = points[i + 1];
    // Past the ends, the curve runs on straight.
    const Vec3 p0 = i > 0 ? points[i - 1] : 2.f * p1 - p2;
    const Vec3 p3 = i + 2 < points.size() ? points[i + 2] : 2.f * p2 - p1;
    const float turn = std::max(Turn(p0, p1, p2), Turn(p1, p2, p3));
    const float length = glm::distance(p1, p2);
    const int needed = static_cast<int>(std::ceil(std::sqrt(length * turn / (8 * stray))));
    // No finer than the ribbon keeps.
    const int most = std::max(1, static_cast<int>(length / std::max(width * 0.3f, 1e-4f)));
    const int steps = std::clamp(needed, 1, std::min(most, 64));
    for (int k = 1; k < steps; ++k) curve.push_back(CatmullRomBetween(p0, p1, p2, p3, k / float(steps)));
    curve.push_back(p2);
  }
  return curve;
}

}  // namespace

Bounds StrokeRenderer::BoundsAround(const std::vector<Vec3>& worldPoints) const {
  if (worldPoints.empty()) return Renderer::bounds();
  Bounds box{worldPoints.front(), worldPoints.front()};
  for (const Vec3& point : worldPoints) box = box.Including(point);
  return box.Expanded(std::max(startWidth, endWidth) / 2);
}

LineRenderer::LineRenderer(float width, Color color) {
  SetWidth(width);
  SetColor(color);
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
  std::vector<Vec3> world = points;
  if (space == Space::Self) {
    for (Vec3& point : world) point = node().TransformPoint(point);
  }
  return world;
}

void LineRenderer::Draw(DrawList& list) {
  const std::vector<Vec3> world =
      smooth ? Smoothed(WorldPoints(), std::max(startWidth, endWidth)) : WorldPoints();
  std::vector<float> distances(world.size());
  for (std::size_t i = 1; i < world.size(); ++i) {
    distances[i] = distances[i - 1] + glm::distance(world[i - 1], world[i]);
  }
  std::vector<RibbonPoint> ribbon;
  ribbon.reserve(world.size());
  for (std::size_t i = 0; i < world.size(); ++i) {
    ribbon.push_back(PointOf(*this, world[i], InverseLerp(0, distances.back(), distances[i])));
  }
  AddRibbon(list, ribbon, brush);
}

TrailRenderer::TrailRenderer(Seconds life, float width, Color color) : lifetime(life) {
  startWidth = width;
  endWidth = 0;
  SetColor(color);
}

void TrailRenderer::OnLateFrame() {
  const double now = timing::Now();
  while (!marks_.empty() && now - marks_.front().time > lifetime.count()) marks_.pop_front();
  const bool joined = std::exchange(wasEmitting_, emitting);
  if (emitting && (marks_.empty() || marks_.back().time < now))
    marks_.push_back({node().position(), now, joined});
}

Bounds TrailRenderer::bounds() const {
  std::vector<Vec3> positions;
  for (const Mark& mark : marks_) positions.push_back(mark.position);
  return BoundsAround(positions);
}

void TrailRenderer::Draw(DrawList& list) {
  std::vector<RibbonPoint> run;
  const auto finishRun = [&] {
    // A node at rest leaves no dot.
    if (run.size() > 1) AddRibbon(list, run, brush);
    run.clear();
  };
  for (const Mark& mark : marks_) {
    if (!mark.joined) finishRun();
    if (!run.empty() && run.back().position == mark.position) continue;
    const auto age = static_cast<float>(timing::Now() - mark.time);
    run.push_back(PointOf(*this, mark.position, InverseLerp(0, lifetime.count(), age)));
  }
  finishRun();
}

}  // namespace kk
