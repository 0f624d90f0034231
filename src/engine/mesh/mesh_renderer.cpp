/*
 * Keeps a mesh with its blend weights and materials, and turns them into vertex and index buffers
 * only when drawing asks. The setters change plain data and raise stale flags; buffer() then
 * checks, poses and interleaves the mesh, uploads what is stale and lowers the flags. Since others
 * may hold the same mesh, EditMesh and SetVertices copy it first unless this renderer made it and
 * is its sole holder. SetMesh puts an empty mesh in place of a null one, which lets the other
 * methods dereference `mesh_` unchecked.
 */
#include "engine/mesh/mesh_renderer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/render/draw_list.h"
#include "engine/render/lit/lit_material.h"

namespace kk {
namespace {

// The share of the full index count that a lighter surface must stay below to be uploaded: for 100
// triangles, fewer than 60.
constexpr float kLighterWorth = 0.6f;

constexpr float kFullWeight = 100;

void AddScaled(std::vector<Vec3>& values, const std::vector<Vec3>& offsets, float share) {
  // Stopping at the shorter array lets a shape without normal offsets, or a mesh without normals,
  // pass through unchanged.
  for (size_t i = 0; i < std::min(values.size(), offsets.size()); ++i) values[i] += offsets[i] * share;
}

/// The vertices and normals of the mesh under these weights, and nothing else of it.
MeshData Pose(const MeshData& mesh, std::span<const float> weights) {
  MeshData pose{.vertices = mesh.vertices, .normals = mesh.normals};
  // There may be fewer weights than shapes, as the list is only sized once a weight is set, or
  // more, as weights outlive a change of mesh. The sums leave normals at other than unit length.
  for (size_t i = 0; i < std::min(weights.size(), mesh.blendShapes.size()); ++i) {
    AddScaled(pose.vertices, mesh.blendShapes[i].offsets, weights[i] / kFullWeight);
    AddScaled(pose.normals, mesh.blendShapes[i].normalOffsets, weights[i] / kFullWeight);
  }
  return pose;
}

bool AnyWeight(std::span<const float> weights) {
  return std::ranges::any_of(weights, [](float weight) { return weight != 0; });
}

/// The mesh's vertices as drawn, at the places and with the normals of `pose`, which may be the mesh itself.
std::vector<MeshVertex> Interleave(const MeshData& mesh, const MeshData& pose) {
  if (pose.normals.empty()) {
    MeshData lit{.vertices = pose.vertices, .submeshes = mesh.submeshes};
    lit.RecalculateNormals();
    return Interleave(mesh, lit);
  }
  std::vector<MeshVertex> vertices(pose.vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].position = pose.vertices[i];
    vertices[i].normal = pose.normals[i];
    // Uvs and colours are read from `mesh` because a pose carries only vertices and normals.
    if (!mesh.uvs.empty()) vertices[i].uv = mesh.uvs[i];
    if (!mesh.colors.empty()) vertices[i].color = ToRgba8(mesh.colors[i]);
  }
  return vertices;
}

}  // namespace

MeshRenderer::MeshRenderer(SharedMesh mesh, Material material) {
  SetMesh(std::move(mesh));
  SetMaterial(material ? std::move(material) : LitMaterial({}));
}

MeshRenderer::MeshRenderer(MeshData mesh, Material material)
    : MeshRenderer(SharedMesh(), std::move(material)) {
  // The delegated constructor has set an empty mesh by now; this replaces it with one that may be
  // edited in place.
  SetMesh(std::move(mesh));
}

MeshRenderer& MeshRenderer::SetMesh(SharedMesh mesh) {
  mesh_ = mesh ? std::move(mesh) : Share({});
  // A mesh handed in from outside may be shared, so it must not be changed in place. The overload
  // that takes a MeshData sets this pointer again after calling here.
  editable_ = nullptr;
  smoothing_.clear();
  indicesStale_ = true;
  MarkChanged();
  return *this;
}

MeshRenderer& MeshRenderer::SetMesh(MeshData mesh) {
  const auto own = std::make_shared<MeshData>(std::move(mesh));
  SetMesh(own);
  editable_ = own.get();
  return *this;
}

