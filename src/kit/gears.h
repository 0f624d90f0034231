#pragma once

#include "engine/mesh/mesh_data.h"

// Toothed wheels that mesh: their shape, their mesh and how to set one's teeth in another's gaps.
namespace kk::kit {

struct GearShape {
  int teeth = 20;
  /// The pitch circle's radius for each tooth: gears of one module mesh at the sum of their pitch radii.
  float module = 0.1f;
  float depth = 0.4f;
  float bore = 0.15f;
  /// Round windows between the rim and the hub, to lighten a large wheel.
  int windows = 0;
  /// The solid ring about the bore that the windows keep clear of; none wider than the bore itself.
  float hub = 0;
  /// How far the first window sits from the x axis, as a share of the angle between two windows.
  float windowTurn = 0.5f;
  /// A window's radius, as a share of the web between the roots of the teeth and the hub.
  float windowSize = 0.3f;
  /// Half of a tooth's width at its root and at its tip, as shares of the angle from one tooth to the next:
  /// flanks that narrow towards the tip, as an involute's do.
  float rootFlank = 0.3f;
  float tipFlank = 0.16f;
  /// The radius that rounds the teeth's corners, in modules.
  float rounding = 0.25f;
};

/// The pitch circle's radius.
inline float PitchRadius(const GearShape& shape) {
  return static_cast<float>(shape.teeth) * shape.module / 2;
}
/// The circle that the gaps between the teeth reach down to.
inline float RootRadius(const GearShape& shape) { return PitchRadius(shape) - 1.25f * shape.module; }
/// The circle that the tips of the teeth reach out to.
inline float TipRadius(const GearShape& shape) { return PitchRadius(shape) + shape.module; }

/// A gear facing the camera, its depth along z, with a tooth centred on its x axis.
MeshData GearMesh(const GearShape& shape);

/// The turn, in degrees, that sets a follower's teeth in the gaps of the gear that drives it: the driver is
/// turned by `driverTurn` and sees the follower's centre in the direction `towards`, at the sum of the two
/// pitch radii.
float MeshPhase(float driverTurn, int driverTeeth, int followerTeeth, float towards);

}  // namespace kk::kit
