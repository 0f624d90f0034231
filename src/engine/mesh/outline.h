#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace kk {

/// A closed polygon; the last point joins the first. Either direction is accepted.
using Outline = std::vector<Vec2>;

/// Outlines to extrude, centred on the origin.
///
///   MeshData tray = mesh::Extrude(outline::Rounded(outline::Star(5, 4, 2.4f), 0.6f), {.depth = 1});
namespace outline {

Outline Circle(float radius, Vec2 center = {0, 0}, int points = 32);
Outline Rectangle(Vec2 size, float cornerRadius = 0);
/// A regular polygon with a corner at the top.
Outline Polygon(int corners, float radius);
Outline Star(int tips, float tipRadius, float notchRadius);
Outline Heart(float width);

/// Replaces every corner by an arc, as large as its two edges leave room for.
Outline Rounded(const Outline& corners, float radius);
/// A smooth closed curve through the points, with `steps` points for each.
Outline Spline(const Outline& through, int steps = 6);

/// Positive when the points run counter-clockwise.
float SignedArea(const Outline& outline);
bool Contains(const Outline& outline, Vec2 point);

}  // namespace outline
}  // namespace kk
