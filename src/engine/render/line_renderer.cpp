#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/render/ribbon.h"

namespace kk {
namespace {

/// `t` runs from 0 at the start to 1 at the end.
RibbonPoint PointOf(const StrokeRenderer& stroke, Vec3 position, float t) {
  return {position, Lerp(stroke.startWidth, stroke.endWidth, t), Lerp(stroke.startColor, stroke.endColor, t)};
}

/// Pieces of a bent line are no longer than this share of its width.
constexpr float kCurveStep = 0.5f;
constexpr int kMostPiecesPerSpan = 24;

/// A centripetal Catmull-Rom curve through the points, which neither overshoots nor loops at sharp turns.
std::vector<Vec3> Curved(const std::vector<Vec3>& points, float width) {
  std::vector<Vec3> curve{points.front()};
  const float step = std::max(width * kCurveStep, 1e-3f);
  const std::size_t last = points.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    const Vec3 p1 = points[i], p2 = points[i + 1];
    const Vec3 p0 = i > 0 ? points[i - 1] : 2.f * p1 - p2;
    const Vec3 p3 = i + 1 < last ? points[i + 2] : 2.f * p2 - p1;
    const float span = glm::distance(p1, p2);
    const int pieces = std::clamp(CeilToInt(span / step), 1, kMostPiecesPerSpan);
    const auto knot = [](Vec3 a, Vec3 b) { return std::max(std::sqrt(glm::distance(a, b)), 1e-4f); };
    const float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    for (int piece = 1; piece < pieces; ++piece) {
      const float t = Lerp(t1, t2, static_cast<float>(piece) / pieces);
      const Vec3 a1 = ((t1 - t) * p0 + (t - t0) * p1) / (t1 - t0);
      const Vec3 a2 = ((t2 - t) * p1 + (t - t1) * p2) / (t2 - t1);
      const Vec3 a3 = ((t3 - t) * p2 + (t - t2) * p3) / (t3 - t2);
      const Vec3 b1 = ((t2 - t) * a1 + (t - t0) * a2) / (t2 - t0);
      const Vec3 b2 = ((t3 - t) * a2 + (t - t1) * a3) / (t3 - t1);
      curve.push_back(((t2 - t) * b1 + (t - t1) * b2) / (t2 - t1));
    }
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
  std::vector<Vec3> world = WorldPoints();
  if (smooth && world.size() > 2) world = Curved(world, std::min(startWidth, endWidth));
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
