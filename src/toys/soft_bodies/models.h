#pragma once

#include "engine/mesh/mesh_data.h"

namespace kk::soft_bodies {

/// A ball centred on the origin. Blend shape 0, at the pressed weight, is the ball
/// squashed down onto its bottom to about half its height: it spreads as it flattens, so that it keeps its
/// volume.
MeshData SoftBall(float radius);

/// The squish ball's gel core, centred on the origin.
MeshData SquishCore(float radius);
/// One lobe, standing on its base at the origin along y, so that scaling it puffs it outwards.
MeshData Lobe(float radius);
/// Where the lobes sit on a ball of unit radius: evenly spread, as on a ball of many bulbs.
std::vector<Vec3> LobeDirections();

/// A ribbed soft pipe along x, centred on the origin, open at both ends and painted with a rainbow along its
/// length. Blend shape 0 bends it up (its ends rise), blend shape 1 bends it down by as much.
MeshData BendyPipe(float length, float radius);

}  // namespace kk::soft_bodies
