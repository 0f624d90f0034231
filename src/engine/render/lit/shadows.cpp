#include "engine/render/lit/shadows.h"

#include "engine/core/screen.h"
#include "engine/render/draw_list.h"
#include "engine/render/lit/shaders.h"
#include "engine/render/render.h"

namespace kk::render {
namespace {

constexpr int kDepthMapSize = 512;
/// In widths of the view: enough for the tallest screen.
constexpr float kDepthMapSpan = 2.8f;
constexpr int kGroundColumns = 160;
/// A key light lower than this over the ground would stretch shadows without end.
constexpr float kLeastElevation = 0.2f;

/// From the world to the key light's clip space. Whole texels, so that edges do not crawl.
Mat4 KeyProjection(const ShadowScene& scene) {
  const Vec3 up = std::abs(scene.toKey.y) < 0.99f ? kUp : kForward;
  const Mat4 turn = glm::mat4_cast(glm::conjugate(LookRotation(-scene.toKey, up)));
  const float span = kDepthMapSpan * scene.viewWidth, texel = span / kDepthMapSize;
  const Vec3 center = glm::round(Vec3(turn * Vec4(scene.focus, 1)) / texel) * texel;
  return glm::translate(glm::scale(Mat4(1), Vec3(2, 2, 1) / span), -center) * turn;
}

/// Slides every point along `toLight` onto the plane.
Mat4 Flatten(const Plane& plane, Vec3 toLight) {
  toLight += plane.normal * std::max(0.f, kLeastElevation - glm::dot(plane.normal, toLight));
  const Vec3 slide = toLight / glm::dot(plane.normal, toLight);
  return Mat4(1) - glm::outerProduct(Vec4(slide, 0), Vec4(plane.normal, -plane.offset));
}

void DrawCasters(const ShadowScene& scene, const Mat4& toClip, const Material& material,
                 const Texture& target, std::optional<Color> clear) {
  DrawList list;
  list.Reset({.viewProjection = toClip});
  for (const ShadowScene::Caster& caster : scene.casters) {
    if (material.blend() == Blend::Opaque && caster.opacity < 1) continue;
    list.AddMesh(caster.mesh, caster.toWorld, material, kWhite.WithAlpha(caster.opacity));
  }
  DrawInto(target, list, clear);
}

}  // namespace

bool ShadowScene::Caster::operator==(const Caster& other) const {
  return mesh.data() == other.mesh.data() && revision == other.revision && toWorld == other.toWorld &&
         opacity == other.opacity;
}

bool ShadowScene::operator==(const ShadowScene& other) const {
  const auto floor = [](const ShadowScene& scene) {
    return scene.ground ? Vec4(scene.ground->normal, scene.ground->offset) : Vec4(0);
  };
  return viewProjection == other.viewProjection && toKey == other.toKey && onMeshes == other.onMeshes &&
         floor(*this) == floor(other) && casters == other.casters;
}

void Shadows::Update(ShadowScene scene) {
  if (scene != scene_ || !depthMap_) {
    scene_ = std::move(scene);
    DrawDepthMap();
    if (scene_.ground) DrawGroundShadows();
  }
  globals().Set("uShadowMap", depthMap_);
  globals().Set("uToShadowMap", toDepthMap_);
  globals().Set("uShadowSize", Vec4(kDepthMapSize, kDepthMapSpan * scene_.viewWidth / kDepthMapSize, 0, 0));
  globals().Set("uGroundShadows", onGround_);
}

void Shadows::DrawDepthMap() {
  static const Shader depthOnly = Shader::FromSource("depth only", "vec4 Shade() { return vec4(1); }");
  const bool needed = scene_.onMeshes && !scene_.casters.empty();
  const int size = needed ? kDepthMapSize : 1;
  if (!depthMap_ || depthMap_.width() != size) depthMap_ = Texture::DepthTarget(size, size);
  const Mat4 toClip = KeyProjection(scene_);
  toDepthMap_ = glm::scale(glm::translate(Mat4(1), Vec3(0.5f)), Vec3(0.5f)) * toClip;
  const ShadowScene nothing;
  DrawCasters(needed ? scene_ : nothing, toClip, Material::Solid(depthOnly), depthMap_, kClear);
}

void Shadows::DrawGroundShadows() {
  static const Shader footprint = Shader::FromSource("footprint", kFootprintShader);
  static const Shader blur = Shader::FromSource("shadow blur", kShadowBlurShader);
  const int rows = RoundToInt(kGroundColumns * screen::Height() / screen::kWidth);
  if (!onGround_ || onGround_.height() != rows) onGround_ = Texture::Target(kGroundColumns, rows);

  const Plane& ground = *scene_.ground;
  Material print = Material(footprint).SetBlend(Blend::Additive).SetDepth(Depth::Off).SetCull(Cull::None);
  DrawCasters(scene_, scene_.viewProjection * Flatten(ground, ground.normal), print.SetFloat("_FromKey", 0),
              onGround_, kClear);
  DrawCasters(scene_, scene_.viewProjection * Flatten(ground, scene_.toKey), print.SetFloat("_FromKey", 1),
              onGround_, std::nullopt);

  const Texture across = Texture::Target(kGroundColumns, rows);
  Material blurring(blur);
  Blit(onGround_, across, blurring.SetVector("_Step", {1.f / kGroundColumns, 0, 0, 0}));
  Blit(across, onGround_, blurring.SetVector("_Step", {0, 1.f / rows, 0, 0}));
}

}  // namespace kk::render
