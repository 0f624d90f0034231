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

/// Adds one face of bubbles, tagged "Pop" and named "Bubble 1", "Bubble 2", ... in the model's order, so that
/// the bubbles of a front and a back face that lie on one spot carry one name. A back face faces away, its
/// bubbles standing out behind.
Node& AddFace(Node& popit, std::string name, const PopItModel& model, const Material& material, bool back);

/// A face of dimples that each press in and spring back out by themselves, all named "Dimple".
Node& AddSide(Node& popit, std::string name, const PopItModel& model, const Material& material, bool back);

/// The tray stops a finger's ray in its middle, so that nothing on the side that faces away can be popped.
void AddTray(Node& popit, const PopItModel& model, const Material& material);

}  // namespace kk::pop_its
