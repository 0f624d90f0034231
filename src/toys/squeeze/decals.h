#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/render/material.h"

// The press decals: a mark that fades in under each finger and out after it lifts.
namespace kk::Squeezer {

class DecalDrawer;

/// Fades one press decal in while its finger is down and out after it lifts.
class DecalCoroutine {
 public:
  struct Decal {
    Vec3 localPosition{0};
    Mat4 normalMatrix{1};
    float power = 0;
  };

  float decalAppearTime = 0.5f;
  float decalDisappearTime = 0.5f;
  float decalMaxAlpha = 1;
  Ref<DecalDrawer> decalDrawer;
  bool needToHide = false;
  Decal decal;

  /// One frame of the routine: false once it has ended.
  bool Step(float frameTime);
  /// The routine, run on the body a step a frame. It keeps its decal until the fade-out has ended, after the
  /// finger's slot has let it go.
  static Routine DecalCoroutineLoop(std::shared_ptr<DecalCoroutine> decal);

 private:
  enum class Phase { Start, FadeIn, Hold, StartFadeOut, FadeOut, Last, Done };
  void Request() const;
  Phase phase_ = Phase::Start;
  float timer_ = 0;
};

/// Draws, one frame later, a copy of the body's mesh for each decal asked for, with a shader that shows the
/// press around its point.
class DecalDrawer final : public Component {
 public:
  struct DecalDrawData {
    Vec3 position{0};
    Mat4 normalMatrix{1};
    float power = 0;
    Material material;
  };

  Shader decalShader;
  /// The renderer whose posed mesh, at its placement, is drawn for each decal.
  Ref<MeshRenderer> mesh;
  Texture decalTexture;
  int layer = 0;
  float size = 0.2f;
  std::vector<DecalDrawData> decalsData;

  void DrawDecal(Vec3 position, const Mat4& normalMatrix, float power);
  void SetSize(float newSize) { size = newSize; }
  /// Decals drawn in the latest frame.
  int drawnCount() const { return drawn_; }

 private:
  void OnCreate() override;
  void OnFrame() override;

  /// Two pools in turn: the frame's draws keep their values until the frame is drawn.
  std::array<std::vector<Material>, 2> pools_;
  int pool_ = 0;
  int drawn_ = 0;
};

/// Draws a mesh every frame with its base material and, over it, one copy for each pressure point queued
/// since the frame before, with a material of its own that shows the point.
class VertexDrawer final : public Component {
 public:
  struct VertexDrawData {
    Vec3 position{0};
    Vec3 normal{0};
    Material material;
  };

  Material initMaterial;
  /// The template of the pressure materials: each point gets a copy.
  Material mat;
  /// The renderer whose mesh is drawn, at the world's origin; switch it off to see the drawer's copies alone.
  Ref<MeshRenderer> mesh;
  int layer = 0;
  std::vector<VertexDrawData> vertexData;

  void AddPressure(Vec3 position, Vec3 normal);
  void SetSize(float size);
  /// Meshes drawn in the latest frame, the base one included.
  int drawnCount() const { return drawn_; }

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void DrawBase();

  int drawn_ = 0;
  /// Set by the start, whose draw the first frame's count keeps.
  bool started_ = false;
};

}  // namespace kk::Squeezer