MeshData& MeshRenderer::EditMesh() {
  // A use count above 1 means that someone took sharedMesh(), and an edit in place would change
  // theirs too. SetMesh then copies the data and points `editable_` at the copy.
  if (!editable_ || mesh_.use_count() > 1) SetMesh(*mesh_);
  // The flags are raised before the caller makes the change. If buffer() runs in between, it
  // lowers them, and changes made later through the same reference are not uploaded.
  indicesStale_ = true;
  smoothing_.clear();
  MarkChanged();
  return *editable_;
}

MeshRenderer& MeshRenderer::SetVertices(std::span<const Vec3> vertices) {
  if (vertices.size() != mesh_->vertices.size()) {
    throw std::invalid_argument(
        fmt::format("{} vertices for a mesh of {}", vertices.size(), mesh_->vertices.size()));
  }
  // A mesh held still is given the same places frame after frame, and its normals already fit them.
  if (normalsFit_ && std::ranges::equal(vertices, mesh_->vertices)) return *this;
  // Copying also clears `smoothing_`, so the groups are worked out anew below.
  if (!editable_ || mesh_.use_count() > 1) SetMesh(*mesh_);
  MeshData& mesh = *editable_;
  std::ranges::copy(vertices, mesh.vertices.begin());
  // Finding the vertices that share a place is most of the work, and a moving mesh keeps them together.
  bool together = smoothing_.size() == vertices.size();
  for (size_t i = 0; together && i < smoothing_.size(); ++i)
    together = vertices[smoothing_[i]] == vertices[i];
  // The groups come from the new places and the old normals, so this must precede the
  // recalculation. Until vertices of one group part, the kept groups are reused, and vertices that
  // newly meet do not join.
  if (!together) smoothing_ = mesh.SmoothingGroups();
  mesh.RecalculateNormals(smoothing_);
  MarkChanged();
  // Must come after MarkChanged, which clears it. The indices are not marked, since the triangles
  // stay the same.
  normalsFit_ = true;
  return *this;
}

void MeshRenderer::MarkChanged() {
  verticesStale_ = true;
  normalsFit_ = false;
  localBounds_.reset();
}

void MeshRenderer::CheckShape(int shape) const {
  if (shape < 0 || shape >= std::ssize(mesh_->blendShapes)) {
    throw std::out_of_range(fmt::format("the mesh has no blend shape {}", shape));
  }
}

float MeshRenderer::blendShapeWeight(int shape) const {
  CheckShape(shape);
  return shape < std::ssize(weights_) ? weights_[shape] : 0;
}

MeshRenderer& MeshRenderer::SetBlendShapeWeight(int shape, float weight) {
  // The getter throws for an unknown shape, so the index is checked before the list is resized and
  // written.
  if (weight == blendShapeWeight(shape)) return *this;
  weights_.resize(mesh_->blendShapes.size());
  weights_[shape] = weight;
  // Only the pose changes: `normalsFit_` stays, because the mesh at rest is untouched.
  verticesStale_ = true;
  localBounds_.reset();
  return *this;
}

MeshData MeshRenderer::PosedMesh() const {
  MeshData posed = Pose(*mesh_, weights_);
  // Blending adds scaled offsets, which changes the length: halfway between two perpendicular unit
  // normals it is about 0.71.
  for (Vec3& normal : posed.normals) normal = Normalized(normal);
  posed.uvs = mesh_->uvs;
  posed.colors = mesh_->colors;
  posed.submeshes = mesh_->submeshes;
  return posed;
}

const Material& MeshRenderer::material(size_t submesh) const {
  return submesh < submeshMaterials_.size() && submeshMaterials_[submesh] ? submeshMaterials_[submesh]
                                                                          : material();
}

MeshRenderer& MeshRenderer::SetMaterial(size_t submesh, Material material) {
  // Submesh 0 is stored in the base class, so entry 0 of this list stays empty and material(0)
  // falls through to material().
  if (submesh >= submeshMaterials_.size()) submeshMaterials_.resize(submesh + 1);
  (submesh == 0 ? this->material() : submeshMaterials_[submesh]) = std::move(material);
  return *this;
}

