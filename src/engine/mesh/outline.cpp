/*
 * Builds closed 2D outlines as lists of points and answers questions about them. The shapes run
 * counterclockwise, and the last point joins the first without being repeated. Circle and Star
 * start from Polygon, while Rectangle and Heart get their round corners from AddRoundedCorner,
 * which replaces one corner with an arc. SignedArea tells which way an outline runs, and Contains
 * whether a point lies inside.
 */
#include "engine/mesh/outline.h"

#include <algorithm>
#include <cmath>

namespace kk::outline {
namespace {

constexpr float kArcStep = kTau / 28;

Vec2 Polar(float radius, float angle) { return radius * Vec2(std::cos(angle), std::sin(angle)); }

// Positive when `b` points to the left of `a`.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

void AddRoundedCorner(Outline& out, Vec2 before, Vec2 corner, Vec2 after, float radius) {
  const float lengthIn = glm::distance(before, corner), lengthOut = glm::distance(corner, after);
  // An edge without length has no direction, so the corner is left out.
  if (lengthIn == 0 || lengthOut == 0) return;
  const Vec2 in = (corner - before) / lengthIn, on = (after - corner) / lengthOut;
  const float turn = std::atan2(Cross(in, on), glm::dot(in, on));
  // Almost straight on, the slope below would come close to 0 and the division by it would fail.
  if (std::abs(turn) < 0.01f) {
    out.push_back(corner);
    return;
  }
  // Just under half an edge, so that neighbouring arcs never meet in one point.
  const float slope = std::tan(std::abs(turn) / 2);
  // An arc of radius r touches both edges at r * tan(turn / 2) from the corner. At a right angle
  // with radius 2 that is 2; if the shorter edge is 3, it is cut to 1.497 and the radius shrinks
  // to match.
  const float setback = std::min(radius * slope, 0.499f * std::min(lengthIn, lengthOut));
  const float fitted = setback / slope;
  const Vec2 inward = Vec2(-in.y, in.x) * (turn > 0 ? 1.f : -1.f);
  const Vec2 center = corner - in * setback + inward * fitted;
  const float start = std::atan2(-inward.y, -inward.x);
  // A quarter turn is exactly 7 steps, so 8 points; the small subtraction keeps rounding errors
  // from making it 8 steps. Turns that get this far give at least one step.
  const int steps = static_cast<int>(std::ceil(std::abs(turn) / kArcStep - 0.01f));
  for (int i = 0; i <= steps; ++i) out.push_back(center + Polar(fitted, start + turn * i / steps));
}

}  // namespace

Outline Circle(float radius, Vec2 center, int points) {
  Outline out = Polygon(points, radius);
  for (Vec2& point : out) point += center;
  return out;
}

Outline Rectangle(Vec2 size, float cornerRadius) {
  const Vec2 half = size / 2.f;
  return Rounded({-half, {half.x, -half.y}, half, {-half.x, half.y}}, cornerRadius);
}

Outline Polygon(int corners, float radius) {
  Outline out;
  // Starts at the top, a quarter turn from the x axis.
  for (int i = 0; i < corners; ++i) out.push_back(Polar(radius, kTau / 4 + kTau * i / corners));
  return out;
}

Outline Star(int tips, float tipRadius, float notchRadius) {
  Outline out = Polygon(2 * tips, 1);
  // Even points are the tips, so a tip is at the top. Five tips make 10 points.
  for (size_t i = 0; i < out.size(); ++i) out[i] *= i % 2 ? notchRadius : tipRadius;
  return out;
}

Outline Heart(float width) {
  // A square on its corner, with a half circle on each of its two upper sides.
  constexpr int kLobeSteps = 18;
  // The lobes reach radius * (1 + sqrt(2) / 2) to each side, which adds up to `width`.
  const float radius = width / (2 + std::numbers::sqrt2_v<float>),
              reach = radius * std::numbers::sqrt2_v<float>;
  const Vec2 notch(0, 0), lobe = Vec2(reach, -reach) / 2.f;
  Outline half{{0, -2 * reach}};
  // Begins at the square's right corner and stops one step short of the notch, which is added once
  // below.
  for (int i = 0; i < kLobeSteps; ++i)
    half.push_back(lobe + radius * Direction(-45 + 180.f * i / kLobeSteps));
  Outline corners = half;
  corners.push_back(notch);
  // Mirrors the right half backwards and leaves out point 0, the bottom tip, which lies on the
  // axis.
  for (size_t i = half.size() - 1; i > 0; --i) corners.emplace_back(-half[i].x, half[i].y);

  Outline out;
  AddRoundedCorner(out, corners.back(), corners[0], corners[1], 0.12f * width);
  for (size_t i = 1; i < corners.size(); ++i) {
    if (i != half.size())
      out.push_back(corners[i]);
    else
      AddRoundedCorner(out, corners[i - 1], notch, corners[i + 1], width);
  }
  // Measured after rounding, which has raised the bottom tip, so that the heart is centred on its
  // true height.
  const float middle =
      (std::ranges::min(out, {}, [](Vec2 point) { return point.y; }).y + lobe.y + radius) / 2;
  for (Vec2& point : out) point.y -= middle;
  return out;
}

Outline Rounded(const Outline& corners, float radius) {
  if (radius <= 0) return corners;
  Outline distinct = corners;
  // Repeated points would give edges without length, and both of their corners would be dropped.
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  if (distinct.size() > 1 && distinct.front() == distinct.back()) distinct.pop_back();
  Outline out;
  const size_t n = distinct.size();
  for (size_t i = 0; i < n; ++i) {
    AddRoundedCorner(out, distinct[(i + n - 1) % n], distinct[i], distinct[(i + 1) % n], radius);
  }
  return out;
}

Outline Spline(const Outline& through, int steps) {
  Outline out;
  const size_t n = through.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = through[(i + n - 1) % n], b = through[i];
    const Vec2 c = through[(i + 1) % n], d = through[(i + 2) % n];
    // Stops before t = 1, because that point opens the next stretch. The curve passes through each
    // given point, and 4 points with 8 steps give 32.
    for (int step = 0; step < steps; ++step) {
      const float t = static_cast<float>(step) / steps;  // Catmull-Rom.
      out.push_back(b +
                    t / 2 * (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a))));
    }
  }
  return out;
}

float SignedArea(const Outline& outline) {
  float twice = 0;
  for (size_t i = 2; i < outline.size(); ++i) {
    // Fans out from the first point. Triangles outside a hollow outline count negative and cancel,
    // and fewer than three points give 0.
    twice += Cross(outline[i - 1] - outline[0], outline[i] - outline[0]);
  }
  return twice / 2;
}

bool Contains(const Outline& outline, Vec2 point) {
  bool inside = false;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    // Counting one end of an edge but not the other makes a ray through a corner meet it once. It
    // also skips level edges, which would divide by zero.
    if ((a.y > point.y) == (b.y > point.y)) continue;
    // Flips for each edge crossed to the right of the point: in a square from 0 to 2, the point
    // (1, 1) crosses only the edge at x = 2 and is inside.
    if (point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

}  // namespace kk::outline
