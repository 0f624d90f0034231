/*
 * Cuts the mesh a node shows and keeps the halves together with the node's pose, tint, layer and
 * materials. Because these are copied at the cut, `Make` can build nodes later and repeatedly
 * without going back to the source node.
 */
#include "engine/mesh/sliced_node.h"

#include "engine/core/scene.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/mesh/slicer.h"

namespace kk {

std::optional<SlicedNode> SlicedNode::Cut(const Node& node, Vec3 point, Vec3 normal, Material crossSection) {
  const Ref<MeshRenderer> renderer = node.Get<MeshRenderer>();
  if (!renderer) return std::nullopt;

  SlicedNode cut;
  cut.materials_ = renderer->Materials();
  // The slot is settled before slicing, since the cut faces go into the submesh of that index.
  const mesh::CutFace face{.submesh = SlotFor(cut.materials_, crossSection)};
  // Normals go back to local space by the transpose, which keeps the plane true under any scale.
  const Vec3 localNormal = glm::transpose(Mat3(node.localToWorld())) * normal;
  // The normal may arrive here with any length, as `Slice` normalizes it.
  auto halves = mesh::Slice(renderer->PosedMesh(), node.InverseTransformPoint(point), localNormal, face);
  if (!halves) return std::nullopt;

  cut.upper_ = Share(std::move(halves->upper));
  cut.lower_ = Share(std::move(halves->lower));
  cut.color_ = renderer->color();
  cut.position_ = node.position();
  cut.rotation_ = node.rotation();
  cut.scale_ = node.worldScale();
  cut.layer_ = node.layer();
  return cut;
}

Node& SlicedNode::Make(std::string name, const SharedMesh& mesh) const {
  Node& half = scenes::Active().Add(std::move(name)).At(position_).Scaled(scale_).OnLayer(layer_);
  half.SetRotation(rotation_);
  half.With<MeshRenderer>(mesh).SetMaterials(materials_).SetColor(color_);
  return half;
}

}  // namespace kk
