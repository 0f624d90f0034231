#pragma once

#include <optional>

#include "engine/core/node.h"
#include "engine/mesh/mesh_data.h"
#include "engine/render/material.h"

namespace kk {

/// The two halves of a node's mesh, ready to become nodes. The node itself is left as it is.
///
///   if (const auto cut = SlicedNode::Cut(soap, knife->position(), kRight, inside)) {
///     cut->MakeLower().With<Body3D>();
///     soap.Get<MeshRenderer>()->SetMesh(cut->upperMesh()).SetMaterials(cut->materials());
///   }
class SlicedNode {
 public:
  /// Cuts the mesh that `node` shows by a plane in world space. Nothing if the plane misses it or
  /// there is no mesh. The cut faces get `crossSection`, or else the node's first material.
  static std::optional<SlicedNode> Cut(const Node& node, Vec3 point, Vec3 normal, Material crossSection = {});

  /// A new root node with the world pose, layer, tint and materials that the node had, showing the
  /// half that the normal points to, or the other.
  Node& MakeUpper() const { return Make("Upper", upper_); }
  Node& MakeLower() const { return Make("Lower", lower_); }

  /// The upper half, in the node's own space. A cross-section material that the node lacks is one more
  /// submesh.
  const SharedMesh& upperMesh() const { return upper_; }
  /// One for each submesh of the halves.
  const std::vector<Material>& materials() const { return materials_; }

 private:
  SlicedNode() = default;
  Node& Make(std::string name, const SharedMesh& mesh) const;

  SharedMesh upper_, lower_;
  std::vector<Material> materials_;
  Color color_;
  Vec3 position_, scale_;
  Quat rotation_;
  int layer_ = 0;
};

}  // namespace kk
