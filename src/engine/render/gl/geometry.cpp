/*
 * Keeps the vertex and index buffers that draws read from: one set for a list's flat things, one
 * for each mesh, and one refilled for every group of merged meshes. The Bind methods select a
 * vertex array, sending data first where it is out of date, and the draw call must follow before
 * another array is bound. Quads share the flat vertices but have an index buffer of their own,
 * which changes only when it must grow.
 */
#include "engine/render/gl/geometry.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/gl/program.h"

namespace kk::render::gl {
namespace {

// Records the vertex buffer bound at this moment, so that must be the right one. Bytes are scaled
// from 0..255 to 0..1.
void Point(Attribute attribute, int size, GLenum type, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(attribute);
  glVertexAttribPointer(attribute, size, type, type == GL_UNSIGNED_BYTE, stride,
                        reinterpret_cast<const void*>(offset));
}

// `localOffset` leads to the position before any placement: the position itself, or the extra
// field of a merged vertex. Offsets are those of Layout, so a longer vertex has to begin with it.
template <class Layout>
void DescribeVertex(GLsizei stride, std::size_t localOffset) {
  Point(kPosition, 3, GL_FLOAT, stride, offsetof(Layout, position));
  Point(kUv, 2, GL_FLOAT, stride, offsetof(Layout, uv));
  Point(kColor, 4, GL_UNSIGNED_BYTE, stride, offsetof(Layout, color));
  Point(kLocal, 3, GL_FLOAT, stride, localOffset);
  if constexpr (std::is_same_v<Layout, MeshVertex>) {
    Point(kNormal, 3, GL_FLOAT, stride, offsetof(Layout, normal));
  }
}

template <class Items>
void Send(GLenum buffer, const Items& items, GLenum usage) {
  glBufferData(buffer, std::span(items).size_bytes(), items.data(), usage);
}

}  // namespace

// Cofactors are the inverse transpose times the determinant, and need no division by it, so
// flattened meshes work too. Scaling x by 2 gives (1, 2, 2) on the diagonal, then (0.5, 1, 1)
// after dividing by the longest. Mirroring would turn the normals inwards, hence the sign.
Mat3 NormalMatrix(const Mat4& toWorld) {
  const Vec3 x(toWorld[0]), y(toWorld[1]), z(toWorld[2]);
  const Mat3 cofactors(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y));
  const float longest =
      std::max({glm::length(cofactors[0]), glm::length(cofactors[1]), glm::length(cofactors[2]), 1e-20f});
  return cofactors * ((Mirrors(toWorld) ? -1 : 1) / longest);
}

bool Mirrors(const Mat4& toWorld) { return glm::determinant(Mat3(toWorld)) < 0; }

// The index buffer binding belongs to the vertex array, but the vertex buffer binding does not and
// is needed for sending data.
void Geometry::Buffers::Bind() const {
  glBindVertexArray(array);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
}

Geometry::Geometry() {
  flat_.Bind();
  DescribeVertex<Vertex>(sizeof(Vertex), offsetof(Vertex, position));
  glBindVertexArray(quads_.array);
  glBindBuffer(GL_ARRAY_BUFFER, flat_.vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quads_.indices);
  DescribeVertex<Vertex>(sizeof(Vertex), offsetof(Vertex, position));
  merged_.Bind();
  DescribeVertex<MeshVertex>(sizeof(MergedVertex), offsetof(MergedVertex, local));
}

// An empty list draws nothing from the buffers, so they keep their size for the next list; a driver
// can refill a buffer of the same size in place instead of allocating it anew. The indices of still
// sprites come out the same every frame.
void Geometry::SendFlat(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) {
  flat_.Bind();
  if (!vertices.empty()) Send(GL_ARRAY_BUFFER, vertices, GL_STREAM_DRAW);
  if (!indices.empty() && !std::ranges::equal(indices, sentIndices_)) {
    Send(GL_ELEMENT_ARRAY_BUFFER, indices, GL_STREAM_DRAW);
    sentIndices_.assign(indices.begin(), indices.end());
  }

  // Four vertices and six indices a quad: 40 vertices need 60. Growing at least twofold keeps
  // refills rare.
  const std::size_t needed = vertices.size() / 4 * 6;
  if (needed <= quads_.count) return;
  quads_.count = std::max(needed, quads_.count * 2);
  std::vector<std::uint32_t> corners(quads_.count);
  for (std::uint32_t k = 0; k < corners.size(); ++k) corners[k] = QuadCorner(k);
  // The index target belongs to the bound array; without this the flat indices would be
  // overwritten.
  glBindVertexArray(quads_.array);
  Send(GL_ELEMENT_ARRAY_BUFFER, corners, GL_STATIC_DRAW);
}

