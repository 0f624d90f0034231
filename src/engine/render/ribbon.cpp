#include "engine/render/ribbon.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "engine/render/disc.h"
#include "engine/render/draw_list.h"

namespace kk {
namespace {

/// Points closer together than this share of the width add only the finger's jitter.
constexpr float kMinSpacing = 0.15f;
/// The cosine of the sharpest turn that is mitred; sharper ones are rounded.
constexpr float kMitreLimit = 0.85f;
constexpr float kCornerStep = Radians(12);
constexpr unsigned kMinDiscSide = 8, kMaxDiscSide = 256;

std::vector<RibbonPoint> Thinned(std::span<const RibbonPoint> points) {
  std::vector<RibbonPoint> kept{points.front()};
  for (const RibbonPoint& point : points.subspan(1)) {
    const float spacing = &point == &points.back() ? 0 : point.width * kMinSpacing;
    if (glm::distance(point.position, kept.back().position) > spacing + 1e-5f) kept.push_back(point);
  }
  return kept;
}

/// The disc whose soft edge is about a screen pixel wide on this ribbon.
unsigned DiscSideFor(std::span<const RibbonPoint> points, const View& view) {
  const RibbonPoint& widest = *std::ranges::max_element(points, {}, &RibbonPoint::width);
  const float pixels = glm::distance(view.ToScreen(widest.position),
                                     view.ToScreen(widest.position + view.right * widest.width));
  return std::bit_floor(static_cast<unsigned>(Clamp(pixels, kMinDiscSide, kMaxDiscSide)));
}

/// The brush's middle column runs along the band, and its two halves make the caps.
struct Pen {
  DrawList& list;
  Sprite brush;
  /// How much wider than the band the brush's picture is.
  float overhang = 1;

  struct Heading {
    Vec3 along, across;
  };

  /// One side of a quad, across the band.
  using Edge = std::array<Vertex, 2>;

  Heading HeadingOf(Vec3 from, Vec3 to) const {
    const View& view = list.view();
    const Vec3 sight = view.orthographic ? view.forward : Normalized(from - view.position);
    const Vec3 across = Normalized(glm::cross(sight, to - from));
    if (across == Vec3(0)) return {view.right, view.up};
    return {glm::cross(across, sight), across};
  }

  /// `along` and `across` are in half widths.
  Edge EdgeAt(const RibbonPoint& point, Vec3 along, Vec3 across, float u = 0.5f) const {
    const float radius = point.width / 2 * overhang;
    const Rgba8 color = ToRgba8(point.color);
    return {Vertex{point.position + (along - across) * radius, brush.uv().PointAt({u, 0}), color},
            Vertex{point.position + (along + across) * radius, brush.uv().PointAt({u, 1}), color}};
  }

  void Quad(const Edge& from, const Edge& to) const {
    std::ranges::copy(std::array{from[0], from[1], to[1], to[0]}, list.AddQuads(brush.texture(), 1).begin());
  }

  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c) const {
    list.AddTriangles(brush.texture(), std::array{a, b, c}, std::array{0u, 1u, 2u});
  }

  /// `side` is -1 behind the point and 1 ahead of it.
  void Cap(const RibbonPoint& point, const Heading& heading, float side) const {
    Quad(EdgeAt(point, {}, heading.across),
         EdgeAt(point, heading.along * side, heading.across, 0.5f + side / 2));
  }

  /// Ends the stretch that began at `from` in a round corner, and returns where the next one begins.
  Edge Corner(const Edge& from, const RibbonPoint& point, const Heading& in, const Heading& out,
              float room) const {
    const float turn = std::atan2(glm::dot(out.along, in.across), glm::dot(out.along, in.along));
    const int inner = turn > 0;
    Edge end = EdgeAt(point, {}, in.across), start = EdgeAt(point, {}, out.across);
    const Vertex centre{point.position, brush.uv().center(), end[0].color};

    // Where there is room the inner edges meet, so that a translucent band does not overlap itself.
    const float setback = std::tan(std::abs(turn) / 2) * point.width / 2 * overhang;
    if (setback >= 0 && setback < room) {
      start[inner].position = end[inner].position -= in.along * setback;
      Triangle(end[0], end[1], centre);
      Triangle(start[0], start[1], centre);
    }
    Quad(from, end);

    const int steps = CeilToInt(std::abs(turn) / kCornerStep);
    Vertex rim = end[1 - inner];
    for (int step = 1; step <= steps; ++step) {
      const float angle = turn * step / steps;
      const Vec3 across = in.across * std::cos(angle) - in.along * std::sin(angle);
      const Vertex next = step < steps ? EdgeAt(point, {}, across)[1 - inner] : start[1 - inner];
      Triangle(centre, std::exchange(rim, next), next);
    }
    return start;
  }

  void Draw(std::span<const RibbonPoint> points) const {
    Heading heading = HeadingOf(points[0].position, points[points.size() > 1].position);
    Cap(points[0], heading, -1);
    Edge from = EdgeAt(points[0], {}, heading.across);
    for (std::size_t i = 1; i < points.size(); ++i) {
      const RibbonPoint& point = points[i];
      const bool last = i + 1 == points.size();
      const Heading next = last ? heading : HeadingOf(point.position, points[i + 1].position);
      const float straightness = glm::dot(heading.across, next.across);
      if (last || straightness >= kMitreLimit) {
        const Edge to = EdgeAt(point, {}, (heading.across + next.across) / (1 + straightness));
        Quad(std::exchange(from, to), to);
      } else {
        const float shorter = std::min(glm::distance(point.position, points[i - 1].position),
                                       glm::distance(point.position, points[i + 1].position));
        from = Corner(from, point, heading, next, shorter / 2);
      }
      heading = next;
    }
    Cap(points.back(), heading, 1);
  }
};

}  // namespace

void AddRibbon(DrawList& list, std::span<const RibbonPoint> points, const Sprite& brush) {
  if (points.empty()) return;
  Pen pen{list, brush};
  if (!brush) {
    const int side = static_cast<int>(DiscSideFor(points, list.view()));
    pen.brush = Sprite(render::DiscTexture(side));
    pen.overhang = static_cast<float>(side) / (side - 2 * render::kDiscMargin);
  }
  pen.Draw(Thinned(points));
}

}  // namespace kk
