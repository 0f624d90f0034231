#include "engine/render/lit/shadows.h"

#include <algorithm>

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

/// The heights over the ground, in widths of the view, at which each layer of a footprint has faded
/// away: straight down, then along the key light.
constexpr Vec3 kPrintReach{0.045f, 0.015f, 0.14f};
constexpr Vec3 kKeyPrintReach{1.f, 0.2f, 1.f};

/// Whether any of a caster could land in the picture: all of its box's corners outside one side of
/// the clip volume keep everything between them out too. A footprint also stays empty when all of
/// the caster is higher over the ground than `reach`.
bool MayShow(const ShadowScene::Caster& caster, const Mat4& toClip, const Plane* ground = nullptr,
             float reach = 0) {
  const MeshBuffer::Data& data = *caster.mesh.data();
  glm::bvec3 past{true}, before{true};
  bool high = ground != nullptr;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 local = glm::mix(data.min, data.max, Vec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1));
    const Vec4 world = caster.toWorld * Vec4(local, 1);
    const Vec4 clip = toClip * world;
    past = past && glm::greaterThan(Vec3(clip), Vec3(clip.w));
    before = before && glm::lessThan(Vec3(clip), Vec3(-clip.w));
    high = high && ground->SignedDistance(Vec3(world)) > reach;
  }
  return !glm::any(past) && !glm::any(before) && !high;
}

void DrawCasters(const ShadowScene& scene, const Mat4& toClip, const Material& material,
                 const Texture& target, std::optional<Color> clear, float reach = 0) {
  DrawList list;
  list.Reset({.viewProjection = toClip});
  const Plane* ground = reach > 0 ? &*scene.ground : nullptr;
  for (const ShadowScene::Caster& caster : scene.casters) {
    if (material.blend() == Blend::Opaque && caster.opacity < 1) continue;
    if (!MayShow(caster, toClip, ground, reach)) continue;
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
  // A little over the reach, for the rounding between the corners and the shader.
  const auto reach = [&](Vec3 layers) {
    return 1.01f * std::max({layers.x, layers.y, layers.z}) * scene_.viewWidth;
  };
  print.SetFloat("_FromKey", 0).SetVector("_Reach", Vec4(kPrintReach, 0));
  DrawCasters(scene_, scene_.viewProjection * Flatten(ground, ground.normal), print, onGround_, kClear,
              reach(kPrintReach));
  print.SetFloat("_FromKey", 1).SetVector("_Reach", Vec4(kKeyPrintReach, 0));
  DrawCasters(scene_, scene_.viewProjection * Flatten(ground, scene_.toKey), print, onGround_, std::nullopt,
              reach(kKeyPrintReach));

  const Texture across = Texture::Target(kGroundColumns, rows);
  Material blurring(blur);
  Blit(onGround_, across, blurring.SetVector("_Step", {1.f / kGroundColumns, 0, 0, 0}));
  Blit(across, onGround_, blurring.SetVector("_Step", {0, 1.f / rows, 0, 0}));
}

}  // namespace kk::render
