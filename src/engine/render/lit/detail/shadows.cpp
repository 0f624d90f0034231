#include "engine/render/lit/detail/shadows.h"

#include <algorithm>
#include <limits>

#include "engine/core/screen.h"
#include "engine/render/draw_list.h"
#include "engine/render/lit/detail/shaders.h"
#include "engine/render/render.h"

namespace kk::render {
namespace {

constexpr int kDepthMapSize = 512;
/// In widths of the view: enough for the tallest screen.
constexpr float kDepthMapSpan = 2.8f;
constexpr int kGroundColumns = 160;
/// The finest detail of a caster that its footprints keep, in texels of theirs: the blur hides less.
/// A small caster keeps some more, as the contact shadow at its edge shows its shape.
constexpr float kPrintDetail = 3;
constexpr float kLeastCellsAcross = 20;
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
/// The height over the ground from which a caster leaves no footprint in a layer: a little over the
/// layers' reach, for the rounding between the corners and the shader.
float PrintReach(Vec3 layers, float viewWidth) {
  return 1.01f * std::max({layers.x, layers.y, layers.z}) * viewWidth;
}

/// How far the ground's shadows spread past the footprints, in texels of theirs: the blur reads twelve
/// to each side, the ground's lookup one more, and a footprint's edge may round out by one.
constexpr float kBlurSpread = 14;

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

float LargestScale(const Mat4& toWorld) {
  return std::max(
      {glm::length(Vec3(toWorld[0])), glm::length(Vec3(toWorld[1])), glm::length(Vec3(toWorld[2]))});
}

/// Widens `cover`, in fractions of the picture, by the corners of the casters' boxes as `toClip` places
/// them: what they draw lies between. A corner behind the eye could land anywhere.
void Cover(Rect& cover, std::span<const ShadowScene::Caster> casters, const Mat4& toClip, const Plane& ground,
           float reach) {
  for (const ShadowScene::Caster& caster : casters) {
    if (!MayShow(caster, toClip, &ground, reach)) continue;
    const MeshBuffer::Data& data = *caster.mesh.data();
    const Mat4 toCasterClip = toClip * caster.toWorld;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local = glm::mix(data.min, data.max, Vec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1));
      const Vec4 clip = toCasterClip * Vec4(local, 1);
      if (!(clip.w > 0)) {
        cover = {Vec2(0), Vec2(1)};
        return;
      }
      cover = cover.Including(Vec2(clip) / clip.w * 0.5f + 0.5f);
    }
  }
}

/// `detail`, in world units, lets coarser stand-ins draw for the casters.
void DrawCasters(const ShadowScene& scene, std::span<const ShadowScene::Caster> casters, const Mat4& toClip,
                 const Material& material, const Texture& target, std::optional<Color> clear, float reach = 0,
                 CoarseMeshes* coarse = nullptr, float detail = 0, bool smooth = true) {
  DrawList list;
  list.Reset({.viewProjection = toClip});
  const Plane* ground = reach > 0 ? &*scene.ground : nullptr;
  for (const ShadowScene::Caster& caster : casters) {
    if (material.blend() == Blend::Opaque && caster.opacity < 1) continue;
    if (!MayShow(caster, toClip, ground, reach)) continue;
    const MeshBuffer::Data& data = *caster.mesh.data();
    const Vec3 size = data.max - data.min;
    const float cell = std::min(detail / LargestScale(caster.toWorld),
                                std::max({size.x, size.y, size.z}) / kLeastCellsAcross);
    const MeshBuffer& mesh = coarse ? coarse->For(caster.mesh, cell) : caster.mesh;
    list.AddMesh(mesh, caster.toWorld, material, kWhite.WithAlpha(caster.opacity),
                 mesh.DetailFor(toClip * caster.toWorld, Vec2(target.width(), target.height())));
  }
  DrawInto(target, list, clear, smooth);
}

std::size_t TrianglesOf(std::span<const ShadowScene::Caster> casters) {
  std::size_t triangles = 0;
  for (const ShadowScene::Caster& caster : casters) triangles += caster.mesh.data()->lighterFrom / 3;
  return triangles;
}

/// Whether the footprints of the two lie in the same place, casters aside.
bool SameStage(const ShadowScene& a, const ShadowScene& b) {
  return a.viewProjection == b.viewProjection && a.toKey == b.toKey && a.viewWidth == b.viewWidth &&
         a.ground.has_value() == b.ground.has_value() &&
         (!a.ground || (a.ground->normal == b.ground->normal && a.ground->offset == b.ground->offset));
}

/// Those of `casters` that are as they were `before`, and the others.
std::pair<std::vector<ShadowScene::Caster>, std::vector<ShadowScene::Caster>> Split(
    std::span<const ShadowScene::Caster> casters, std::span<const ShadowScene::Caster> before) {
  std::vector<ShadowScene::Caster> left(before.begin(), before.end()), unmoved, moved;
  for (const ShadowScene::Caster& caster : casters) {
    const auto found = std::ranges::find(left, caster);
    if (found == left.end()) {
      moved.push_back(caster);
    } else {
      left.erase(found);
      unmoved.push_back(caster);
    }
  }
  return {std::move(unmoved), std::move(moved)};
}

