#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/math/shapes.h"
#include "engine/render/lit/detail/coarse_mesh.h"
#include "engine/render/material.h"
#include "engine/render/mesh_buffer.h"

namespace kk::render {

/// All that the shadows depend on.
struct ShadowScene {
  struct Caster {
    MeshBuffer mesh;
    unsigned revision;
    Mat4 toWorld;
    float opacity;

    bool operator==(const Caster& other) const;
  };

  Mat4 viewProjection{1};
  Vec3 toKey{0};
  bool onMeshes = false;
  std::optional<Plane> ground = {};
  /// The middle of the view, and the units across it there. Softness goes by the size on screen.
  Vec3 focus{0};
  float viewWidth = 1;
  std::vector<Caster> casters = {};

  bool operator==(const ShadowScene& other) const;
};

/// Draws two small pictures, and only when something has moved: a depth map from the key light, by
/// which meshes shade each other, and the blurred shadows on the ground, as the camera sees them.
class Shadows {
 public:
  /// Also hands the pictures to the shaders.
  void Update(ShadowScene scene);
  /// Where the shadows on the ground may show, as fractions of the picture: none shows outside.
  const Rect& groundCover() const { return groundCover_; }

 private:
  using Caster = ShadowScene::Caster;

  void DrawDepthMap();
  void DrawGroundShadows(std::span<const Caster> before);
  void DrawFootprints(std::span<const Caster> casters, const Texture& target, std::optional<Color> clear);

  ShadowScene scene_;
  Texture depthMap_, onGround_;
  /// The footprints of the casters that kept still, before the blur, and where they were drawn.
  Texture still_;
  /// The blur's halfway picture, kept between updates.
  Texture across_;
  ShadowScene stillStage_;
  std::vector<Caster> stillCasters_;
  /// Stand-ins for the casters in the footprints.
  CoarseMeshes coarse_;
  Mat4 toDepthMap_{0};
  Rect groundCover_{Vec2(0), Vec2(1)};
};

}  // namespace kk::render
