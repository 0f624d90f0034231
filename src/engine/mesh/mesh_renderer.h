#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/mesh/mesh_data.h"
#include "engine/render/mesh_buffer.h"
#include "engine/render/renderer.h"

namespace kk {

/// Shows a mesh at its node. Renderers that share a material are drawn together, whatever their
/// meshes and tints, so make a material once and hand it to all of them.
///
///   const Material rubber = kit::Rubber(kWhite);
///   auto& bubble = tray.Add("Bubble").With<MeshRenderer>(mesh::Dimple(0.5f, 0.3f), rubber);
///   bubble.SetColor(pink).SetBlendShapeWeight(0, 100);
class MeshRenderer final : public Renderer, public render::Registered<MeshRenderer> {
 public:
  bool castsShadow = true;
  /// False leaves it out of the picture while it still casts its shadow: for a part that a sprite in front
  /// of it hides, such as the stock behind a card's face. It is then no mesh among the sprites of its order
  /// either, so they are painted plainly rather than smoothed with the meshes.
  bool drawn = true;

  /// Without a material it is white plastic.
  explicit MeshRenderer(SharedMesh mesh = {}, Material material = {});
  explicit MeshRenderer(MeshData mesh, Material material = {});

  /// The mesh at rest, before any blend shape.
  const MeshData& mesh() const { return *mesh_; }
  const SharedMesh& sharedMesh() const { return mesh_; }
  MeshRenderer& SetMesh(SharedMesh mesh);
  MeshRenderer& SetMesh(MeshData mesh);
  /// The mesh for changing, copied first if anything else holds it. Ask again for each change.
  MeshData& EditMesh();
  /// Moves every vertex and recalculates the normals. Throws if the count differs.
  MeshRenderer& SetVertices(std::span<const Vec3> vertices);

  /// 0 is the rest shape and 100 the blend shape; weights outside that range overshoot.
  /// Both throw if the mesh has no such shape.
  float blendShapeWeight(int shape) const;
  MeshRenderer& SetBlendShapeWeight(int shape, float weight);
  /// The mesh as it is shown, with its blend shapes worked in.
  MeshData PosedMesh() const;

  using Renderer::material;
  using Renderer::SetMaterial;
  /// A submesh with no material of its own uses `material()`, which is that of submesh 0.
  const Material& material(size_t submesh) const;
  MeshRenderer& SetMaterial(size_t submesh, Material material);
  /// One for each submesh.
  std::vector<Material> Materials() const;
  MeshRenderer& SetMaterials(std::span<const Material> materials);

  /// Multiplies the materials' colours for this renderer alone. Its alpha needs a clear material.
  Color color() const { return color_; }
  MeshRenderer& SetColor(Color color);

  Bounds bounds() const override;
  Kind kind() const override;
  void Draw(DrawList& list) override;
  /// The posed mesh, ready for `render::DrawMesh`.
  const MeshBuffer& buffer();

 private:
  /// The box around the posed mesh in the node's own space.
  Bounds localBounds() const;
  void CheckShape(int shape) const;
  void MarkChanged();

  SharedMesh mesh_;
  /// Set when `mesh_` was made here, and so may be changed in place while nothing else holds it.
  MeshData* editable_ = nullptr;
  /// Which vertices share a normal, kept while `SetVertices` moves the mesh frame after frame.
  std::vector<uint32_t> smoothing_;
  std::vector<Material> submeshMaterials_;
  std::vector<float> weights_;
  Color color_;
  mutable std::optional<Bounds> localBounds_;
  MeshBuffer buffer_;
  bool verticesStale_ = true;
  bool indicesStale_ = true;
  /// Set by `SetVertices`, whose normals fit its vertices until anything else changes the mesh.
  bool normalsFit_ = false;
};

/// The place of `material` in the list, where it is added if missing; 0 for no material.
size_t SlotFor(std::vector<Material>& materials, const Material& material);

}  // namespace kk