void Geometry::BindFlat(bool quads) const {
  glBindVertexArray(quads ? quads_.array : flat_.array);
  // Flat vertices carry no normal. This constant is context state, not part of the array, so it is
  // set at every bind.
  glVertexAttrib3f(kNormal, 0, 0, -1);
}

void Geometry::BindMesh(const MeshBuffer& mesh) {
  const MeshBuffer::Data& data = *mesh.data();
  Buffers& buffers = meshes_[mesh.data()];
  buffers.Bind();
  // Revision 0 means nothing was sent yet, so a mesh's own revisions must start above it.
  const bool fresh = buffers.vertexRevision == 0;
  if (fresh) DescribeVertex<MeshVertex>(sizeof(MeshVertex), offsetof(MeshVertex, position));
  const GLenum usage = fresh ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
  if (std::exchange(buffers.vertexRevision, data.vertexRevision) != data.vertexRevision) {
    Send(GL_ARRAY_BUFFER, data.vertices, usage);
  }
  if (std::exchange(buffers.indexRevision, data.indexRevision) != data.indexRevision) {
    Send(GL_ELEMENT_ARRAY_BUFFER, data.indices, usage);
  }
}

std::size_t Geometry::BindMerged(const DrawList& list, std::span<const DrawList::Command* const> commands) {
  mergedVertices_.clear();
  mergedIndices_.clear();
  for (const DrawList::Command* command : commands) Merge(list.meshes()[command->mesh], *command);
  merged_.Bind();
  Send(GL_ARRAY_BUFFER, mergedVertices_, GL_STREAM_DRAW);
  Send(GL_ELEMENT_ARRAY_BUFFER, mergedIndices_, GL_STREAM_DRAW);
  return mergedIndices_.size();
}

// Copies all of the mesh's vertices but only the command's indices, moved up by the vertices
// already there.
void Geometry::Merge(const DrawList::PlacedMesh& mesh, const DrawList::Command& command) {
  const MeshBuffer::Data& data = *mesh.buffer.data();
  const auto base = static_cast<std::uint32_t>(mergedVertices_.size());
  const Mat3 linear(mesh.toWorld), normalMatrix = NormalMatrix(mesh.toWorld);
  const Vec3 origin(mesh.toWorld[3]);
  const Rgba8 tint = ToRgba8(mesh.tint);
  for (const MeshVertex& vertex : data.vertices) {
    const Rgba8 color = vertex.color == Rgba8::White() ? tint : ToRgba8(ToColor(vertex.color) * mesh.tint);
    mergedVertices_.push_back(
        {{origin + linear * vertex.position, normalMatrix * vertex.normal, vertex.uv, color},
         vertex.position});
  }

  // One front face serves the whole merged draw, so mirrored triangles swap two corners: with base
  // 100, corners 0, 1, 2 become 100, 102, 101.
  const int second = Mirrors(mesh.toWorld) ? 2 : 1;
  const std::uint32_t* triangle = &data.indices[command.firstIndex];
  // The count must be a multiple of three, or the unsigned `left` would wrap past zero.
  for (std::uint32_t left = command.indexCount; left > 0; left -= 3, triangle += 3) {
    for (const int corner : {0, second, 3 - second}) {
      mergedIndices_.push_back(base + triangle[corner]);
    }
  }
}

void Geometry::Sweep() {
  meshes_.Sweep([](Buffers&) {});
}

}  // namespace kk::render::gl
