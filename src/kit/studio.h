#pragma once

#include "engine/core/scene.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/lit/ground.h"
#include "engine/render/lit/light_rig.h"
#include "kit/materials.h"

/// One call sets the stage for a 3D toy: camera, lights, and a surface that catches soft shadows.
///
///   kit::AddTableStudio(scene, {.table = Color::Hex(0xcfe8e4)});
///   scene.Add("Brick").At(0, 1, 0).With<MeshRenderer>(mesh::RoundedBox({6, 2, 4}, 0.4f), kit::Plastic(red));
namespace kk::kit {

struct Studio {
  Camera& camera;
  LightRig& lights;
  Ground& ground;
};

struct TableView {
  /// The point in the middle of the screen, and how many units the screen shows across there.
  Vec3 focus{0};
  float width = 10.8f;
  /// Degrees: how steeply the camera looks down, and how far it has walked round to the left.
  float pitch = 50;
  float yaw = 0;
  /// `kClear` leaves only the shadows, over the scene's own backdrop.
  Color table = Color::Hex(0xeae4f2);
  /// A picture to lay on the table, such as "kit/table_birch". The colour multiplies it.
  Texture picture = {};
  float tableHeight = 0;
};
/// For toys that stand on a table, seen from above and in front. Uses the scene's camera if it has one.
Studio AddTableStudio(Scene& scene, const TableView& view = {});

struct FrontView {
  /// Units across the screen at z = 0; the default matches 2D scenes.
  float width = 10.8f;
  /// The z of the surface behind the toy.
  float wallDepth = 0.5f;
  /// `kClear` leaves only the shadows, over the scene's own backdrop.
  Color wall = kClear;
  /// False keeps a flat view, in which sprites and meshes line up at any depth.
  bool perspective = true;
};
/// For toys in the xy plane that face the player, such as a pop-it. Uses the scene's camera if it has one.
Studio AddFrontStudio(Scene& scene, const FrontView& view = {});

/// Draws a piece of each material once, out of sight, through the same passes as a studio, so that
/// the first frame of a 3D toy finds the renderer's shaders ready. For the boot scene: it hides its
/// layer from the scene's other cameras and removes itself once drawn.
void WarmUpStudio(Scene& scene);

}  // namespace kk::kit
