#pragma once

#include "engine/mesh/mesh_data.h"

// Toothed wheels, for the bicycle's chainring and cog and for the gear train.
namespace kk::cycle {

struct GearShape {
  int teeth = 20;
  /// The pitch circle's radius for each tooth: gears of one module mesh at the sum of their radii.
  float module = 0.1f;
  float depth = 0.4f;
  /// Round windows between the rim and the hub, to lighten a large wheel.
  int windows = 0;
  float hole = 0.15f;
};

/// The pitch circle's radius.
inline float PitchRadius(const GearShape& shape) { return shape.teeth * shape.module / 2; }

/// A gear facing the camera, with a tooth centred on its x axis.
MeshData GearMesh(const GearShape& shape);

}  // namespace kk::cycle
