#include "engine/physics3d/collider.h"
#include "kit/hint.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/squeeze/decals.h"
#include "toys/squeeze/squeezer.h"
#include "toys/squeeze/touch_controller.h"
#include "toys/squeeze/vertex_cache.h"

namespace kk::squeeze {
using namespace Squeezer;

namespace {

/// The ball's radius on screen: it fills about four fifths of the width.
constexpr float kBallRadius = 4.3f;
/// Faces of the ball's mesh along each edge of its cube: some 5,400 vertices that can dent.
constexpr int kCells = 30;

/// Glossy, soft rubber with a little light sinking into it: pink, with two pale bands round it like a toy
/// ball's, so that a turn shows.
Material Skin() {
  return LitMaterial({.color = Color::Hex(0xf2497f),
                      .roughness = 0.27f,
                      .gloss = 1.25f,
                      .translucency = 0.35f,
                      .pattern = Pattern::Bands,
                      .patternSize = 0.13f,
                      .patternColor = Color::Hex(0xffb3cd)});
}

/// The bands run where the uvs cross the middle, at a slant to each other and to the screen. The uvs
/// come from the ball at rest, so the bands stay on the skin as it dents.
MeshData Ball() {
  return mesh::EvenSphere(1, kCells).ProjectUvs(glm::normalize(Vec3(1, 0.7f, 0.25f)),
                                                glm::normalize(Vec3(-0.8f, 0.9f, -0.3f)));
}

}  // namespace

// A squeeze ball: press it with up to four fingers, knead it, turn it with one, and watch it rise again.
void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Rose});
  const kit::Studio studio = kit::AddFrontStudio(scene, {.wallDepth = kBallRadius + 0.6f});

  Node& holder = scene.Add("Ball Holder").At(0, -0.4f, 0);
  Node& ball = holder.Add("Stress Ball");
  ball.SetLocalScale(kBallRadius);
  const MeshData shape = Ball();
  auto& skin = ball.With<MeshRenderer>(shape, Skin());
  ball.With<SphereCollider3D>(1.0f);

  auto& drawer = scene.Add("Decal Drawer").With<DecalDrawer>();
  drawer.decalShader = Shader("squeeze/decal.glsl");
  drawer.decalTexture = Texture("squeeze/decal");
  drawer.mesh = skin;

  auto& body = ball.With<SqueezerOpt>();
  body.camera = studio.camera;
  body.meshFilter = skin;
  body.pressureRadius = 0.26f;
  body.pressureDeep = 0.3f;
  body.pressureDeepAttenuation = 0.45f;
  // The dent keeps to the fingers and fades within a few rings; the foam rises in about a second.
  body.returnSpeed = 2;
  body.toVertex = 2;
  body.decalDrawer = drawer;
  body.decalMaxAlpha = 1;
  body.decalSizeMult = 1.2f;
  body.soundsPrefabs = {AudioClip("squeeze/squelch"), AudioClip("squeeze/squeak")};
  body.soundStereoPower = 0.8f;
  body.verticesCache = BuildVertexCache(shape, 3);

  auto& input = scene.Add("Touch Controller").With<TouchController>();
  input.camera = studio.camera;
  input.squeezer = body;

  kit::AddHint(frame.hud, "Squeeze with up to four fingers");
}

}  // namespace kk::squeeze
