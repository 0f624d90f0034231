/*
 * Draws one large quad on the node's plane, centred under the eye at each draw, so that the plane
 * seems endless. The surface colour and picture choose among three shaders built from one source.
 * A fully clear surface multiplies its shadows over what is already drawn, and only within the
 * cover that the lighting reports.
 */
#include "engine/render/lit/ground.h"

#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/render/draw_list.h"
#include "engine/render/lit/detail/lighting.h"
#include "engine/render/lit/detail/shaders.h"

namespace kk {
namespace {

/// As far as a camera sees.
constexpr float kReach = 200;
/// In front of any backdrop.
constexpr int kOrder = 1000;

// The define gets a line of its own ahead of the shared source, so it holds for the whole text.
Shader GroundShader(const char* define) {
  return Shader::FromSource("ground", fmt::format("#define {}\n{}", define, render::kGroundShader));
}

}  // namespace

Ground::Ground() {
  Use<render::Lighting>();
  sortingLayer = SortingLayer::Background;
  sortingOrder = kOrder;
  material().SetTextureScale({1, 1});  // Makes the picture repeat.
}

Plane Ground::plane() const { return Plane::Through(node().position(), node().up()); }

const Rect& Ground::shadowCover() const { return Use<render::Lighting>().groundShadowCover(); }

Bounds Ground::bounds() const { return Bounds::FromCenter(node().position(), Vec3(1e6f)); }

void Ground::Draw(DrawList& list) {
  static const Shader catcher = GroundShader("CATCHER"), plain = GroundShader("PLAIN"),
                      pictured = GroundShader("PICTURED");
  // Exactly nought: at an alpha of 0.01 the ground is drawn opaque. Being clear also wins over
  // having a picture.
  const bool clear = surfaceColor.a == 0;
  list.state.material = material()
                            .SetShader(clear     ? catcher
                                       : picture ? pictured
                                                 : plain)
                            .SetBlend(clear ? Blend::Multiply : Blend::Opaque)
                            .SetColor("_ShadowColor", shadowColor);

  // Clear, it changes nothing beyond its shadows.
  const std::optional<Rect> before = list.state.clip;
  if (clear) {
    const Rect& cover = shadowCover();
    list.Clip({cover.min * screen::Size(), cover.max * screen::Size()});
  }

  // The quad travels with the camera; its picture stays in place.
  const Vec3 right = node().right(), ahead = node().forward(), origin = node().position();
  const Vec3 toEye = list.view().position - origin;
  // Drops the eye's height and leaves the point under it, in the plane's own two axes.
  const Vec2 below(glm::dot(toEye, right), glm::dot(toEye, ahead));
  const Vec2 corners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  const std::span<Vertex> quad = list.AddQuads(picture, 1);
  for (int i = 0; i < 4; ++i) {
    const Vec2 at = below + corners[i] * kReach;
    // The node lies at uv 0.5, the middle of the picture: with a size of 10, a point 5 units to
    // its right has u = 1, where the next repeat starts.
    quad[i] = {origin + right * at.x + ahead * at.y, at / pictureSize + 0.5f, ToRgba8(surfaceColor)};
  }
  list.state.clip = before;
}

}  // namespace kk
