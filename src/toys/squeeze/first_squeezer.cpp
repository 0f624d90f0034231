/*
 * Eases a mesh back to its rest shape. OnStart copies the pressure texture into a table of depths
 * and records each vertex's rest place and neighbours; OnFrame then moves the vertices towards
 * rest and hands them to the renderer. Without a MeshRenderer on the node, OnFrame does nothing.
 */
#include "toys/squeeze/first_squeezer.h"

#include <algorithm>

#include "engine/core/timing.h"
#include "toys/squeeze/maths.h"

namespace kk::Squeezer {

void Squeezer::OnStart() {
  if (pressureTexture) {
    const Bitmap& pixels = pressureTexture.pixels();
    pressureWidth_ = pixels.width();
    pressureHeight_ = pixels.height();
    pressure_.resize(static_cast<size_t>(pressureWidth_) * pressureHeight_);
    for (int y = 0; y < pressureHeight_; ++y) {
      for (int x = 0; x < pressureWidth_; ++x) {
        // With a pressureDeep of 0.4, red 255 gives 0.2 and red 0 gives -0.2.
        pressure_[static_cast<size_t>(y) * pressureWidth_ + x] =
            (static_cast<float>(pixels.At(x, y).r) / 255 - 0.5f) * pressureDeep;
      }
    }
  }
  if (decalDrawer) decalDrawer->size = pressureRadius * decalSizeMult;

  mesh_ = node().Get<MeshRenderer>();
  if (!mesh_) return;
  const MeshData& mesh = mesh_->mesh();
  vertices_.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i)
    vertices_[i].init = vertices_[i].current = mesh.vertices[i];
  const std::vector<uint32_t> triangles = mesh.Triangles();
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    for (int a = 0; a < 3; ++a) {
      for (int b = 0; b < 3; ++b) {
        const auto from = static_cast<int>(triangles[t + a]), to = static_cast<int>(triangles[t + b]);
        if (from == to) continue;
        std::vector<Connection>& list = vertices_[from].connections;
        // An edge inside the surface belongs to two triangles, so without this test its far end
        // would be listed twice.
        if (std::ranges::any_of(list, [to](const Connection& c) { return c.vertex == to; })) continue;
        list.push_back({to, vertices_[to].init - vertices_[from].init});
      }
    }
  }
  positions_.resize(vertices_.size());
}

void Squeezer::OnFrame() {
  if (!mesh_) return;
  // Clamped so that a long frame stops at the rest place instead of overshooting it; speed 1 over
  // 0.02 s covers 2% of the way left.
  const float back = Clamp01(returnSpeed * timing::Delta());
  for (size_t i = 0; i < vertices_.size(); ++i) {
    Vertex& v = vertices_[i];
    v.current += (v.init - v.current) * back;
    positions_[i] = v.current;
  }
  // The renderer works out the normals and the bounds afresh from these.
  mesh_->SetVertices(positions_);
}

}  // namespace kk::Squeezer
