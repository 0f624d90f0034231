#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"

namespace kk::pop_its {

/// The tray's outline, how close the dimples sit, and the colours from the top row down.
struct PopItPlan {
  Outline outline;
  float pitch = 1.4f;
  /// Every other row shifts by half a dimple, as in a honeycomb.
  bool staggered = false;
  /// The tray's stripes from the top, as its picture has them.
  std::vector<Color> bands;
  float depth = 0.5f;
  /// How far a dimple's centre keeps from the edge, in pitches.
  float margin = 0.5f;
};

struct PopItModel {
  MeshData tray;
  /// The dimples' centres, row by row from the top, and the colour of each.
  std::vector<Vec2> holes;
  std::vector<Color> colors;
  SharedMesh dimple;
  float pitch = 0;
  float depth = 0;
};

PopItModel MakeModel(const PopItPlan& plan);

/// Bright silicone with a soft sheen; tint it with the renderer's colour. A two-sided one also shows the
/// inside of an open shape, as a dimple seen from behind.
Material Silicone(Texture picture = {}, bool twoSided = false);

/// Adds one side's dimples, tagged "Pop". A back side faces away, its dimples standing out behind.
Node& AddSide(Node& popit, std::string name, const PopItModel& model, const Material& material, bool back);

}  // namespace kk::pop_its
