/*
 * Traces a toothed rim as one outline, four points a tooth, and extrudes it with the centre hole
 * and any windows cut through.
 */
#include "toys/cycle/gear_mesh.h"

#include <cmath>

#include "engine/mesh/builders.h"

namespace kk::cycle {

MeshData GearMesh(const GearShape& shape) {
  // With 20 teeth and a module of 0.1 the pitch radius is 1, the tip 1.1 and the root 0.875, so a
  // meshing tip clears the root by a quarter module.
  const float pitch = PitchRadius(shape);
  const float tip = pitch + shape.module;
  const float root = pitch - 1.25f * shape.module;
  const float step = 2 * kPi / static_cast<float>(shape.teeth);
  Outline rim;
  for (int i = 0; i < shape.teeth; ++i) {
    const float centre = step * static_cast<float>(i);
    // Flanks that narrow towards the tip, as an involute's do.
    for (const auto [radius, half] : {std::pair{root, -0.3f}, {tip, -0.16f}, {tip, 0.16f}, {root, 0.3f}}) {
      const float angle = centre + half * step;
      rim.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
  }
  mesh::Extrusion extrusion{.depth = shape.depth, .bevel = shape.module * 0.35f, .bevelSegments = 2};
  extrusion.holes.push_back(outline::Circle(shape.hole, {0, 0}, 20));
  if (shape.windows > 0) {
    // Centred between hole and root with a radius of 0.3 of that gap, a window leaves a fifth of
    // the gap solid on either side.
    const float middle = (root + shape.hole) / 2;
    const float size = (root - shape.hole) * 0.3f;
    for (int i = 0; i < shape.windows; ++i) {
      const float angle = 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(shape.windows);
      extrusion.holes.push_back(
          outline::Circle(size, {middle * std::cos(angle), middle * std::sin(angle)}, 20));
    }
  }
  return mesh::Extrude(outline::Rounded(rim, shape.module * 0.25f), extrusion);
}

}  // namespace kk::cycle
