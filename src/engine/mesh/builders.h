#pragma once

#include <vector>

#include "engine/mesh/mesh_data.h"
#include "engine/mesh/outline.h"

/// Ready-made meshes with normals and uvs. Solids are closed, so they can be sliced, and are
/// centred on the origin. Round things stand along y; flat things face a 2D camera (along -z).
namespace kk::mesh {

/// A box with sharp edges: 12 triangles, for crumbs and hidden parts.
MeshData Box(Vec3 size);

struct BoxDetail {
  /// Segments in each half of a rounded edge. Two keep the outline within 2% of the radius of a true
  /// round, with half the triangles of three: small ones cost a software renderer dear.
  int edgeSegments = 2;
  /// When above 0, the flat sides are divided into cells of about this size, so that they can bend.
  float cell = 0;
};
/// Each side shows the whole picture.
MeshData RoundedBox(Vec3 size, float radius, BoxDetail detail = {});

MeshData Sphere(float radius, int segments = 32);
/// A sphere of nearly equal cells and no poles, for soft bodies. `cells` run along a side.
MeshData EvenSphere(float radius, int cells = 16);
/// `height` includes both caps.
MeshData Capsule(float radius, float height, int segments = 24);
MeshData Cylinder(float radius, float height, float edgeRadius = 0, int segments = 32);
/// `radius` reaches the middle of the tube.
MeshData Torus(float radius, float tubeRadius, int segments = 40);
/// A sheet in the xz plane that faces up.
MeshData Sheet(Vec2 size, int columns = 1, int rows = 1);

/// Turns a profile of (radius, y) points about the y axis. Go from the bottom up along the outside
/// (and on down the inside of a cup); start and end at radius 0 for a closed solid. Corners that
/// turn by more than 40 degrees are shaded as hard edges.
MeshData Lathe(const std::vector<Vec2>& profile, int segments = 32);

/// A round tube along a path, with domed ends.
MeshData Tube(const std::vector<Vec3>& path, float radius, int segments = 12);

struct Extrusion {
  float depth = 1;
  /// Radius of the rounded edge, inside the outline. Where holes, edges or a narrow part leave too little
  /// room for it, the whole solid gets a smaller one, so that its flat faces never fold over.
  float bevel = 0.1f;
  int bevelSegments = 3;
  std::vector<Outline> holes = {};
};
/// Gives an outline in the xy plane a depth along z. The picture spans the outline's bounds.
MeshData Extrude(const Outline& outline, const Extrusion& extrusion = {});

/// A pop-it bubble: a dome that rises along -z from a lip of the given radius at z = 0. Blend
/// shape 0 presses it through to the other side, so put it over a hole of the tray.
MeshData Dimple(float radius, float height, int segments = 24);

}  // namespace kk::mesh
