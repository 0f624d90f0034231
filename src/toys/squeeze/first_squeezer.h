#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "toys/squeeze/decals.h"

namespace kk::Squeezer {

/// The body's first, single-threaded form, kept for scenes made with it. Nothing presses it: each frame it
/// eases every vertex of its node's mesh back to rest.
class Squeezer final : public Component {
 public:
  /// A vertex's rest offset to each vertex that shares a triangle with it.
  struct Connection {
    int vertex = 0;
    Vec3 initDistance{0};
  };
  struct Vertex {
    Vec3 init{0};
    Vec3 current{0};
    std::vector<Connection> connections;
  };

  Ref<Camera> camera;
  Ref<VertexDrawer> vertexDrawer;
  float pressureSpeed = 5;
  float returnSpeed = 1;
  float pressureRadius = 0.2f;
  float pressureDeep = 0.4f;
  float maxMoveDistance = 0.4f;
  float toNeighborVertexElasity = 4;
  float maxSideMoveVelocity = 0.3f;
  /// Its red, from half up, is how deep each point of a press goes.
  Texture pressureTexture;
  Ref<DecalDrawer> decalDrawer;
  float decalMaxAlpha = 1;
  float decalSizeMult = 1;
  float decalAppearTime = 0.5f;
  float decalDisappearTime = 0.5f;
  AudioClip soundPrefab;
  float soundStereoPower = 1;

  const std::vector<Vertex>& vertices() const { return vertices_; }
  /// The depth read from `pressureTexture` at its pixel (x, y).
  float pressure(int x, int y) const { return pressure_[static_cast<size_t>(y) * pressureWidth_ + x]; }
  int pressureWidth() const { return pressureWidth_; }
  int pressureHeight() const { return pressureHeight_; }

 private:
  void OnStart() override;
  void OnFrame() override;

  std::vector<Vertex> vertices_;
  std::vector<Vec3> positions_;
  std::vector<float> pressure_;
  int pressureWidth_ = 0;
  int pressureHeight_ = 0;
  Ref<MeshRenderer> mesh_;
};

}  // namespace kk::Squeezer
