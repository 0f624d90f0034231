#include <algorithm>

#include "engine/physics3d/collider.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/squeeze/squeezer.h"

namespace kk::squeeze {
using namespace Squeezer;

namespace {

/// The ball's radius on screen: it fills about four fifths of the width.
constexpr float kBallRadius = 4.3f;
/// Faces of the ball's mesh along each edge of its cube: some 5,400 vertices that can dent.
constexpr int kCells = 30;

Material Skin() {
  // Glossy, soft rubber with a little light sinking into it; the colours are painted on the mesh.
  return LitMaterial({.color = kWhite, .roughness = 0.27f, .gloss = 1.25f, .translucency = 0.35f});
}

/// Pink, with two pale bands round it like a toy ball's, so that a turn shows.
MeshData Ball() {
  const Color pink = Color::Hex(0xf2497f), pale = Color::Hex(0xffb3cd);
  const Vec3 band1 = glm::normalize(Vec3(1, 0.7f, 0.25f)), band2 = glm::normalize(Vec3(-0.8f, 0.9f, -0.3f));
  return mesh::EvenSphere(1, kCells).Paint([=](Vec3 at) {
    const auto stripe = [&](Vec3 axis) {
      return 1 - std::clamp((std::abs(glm::dot(glm::normalize(at), axis)) - 0.05f) / 0.16f, 0.0f, 1.0f);
    };
    return Lerp(pink, pale, std::max(stripe(band1), stripe(band2)));
  });
}

}  // namespace

// A squeeze ball: press it with up to four fingers, knead it, turn it with one, and watch it rise again.
void BuildScene(Scene& scene) {
  const auto frame = shell::ToyFrame(scene, {.backdrop = kit::Backdrop::Rose});
  const kit::Studio studio = kit::FrontStudio(scene, {.wallDepth = kBallRadius + 0.6f});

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

  kit::Label(frame.hud, "Hint", "Squeeze with up to four fingers").Anchor(ui::Top, {0, 40});
}

}  // namespace kk::squeeze