/// Takes out of `from` one caster equal to each of `wanted`, and says whether all were there.
bool TakeOut(std::vector<ShadowScene::Caster>& from, std::span<const ShadowScene::Caster> wanted) {
  for (const ShadowScene::Caster& caster : wanted) {
    const auto found = std::ranges::find(from, caster);
    if (found == from.end()) return false;
    from.erase(found);
  }
  return true;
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
    const ShadowScene before = std::exchange(scene_, std::move(scene));
    DrawDepthMap();
    if (scene_.ground) DrawGroundShadows(before.casters);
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
  DrawCasters(scene_, needed ? std::span<const Caster>(scene_.casters) : std::span<const Caster>(), toClip,
              Material::Solid(depthOnly), depthMap_, kClear);
}

void Shadows::DrawGroundShadows(std::span<const Caster> before) {
  static const Shader blur = Shader::FromSource("shadow blur", kShadowBlurShader);
  const int rows = RoundToInt(kGroundColumns * screen::Height() / screen::kWidth);
  if (!onGround_ || onGround_.height() != rows) onGround_ = Texture::Target(kGroundColumns, rows);

  // The footprints of the casters that keep still are kept, and only those that move are drawn
  // over them. All are drawn afresh when one of the kept moves, or when more wait on top.
  std::vector<Caster> moving = scene_.casters;
  const bool sameStage = SameStage(stillStage_, scene_);
  const bool kept = sameStage && (stillCasters_.empty() || (still_ && still_.height() == rows)) &&
                    TakeOut(moving, stillCasters_);
  auto [unmoved, moved] = Split(moving, before);
  if (!kept || TrianglesOf(unmoved) > TrianglesOf(stillCasters_)) {
    std::tie(unmoved, moved) = Split(scene_.casters, before);
    // Keeping them is worth a copy only when they are most of the work, and when the view and the
    // light stand still too.
    if (!sameStage || TrianglesOf(unmoved) < TrianglesOf(moved)) {
      unmoved.clear();
      moved = scene_.casters;
    }
    stillStage_ = scene_;
    stillStage_.casters.clear();
    stillCasters_ = std::move(unmoved);
    moving = std::move(moved);
    if (!stillCasters_.empty()) {
      if (!still_ || still_.height() != rows) still_ = Texture::Target(kGroundColumns, rows);
      DrawFootprints(stillCasters_, still_, kClear);
    }
    coarse_.Sweep();
  }
  if (stillCasters_.empty()) {
    DrawFootprints(moving, onGround_, kClear);
  } else {
    Blit(still_, onGround_);
    DrawFootprints(moving, onGround_, std::nullopt);
  }

  const Plane& ground = *scene_.ground;
  constexpr float kFar = std::numeric_limits<float>::infinity();
  groundCover_ = {Vec2(kFar), Vec2(-kFar)};
  Cover(groundCover_, scene_.casters, scene_.viewProjection * Flatten(ground, ground.normal), ground,
        PrintReach(kPrintReach, scene_.viewWidth));
  Cover(groundCover_, scene_.casters, scene_.viewProjection * Flatten(ground, scene_.toKey), ground,
        PrintReach(kKeyPrintReach, scene_.viewWidth));
  const Vec2 spread = kBlurSpread / Vec2(kGroundColumns, rows);
  groundCover_ = Rect{groundCover_.min - spread, groundCover_.max + spread}.Intersection({Vec2(0), Vec2(1)});

  if (!across_ || across_.height() != rows) across_ = Texture::Target(kGroundColumns, rows);
  Material blurring(blur);
  Blit(onGround_, across_, blurring.SetVector("_Step", {1.f / kGroundColumns, 0, 0, 0}));
  Blit(across_, onGround_, blurring.SetVector("_Step", {0, 1.f / rows, 0, 0}));
}

void Shadows::DrawFootprints(std::span<const Caster> casters, const Texture& target,
                             std::optional<Color> clear) {
  static const Shader footprint = Shader::FromSource("footprint", kFootprintShader);
  const Plane& ground = *scene_.ground;
  Material print = Material(footprint).SetBlend(Blend::Additive).SetDepth(Depth::Off).SetCull(Cull::None);
  const float detail = kPrintDetail * scene_.viewWidth / kGroundColumns;
  print.SetFloat("_FromKey", 0).SetVector("_Reach", Vec4(kPrintReach, 0));
  // The blur smooths their edges.
  DrawCasters(scene_, casters, scene_.viewProjection * Flatten(ground, ground.normal), print, target, clear,
              PrintReach(kPrintReach, scene_.viewWidth), &coarse_, detail, false);
  print.SetFloat("_FromKey", 1).SetVector("_Reach", Vec4(kKeyPrintReach, 0));
  DrawCasters(scene_, casters, scene_.viewProjection * Flatten(ground, scene_.toKey), print, target,
              std::nullopt, PrintReach(kKeyPrintReach, scene_.viewWidth), &coarse_, detail, false);
}

}  // namespace kk::render
