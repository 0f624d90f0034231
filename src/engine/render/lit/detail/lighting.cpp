/*
 * Turns the running light rig and the visible meshes into the global uniforms that the lit and
 * ground shaders read, once for each camera before it draws. Lamp directions are given in the
 * view's axes, so the lamps travel with the camera. The casters, ground and focus are gathered
 * into a scene that `Shadows` compares with its last one, to redraw only on a change.
 */
#include "engine/render/lit/detail/lighting.h"

#include "engine/core/node.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/lit/ground.h"
#include "engine/render/lit/light_rig.h"
#include "engine/render/render.h"

namespace kk::render {
namespace {

/// A mesh this far out of view, for its size, may still throw its shadow into it.
constexpr float kShadowReach = 1.5f;
/// The shadow of the clearest glass.
constexpr float kLeastOpacity = 0.2f;

Vec3 ToWorld(const View& view, Vec3 direction) {
  return Normalized(view.right * direction.x + view.up * direction.y + view.forward * direction.z);
}

void SetVector(std::string_view name, Vec3 value, float w = 0) { globals().Set(name, Vec4(value, w)); }

// Colours are squared first and scaled by the brightness after; `Expose` in the lit shader takes
// the root again.
void SetLamps(const Lights& lights, const View& view) {
  // Shaders work in linear light, for which the square is close enough.
  const auto linear = [&](Color c) { return Vec3(c.r * c.r, c.g * c.g, c.b * c.b) * lights.brightness; };
  SetVector("uKeyColor", linear(lights.key));
  SetVector("uFillColor", linear(lights.fill));
  SetVector("uRimColor", linear(lights.rim));
  SetVector("uSkyColor", linear(lights.sky));
  SetVector("uBounceColor", linear(lights.bounce));

  // With `across` and `along`, the key forms a right-angled frame, in which the lit shader lays
  // out the reflection of the lamp's box.
  const Vec3 key = ToWorld(view, lights.keyDirection), across = Normalized(glm::cross(key, view.up));
  SetVector("uKey", key);
  SetVector("uKeyAcross", across);
  SetVector("uKeyAlong", glm::cross(across, key));
  SetVector("uFill", ToWorld(view, lights.fillDirection));
  SetVector("uRim", ToWorld(view, lights.rimDirection));
}

// The floor applies to the material's alpha alone, so a mesh can still fade its shadow out: alphas
// of 0.05 and 0.5 give 0.2 * 0.5 = 0.1. Zero in either gives none.
float OpacityOf(const MeshRenderer& mesh) {
  if (mesh.kind() == Renderer::Kind::SolidMesh) return 1;
  const float alpha = mesh.material().color().a;
  return mesh.color().a * (alpha > 0 ? std::max(alpha, kLeastOpacity) : 0);
}

ShadowScene Gather(const Camera& camera, const Lights& lights) {
  const View view = camera.view();
  ShadowScene scene{.viewProjection = view.viewProjection,
                    .toKey = ToWorld(view, lights.keyDirection),
                    .onMeshes = lights.shadows};
  Use<Registry<Ground>>().ForEach([&](const Ground& ground) {
    // With several grounds in view, the last one visited counts.
    if (ground.running() && ground.SeenBy(camera)) scene.ground = ground.plane();
  });

  float depths = 0;
  Use<Registry<MeshRenderer>>().ForEach([&](MeshRenderer& mesh) {
    if (!mesh.running() || !mesh.castsShadow || !mesh.SeenBy(camera)) return;
    const float opacity = OpacityOf(mesh);
    const Bounds box = mesh.bounds();
    if (opacity == 0 || !camera.Sees(box.Expanded(kShadowReach * glm::length(box.size())))) return;
    Guard("casting a shadow", &mesh, [&] {
      const MeshBuffer& buffer = mesh.buffer();
      // The vertex revision is kept because the buffer's data may change in place, which comparing
      // pointers would miss.
      scene.casters.push_back({buffer, buffer.data()->vertexRevision, mesh.node().localToWorld(), opacity});
      depths += glm::dot(box.center() - view.position, view.forward);
    });
  });

  // The toy is where the camera looks at the ground, or else among the meshes.
  const auto toGround = scene.ground ? scene.ground->Raycast({view.position, view.forward}) : std::nullopt;
  // Without casters this is 0 rather than a division by zero.
  const float amongMeshes = depths / std::max<size_t>(scene.casters.size(), 1);
  // A flat gaze can hit the ground far behind the toy, so the depth is capped: a hit at 40 with
  // meshes around 10 gives 15.
  const float depth =
      Clamp(toGround.value_or(amongMeshes), camera.nearClip, std::max(1.5f * amongMeshes, 1.f));
  scene.focus = view.position + view.forward * depth;
  scene.viewWidth = camera.ViewSize(depth).x;
  return scene;
}

}  // namespace

Lighting::Lighting() {
  beforeCamera().Add(*this, [this](const Camera& camera) { Prepare(camera); });
}

void Lighting::Prepare(const Camera& camera) {
  Lights lights;
  Use<Registry<LightRig>>().ForEach([&](const LightRig& rig) {
    if (rig.running()) lights = rig;
  });
  SetLamps(lights, camera.view());
  ShadowScene scene = Gather(camera, lights);
  // Without a ground, its light comes from so far below that it darkens nothing.
  const Plane floor = scene.ground.value_or(Plane{kUp, -1e6f});
  // The offset is negated so that a dot product with (position, 1) gives the height over the
  // ground.
  SetVector("uGround", floor.normal, -floor.offset);
  SetVector("uFocus", scene.focus);
  globals().Set("uViewWidth", scene.viewWidth);
  // Comes last, as the scene is moved away here and the uniforms above read from it.
  shadows_.Update(std::move(scene));
}

}  // namespace kk::render
