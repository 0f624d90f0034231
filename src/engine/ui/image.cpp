/*
 * Paints a sprite, or a plain square if there is none, whole or partly filled as a bar or a round
 * sector. Paint applies the tint and material, lets PaintShape add the geometry, and then
 * recolours those vertices if there is a gradient. PaintShape works without the other two steps,
 * so Mask can use it for the bare shape.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/draw_list.h"

namespace kk::ui {
namespace {

/// The part of a unit square that a bar shows.
Rect BarPart(Fill fill, float amount) {
  // FromRight at 0.25 gives x from 0.75 to 1. The round fills reach the default only when full,
  // where it gives the whole square.
  switch (fill) {
    case Fill::FromRight: return {{1 - amount, 0}, TopRight};
    case Fill::FromBottom: return {BottomLeft, {1, amount}};
    case Fill::FromTop: return {{0, 1 - amount}, TopRight};
    default: return {BottomLeft, {amount, 1}};
  }
}

/// A fan from the top of `rect`, `turns` clockwise (or, if negative, the other way).
void AddSector(DrawList& list, const Sprite& sprite, const Mat4& toWorld, const Rect& rect, Color color,
               float turns) {
  constexpr int kOctants = 8;  // The rim of each is straight.
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  const auto add = [&](Vec2 point) {
    vertices.push_back(
        {Vec3(toWorld * Vec4(rect.PointAt(point), 0, 1)), sprite.uv().PointAt(point), ToRgba8(color)});
  };
  add(Center);
  add(Top);
  const float octants = std::abs(turns) * kOctants;
  // Adds a triangle for each octant begun: 0.3 turns are 2.4 octants, so three triangles, the last
  // ending at 2.4 * 45 = 108 degrees.
  for (std::uint32_t i = 1; static_cast<float>(i - 1) < octants; ++i) {
    const float angle = std::min(static_cast<float>(i), octants) * std::numbers::pi_v<float> / 4;
    const Vec2 ray(std::sin(std::copysign(angle, turns)), std::cos(angle));
    // Stretches the ray to the edge of the square: at 45 degrees both parts are 0.707, which
    // scales to (0.5, 0.5), the corner. Corners thus fall on octant ends, and straight rims lose
    // nothing.
    add(Center + ray * (0.5f / std::max(std::abs(ray.x), std::abs(ray.y))));
    indices.insert(indices.end(), {0, i, i + 1});
  }
  list.AddTriangles(sprite.texture(), vertices, indices);
}

}  // namespace

void Image::SetSprite(Sprite sprite) {
  sprite_ = std::move(sprite);
  const Vec2 current = size();
  // Chosen for each axis: a box of 0 by 40 with a 64 by 64 picture is suggested 64 by 40.
  box().SuggestSize(glm::mix(current, sprite_.pixelSize(), glm::equal(current, Vec2(0))));
}

// NaN fails the comparison and becomes 0, so the stored amount stays within 0 to 1.
void Image::SetFillAmount(float amount) { fillAmount_ = amount > 0 ? std::min(amount, 1.f) : 0; }

Image& Image::Tint(Color color) {
  color_ = color;
  return *this;
}

Image& Image::Gradient(Color top, Color bottom) {
  gradient_ = {top, bottom};
  return *this;
}

Image& Image::Filled(Fill fill, float amount) {
  fill_ = fill;
  SetFillAmount(amount);
  return *this;
}

Image& Image::KeepAspect(bool keep) {
  keepAspect_ = keep;
  return *this;
}

Image& Image::SliceScale(float scale) {
  sliceScale_ = scale;
  return *this;
}

Rect Image::PictureRect() const {
  const Rect rect = box().rect();
  if (!keepAspect_ || !sprite_) return rect;
  const Vec2 scale = rect.size() / sprite_.pixelSize();
  // The smaller scale fits both ways: a 50 by 50 picture in a 200 by 100 box has scales 4 and 2,
  // and is drawn 100 by 100.
  const Vec2 size = sprite_.pixelSize() * std::min(scale.x, scale.y);
  return Rect::FromCenter(rect.center(), size);
}

void Image::PaintShape(const Painter& painter, Color color) const {
  const Rect rect = PictureRect();
  if (fillAmount_ == 0 || rect.IsEmpty()) return;
  const Mat4 toWorld = painter.ToWorld(box());
  const Sprite sprite = sprite_ ? sprite_ : Sprite::Square();
  // Relies on the round fills standing last in Fill. A full one skips the fan and is drawn as an
  // ordinary sprite, slices included.
  if (fillAmount_ < 1 && fill_ >= Fill::Clockwise) {
    const float turns = fill_ == Fill::Clockwise ? fillAmount_ : -fillAmount_;
    AddSector(painter.list, sprite, toWorld, rect, color, turns);
    return;
  }
  const Rect part = BarPart(fill_, fillAmount_);
  const Rect shown{rect.PointAt(part.min), rect.PointAt(part.max)};
  if (sprite.slice() != Vec4(0)) {
    // A sliced bar is drawn shorter instead of being cut, and so keeps its round end.
    painter.list.AddSprite(sprite, toWorld, shown, color, SpriteFill::Sliced, sliceScale_);
  } else {
    // The same part cuts both the rectangle and the sprite, so a growing bar uncovers the picture
    // instead of stretching it.
    painter.list.AddSprite(fillAmount_ < 1 ? sprite.Region(part) : sprite, toWorld, shown, color);
  }
}

void Image::Paint(Painter& painter) {
  const Color color = color_ * painter.tint;
  if (color.a <= 0 || !painter.MayShow(box())) return;
  DrawList& list = painter.list;
  // The list is shared with whatever was painted before, so this marks where the image's own
  // vertices begin.
  const size_t first = list.vertices().size();
  const Material inherited = list.state.material;
  if (material_) list.state.material = material_;
  PaintShape(painter, color);
  // Put back so that the material doesn't carry over to what is painted next.
  list.state.material = inherited;
  if (!gradient_) return;

  const auto corners = Corners(PictureRect(), painter.ToWorld(box()));
  const Vec3 up = corners[1] - corners[0];
  for (Vertex& vertex : list.vertices().subspan(first)) {
    // Projects the vertex on the picture's upward edge, giving 0 at the bottom and 1 at the top
    // even when turned. It measures the whole picture: a bar filled to half from the bottom ends
    // at the midway colour.
    const float height = glm::dot(vertex.position - corners[0], up) / glm::dot(up, up);
    vertex.color = ToRgba8(color * Lerp(gradient_->bottom, gradient_->top, height));
  }
}

Image& AddImage(NodeArg parent, std::string name, Sprite sprite) {
  return AddBox(parent, std::move(name)).With<Image>(std::move(sprite));
}

Image& AddColor(NodeArg parent, std::string name, Color color) {
  return AddImage(parent, std::move(name)).Tint(color).Stretch();
}

}  // namespace kk::ui
