#include "activities/slime_hands/slime_band.h"

#include <algorithm>
#include <cmath>

#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"

namespace kk::slime_hands {
namespace {

/// Slices along a half: enough for a smooth waist at the longest stretch.
constexpr int kSlices = 20;
/// The hand's end keeps most of its bulk while the middle gives way.
constexpr float kEndGive = 0.25f;
/// The glint lies this far up the back, and is this thick at rest.
constexpr float kGlossHeight = 0.55f;
constexpr float kGlossThickness = 0.2f;

float Smooth(float t) { return t * t * (3 - 2 * t); }

/// Writes a run of quads between two edges, from `from` to `to` across the picture.
template <class Edge>
void Strip(DrawList& list, const Sprite& sprite, float from, float to, Edge edge, Color tint) {
  if (!sprite.texture()) return;
  const std::span<Vertex> quads = list.AddQuads(sprite.texture(), kSlices);
  const Rect& uv = sprite.uv();
  const Rgba8 colour = ToRgba8(tint);
  for (int i = 0; i < kSlices; ++i) {
    const float u0 = static_cast<float>(i) / kSlices, u1 = static_cast<float>(i + 1) / kSlices;
    const auto [low0, high0] = edge(u0);
    const auto [low1, high1] = edge(u1);
    const float x0 = uv.min.x + uv.width() * (from + (to - from) * u0);
    const float x1 = uv.min.x + uv.width() * (from + (to - from) * u1);
    Vertex* quad = &quads[static_cast<std::size_t>(i) * 4];
    quad[0] = {low0, {x0, uv.min.y}, colour};
    quad[1] = {high0, {x0, uv.max.y}, colour};
    quad[2] = {high1, {x1, uv.max.y}, colour};
    quad[3] = {low1, {x1, uv.min.y}, colour};
  }
}

}  // namespace

float SlimeHalf::length() const { return std::abs(node().localScale().x) * look_.reach; }

float SlimeHalf::Stretch() const {
  const float both = length() + (partner ? partner->length() : length());
  return std::max(both, 0.01f) / (2 * look_.restLength);
}

float SlimeHalf::HalfThickness(float u) const {
  // The lump keeps its bulk: a longer lump is thinner, most of all in the middle, where nothing holds it. The
  // end in the hand gives a little with its own half.
  const float middle = std::clamp(std::pow(Stretch(), -1.4f), look_.thinnest, 1.15f);
  const float own = std::max(length(), 0.01f) / look_.restLength;
  const float end = std::clamp(std::pow(own, -kEndGive), 0.7f, 1.08f);
  const float t = Smooth(std::clamp(u, 0.f, 1.f));
  return look_.halfThickness * (middle + (end - middle) * std::pow(t, 1.3f));
}

float SlimeHalf::Sag() const { return look_.halfThickness * std::clamp(0.5f * (Stretch() - 1), 0.f, 0.55f); }

Bounds SlimeHalf::bounds() const {
  const Vec3 centre = node().position();
  const float far = side_ * std::max(length(), 0.01f);
  const float thick = look_.halfThickness * 1.2f;
  return {centre + Vec3(std::min(0.f, far), -thick - Sag(), 0), centre + Vec3(std::max(0.f, far), thick, 0)};
}

void SlimeHalf::Draw(DrawList& list) {
  const Vec3 centre = node().position();
  const float reach = length();
  const float sag = Sag();
  // The middle hangs lowest and the hand holds its end level: the line rises to the hand without a kink at
  // the centre, where the two halves meet.
  const auto spine = [&](float u) { return centre + Vec3(side_ * reach * u, -sag * (1 - u * u), 0); };
  const auto body = [&](float u) {
    const Vec3 at = spine(u);
    const float h = HalfThickness(u);
    return std::pair(at - Vec3(0, h, 0), at + Vec3(0, h, 0));
  };
  const float to = side_ < 0 ? 0.f : 1.f;
  Strip(list, look_.body, 0.5f, to, body, kWhite);

  // The glint rides high on the back; it narrows with the slime, but far less, so that a thin waist still
  // shines.
  const auto gloss = [&](float u) {
    const Vec3 at = spine(u);
    const float h = HalfThickness(u);
    const float half = kGlossThickness * std::sqrt(h / look_.halfThickness) / 2;
    const Vec3 middle = at + Vec3(0, h * kGlossHeight, 0);
    return std::pair(middle - Vec3(0, half, 0), middle + Vec3(0, half, 0));
  };
  Strip(list, look_.gloss, 0.5f, to, gloss, kWhite);
}

}  // namespace kk::slime_hands
