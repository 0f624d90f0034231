#include "kit/gears.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/mesh/builders.h"
#include "engine/mesh/outline.h"

namespace kk::kit {

MeshData GearMesh(const GearShape& shape) {
  constexpr float pi = std::numbers::pi_v<float>;
  const float tip = TipRadius(shape);
  const float root = RootRadius(shape);
  const float step = 2 * pi / static_cast<float>(shape.teeth);
  Outline rim;
  for (int i = 0; i < shape.teeth; ++i) {
    const float centre = step * static_cast<float>(i);
    for (const auto [radius, half] : {std::pair{root, -shape.rootFlank},
                                      {tip, -shape.tipFlank},
                                      {tip, shape.tipFlank},
                                      {root, shape.rootFlank}}) {
      const float angle = centre + half * step;
      rim.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
  }
  mesh::Extrusion extrusion{.depth = shape.depth, .bevel = shape.module * 0.35f, .bevelSegments = 2};
  extrusion.holes.push_back(outline::Circle(shape.bore, {0, 0}, 20));
  if (shape.windows > 0) {
    const float hub = std::max(shape.hub, shape.bore);
    const float middle = (root + hub) / 2;
    const float apart = pi / static_cast<float>(shape.windows);
    // Half a module of spoke at least between two windows.
    const float size = std::min((root - hub) * shape.windowSize, middle * std::sin(apart) - shape.module / 2);
    for (int i = 0; i < shape.windows; ++i) {
      const float angle = 2 * apart * (static_cast<float>(i) + shape.windowTurn);
      extrusion.holes.push_back(
          outline::Circle(size, {middle * std::cos(angle), middle * std::sin(angle)}, 24));
    }
  }
  return mesh::Extrude(outline::Rounded(rim, shape.module * shape.rounding), extrusion);
}

float MeshPhase(float driverTurn, int driverTeeth, int followerTeeth, float towards) {
  // How far the line between the centres runs past the driver's nearest tooth, in teeth. Seen from the
  // follower, that tooth lies as many of the follower's teeth the other way round from the line, and half a
  // tooth on from there the follower needs a gap.
  const float along = (towards - driverTurn) * static_cast<float>(driverTeeth) / 360;
  return towards + 180 + (along - std::floor(along) - 0.5f) * 360 / static_cast<float>(followerTeeth);
}

}  // namespace kk::kit
