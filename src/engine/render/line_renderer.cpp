#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/math/curve.h"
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

/// The line bent through its points, in pieces short beside its width.
std::vector<Vec3> Curved(const std::vector<Vec3>& points, float width) {
  std::vector<Vec3> curve{points.front()};
  const float step = std::max(width * kCurveStep, 1e-3f);
  const std::size_t last = points.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    const Vec3 b = points[i], c = points[i + 1];
    const Vec3 a = i > 0 ? points[i - 1] : 2.f * b - c;
    const Vec3 d = i + 1 < last ? points[i + 2] : 2.f * c - b;
    const int pieces = std::clamp(CeilToInt(glm::distance(b, c) / step), 1, kMostPiecesPerSpan);
    for (int piece = 1; piece < pieces; ++piece) {
      curve.push_back(CatmullRomBetween(a, b, c, d, static_cast<float>(piece) / pieces));
    }
    curve.push_back(c);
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
