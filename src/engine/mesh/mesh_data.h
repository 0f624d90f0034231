#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/shapes.h"

namespace kk {

/// How far each vertex and each normal has moved at weight 100.
struct BlendShape {
  std::vector<Vec3> offsets;
  std::vector<Vec3> normalOffsets;  ///< May be empty.
};

/// A triangle mesh as plain arrays. A triangle (a, b, c) faces along cross(b - a, c - a): it runs
/// clockwise when seen from outside. Normals, uvs and colours are empty or hold one entry a vertex.
///
///   MeshData lolly = mesh::Sphere(1).Paint(red);
///   lolly.Append(mesh::Cylinder(0.1f, 3).Move({0, -2, 0}));
struct MeshData {
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<Color> colors;
  /// Three vertex indices a triangle; one list for each material.
  std::vector<std::vector<uint32_t>> submeshes;
  std::vector<BlendShape> blendShapes;
  /// The same surface over the same vertices with about a quarter of the triangles, for when the mesh is so
  /// small on screen that its own would be a few pixels each. The builders make it; it counts only while
  /// the mesh has one submesh and the vertices and triangles it was made for.
  struct Lighter {
    std::vector<uint32_t> triangles;
    size_t vertexCount = 0, triangleCount = 0;
  } lighter;

  Bounds bounds() const;
  size_t TriangleCount() const;
  /// The triangles of all submeshes in one list.
  std::vector<uint32_t> Triangles() const;
  /// Those of `lighter`, or none where it no longer fits.
  std::span<const uint32_t> LighterTriangles() const;
  /// The volume that a closed mesh encloses.
  float Volume() const;
  /// Whether every index and every per-vertex array fits the vertices.
  bool IsValid() const;

  MeshData& Move(Vec3 offset);
  /// Euler angles in degrees.
  MeshData& Rotate(Vec3 angles);
  MeshData& Scale(Vec3 factors);
  /// A mirroring matrix keeps the outside out.
  MeshData& Transform(const Mat4& matrix);
  /// Moves each vertex to `shape(vertex)` and recalculates the normals.
  MeshData& Deform(const std::function<Vec3(Vec3)>& shape);
  /// Adds a blend shape that has each vertex at `shape(vertex)`, with its normals, at weight `reachedAt`:
  /// 100 by default, or the weight that a toy holds it at, so that the form it shows there is exact.
  MeshData& AddBlendShape(const std::function<Vec3(Vec3)>& shape, float reachedAt = 100);

  /// Sets the vertex colours, which multiply the material's colour.
  MeshData& Paint(Color color);
  MeshData& Paint(const std::function<Color(Vec3)>& colorAt);
  /// Lays a picture flat over the mesh: `right` and `up` are its axes, and it spans the bounds.
  MeshData& ProjectUvs(Vec3 right = {1, 0, 0}, Vec3 up = {0, 1, 0});

  /// Adds another mesh, whose submesh i joins submesh `firstSubmesh` + i.
  MeshData& Append(const MeshData& other, size_t firstSubmesh = 0);

  /// Fits the normals to moved vertices. Hard edges stay hard and seams stay hidden: vertices in
  /// one place share a normal if they did before, or if the mesh had no normals.
  MeshData& RecalculateNormals();
  /// The same with `SmoothingGroups` worked out before, for a mesh that moves every frame.
  MeshData& RecalculateNormals(std::span<const uint32_t> groups);
  /// For each vertex, the one of its place whose normal it shares.
  std::vector<uint32_t> SmoothingGroups() const;
  /// Gives each triangle its own vertices and normal, for gems and crumbs.
  MeshData& Facet();
};

/// One mesh held by many renderers and colliders.
using SharedMesh = std::shared_ptr<const MeshData>;

inline SharedMesh Share(MeshData mesh) { return std::make_shared<MeshData>(std::move(mesh)); }

}  // namespace kk