std::vector<Material> MeshRenderer::Materials() const {
  std::vector<Material> all;
  for (size_t submesh = 0; submesh < mesh_->submeshes.size(); ++submesh) all.push_back(material(submesh));
  return all;
}

MeshRenderer& MeshRenderer::SetMaterials(std::span<const Material> materials) {
  submeshMaterials_.clear();
  for (size_t submesh = 0; submesh < materials.size(); ++submesh) SetMaterial(submesh, materials[submesh]);
  return *this;
}

MeshRenderer& MeshRenderer::SetColor(Color color) {
  color_ = color;
  return *this;
}

Bounds MeshRenderer::localBounds() const {
  // Cached in the node's own space, so moving the node needs no reset. Anything that changes
  // vertices or weights has to clear it.
  if (!localBounds_) localBounds_ = AnyWeight(weights_) ? Pose(*mesh_, weights_).bounds() : mesh_->bounds();
  return *localBounds_;
}

Bounds MeshRenderer::bounds() const { return Transformed(localBounds(), node().localToWorld()); }

Renderer::Kind MeshRenderer::kind() const {
  // Out of the picture, it is left out of its order too, so that the sprites beside it are painted as if
  // no mesh were there.
  if (!drawn) return Kind::Nested;
  // One material that is not opaque makes the whole mesh a clear one.
  for (size_t submesh = 0; submesh < mesh_->submeshes.size(); ++submesh) {
    if (material(submesh).blend() != Blend::Opaque) return Kind::ClearMesh;
  }
  return Kind::SolidMesh;
}

const MeshBuffer& MeshRenderer::buffer() {
  // Checked before any flag is lowered, so a mesh that fails throws again on the next call.
  // SetVertices keeps the counts and needs no new check.
  if (indicesStale_ && !mesh_->IsValid())
    throw std::invalid_argument("the mesh's arrays do not fit its vertices");
  if (std::exchange(verticesStale_, false)) {
    // With no blend shape at work the mesh is drawn as it is, without a posed copy of it first.
    buffer_.SetVertices(AnyWeight(weights_) ? Interleave(*mesh_, Pose(*mesh_, weights_))
                                            : Interleave(*mesh_, *mesh_));
  }
  if (std::exchange(indicesStale_, false)) {
    // A lighter surface that keeps most of the triangles is not worth its room.
    const std::span<const uint32_t> lighter = mesh_->LighterTriangles();
    // Both sides count indices, three to a triangle.
    const bool worth = lighter.size() < kLighterWorth * static_cast<float>(mesh_->TriangleCount() * 3);
    buffer_.SetIndices(mesh_->Triangles(), worth ? lighter : std::span<const uint32_t>());
  }
  return buffer_;
}

void MeshRenderer::Draw(DrawList& list) {
  if (!drawn) return;
  const auto& submeshes = mesh_->submeshes;
  if (submeshes.size() == 1) {
    const Mat4& toWorld = node().localToWorld();
    // buffer() comes first so that DetailFor chooses from current data. Only this branch can use
    // the lighter surface, which counts for meshes of one submesh.
    const MeshBuffer& mesh = buffer();
    list.AddMesh(mesh, toWorld, material(), color_,
                 mesh.DetailFor(list.view().viewProjection * toWorld, screen::DisplaySize()));
    return;
  }
  MeshBuffer::Range range{0, 0};
  for (size_t i = 0; i < submeshes.size(); ++i) {
    range.count += submeshes[i].size();
    // Neighbouring submeshes with one material are drawn in one go, which works because
    // Triangles() lays them end to end. Sizes 30, 12 and 6 with materials A, A and B give the
    // ranges (0, 42) and (42, 6).
    if (i + 1 < submeshes.size() && material(i + 1) == material(i)) continue;
    list.AddMesh(buffer(), node().localToWorld(), material(i), color_, range);
    range = {range.first + range.count, 0};
  }
}

size_t SlotFor(std::vector<Material>& materials, const Material& material) {
  // No material gives slot 0 without adding anything, even to an empty list. Otherwise, in a list
  // of A and B, B gives 1, while C is appended and gives 2.
  if (!material) return 0;
  const size_t slot = std::ranges::find(materials, material) - materials.begin();
  if (slot == materials.size()) materials.push_back(material);
  return slot;
}

}  // namespace kk
