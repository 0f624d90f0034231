/*
 * Draws the living particles as quads that face the camera, and measures the system's bounds and
 * units. Draw goes sprite by sprite, reserves the quads for one, then gives FillQuad a centre, two
 * axes and a colour for each particle that uses it. Positions are in the node's space under
 * `followNode` and in world space otherwise, so Draw and bounds apply the node's matrix in the
 * first case alone.
 */
#include "engine/core/per_run.h"
#include "engine/core/screen.h"
#include "engine/particles/particle_system.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"

namespace kk {
namespace {

/// The two axes of a particle's picture, each one unit of its width long.
struct Axes {
  Vec3 right, up;
};

/// One for all systems, so that they batch.
const Material& AdditiveMaterial() {
  static Material& material = PerRun<Material>();
  if (!material) material = Material::Additive();
  return material;
}

/// One number for a scale that may be uneven, mirrored or flat in z.
float ScaleOf(const Node& node) {
  const Vec3 scale = glm::abs(node.worldScale());
  return (scale.x + scale.y) / 2;
}

// `up` is the picture's upward direction on the screen, of length 1, and right is a quarter turn
// clockwise from it. (0, 1) gives the view's own axes; (1, 0) gives up = view.right and right =
// -view.up.
Axes Facing(const View& view, Vec2 up) {
  return {view.right * up.y - view.up * up.x, view.right * up.x + view.up * up.y};
}

void FillQuad(std::span<Vertex> quad, const Sprite& sprite, Vec3 center, const Axes& axes, Color color) {
  constexpr Vec2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const Vec2 shape = sprite.size() / sprite.size().x;
  const Rgba8 packed = ToRgba8(color);
  for (std::size_t i = 0; i < quad.size(); ++i) {
    const Vec2 offset = (kCorners[i] - sprite.pivot()) * shape;
    quad[i] = {center + axes.right * offset.x + axes.up * offset.y, sprite.uv().PointAt(kCorners[i]), packed};
  }
}

Color ColorOf(const Particle& particle, const ParticleSettings& settings) {
  const float life = particle.age / particle.lifetime;
  Color color =
      settings.colorOverLife.empty() ? particle.color : particle.color * settings.colorOverLife(life);
  if (!settings.alphaOverLife.empty()) color.a *= settings.alphaOverLife(life);
  return color;
}

float SizeOf(const Particle& particle, const ParticleSettings& settings) {
  return particle.size *
         (settings.sizeOverLife.empty() ? 1 : settings.sizeOverLife(particle.age / particle.lifetime));
}

}  // namespace

void ParticleSystem::Draw(DrawList& list) {
  if (particles_.empty()) return;
  if (settings.additive && !list.state.material) list.state.material = AdditiveMaterial();
  // Under `followNode` sizes were stored without the node's scale, so it comes in here. Otherwise
  // AddParticle has multiplied it in already, and using it again would count it twice.
  const Mat4 toWorld = settings.followNode ? node().localToWorld() : Mat4(1);
  const float scale = settings.followNode ? ScaleOf(node()) : 1;
  const View& view = list.view();

  // Sprite by sprite, so that each is one draw call.
  const int spriteCount = std::max(1, static_cast<int>(settings.sprites.size()));
  for (int index = 0; index < spriteCount; ++index) {
    const Sprite sprite = settings.sprites.empty() ? Sprite::Disc() : settings.sprites[index];
    // The remainder keeps particles drawable when `sprites` shrinks after their birth: with 3
    // sprites left, number 4 is drawn as 1.
    const auto usesSprite = [&](const Particle& particle) { return particle.sprite % spriteCount == index; };
    const auto count = static_cast<std::size_t>(std::ranges::count_if(particles_, usesSprite));
    if (!sprite || count == 0) continue;
    const float heightPerWidth = sprite.size().y / sprite.size().x;

    std::span<Vertex> vertices = list.AddQuads(sprite.texture(), count);
    for (const Particle& particle : particles_) {
      if (!usesSprite(particle)) continue;
      const float width = SizeOf(particle, settings) * scale;
      const Vec3 velocity = toWorld * Vec4(particle.velocity, 0);
      const Vec2 flight{glm::dot(velocity, view.right), glm::dot(velocity, view.up)};
      // A particle that flies straight at the camera has no direction on the screen to normalize,
      // so it falls back to its own angle.
      const bool streaks = settings.streak && glm::length(flight) > 1e-6f;

      Axes axes = Facing(view, streaks ? glm::normalize(flight) : Direction(particle.angle + 90));
      axes.right *= width;
      // FillQuad multiplies this axis by the sprite's height per width, so the trail is divided by
      // it first. Width 0.5, ratio 2 and a trail of 1 give 0.5 + 1 / 2 = 1, drawn 2 high: 1 of
      // picture and 1 of trail. Without a streak, the cosine makes a tumbling picture flat at 90
      // degrees.
      axes.up *= streaks ? width + glm::length(flight) * *settings.streak / heightPerWidth
                         : width * std::cos(Radians(particle.flip));
      FillQuad(vertices.first(4), sprite, toWorld * Vec4(particle.position, 1), axes,
               ColorOf(particle, settings));
      vertices = vertices.subspan(4);
    }
  }
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return {node().position(), node().position()};
  Bounds box{particles_.front().position, particles_.front().position};
  float reach = 0;
  for (const Particle& particle : particles_) {
    box = box.Including(particle.position);
    // Takes the whole speed and not the part seen on the screen, so the box does not depend on a
    // view.
    const float trail = settings.streak ? *settings.streak * glm::length(particle.velocity) : 0;
    reach = std::max(reach, std::abs(SizeOf(particle, settings)) + trail);
  }
  // Twice over, for sprites that are tall or pivoted at an edge.
  box = box.Expanded(2 * reach);
  return settings.followNode ? Transformed(box, node().localToWorld()) : box;
}

Renderer::Kind ParticleSystem::kind() const {
  return node().GetInParents<ui::Canvas>() ? Kind::Nested : Kind::Flat;
}

float ParticleSystem::LocalUnit() const { return kind() == Kind::Nested ? screen::kPixelsPerUnit : 1; }

float ParticleSystem::WorldUnit() const { return LocalUnit() * ScaleOf(node()); }

}  // namespace kk
