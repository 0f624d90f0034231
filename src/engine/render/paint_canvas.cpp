/*
 * Paints with a brush straight into a texture's pixels and keeps a cell for each pixel, which says
 * how far it has been painted and whether it counts. Stroke and Fill both go through Paint, which
 * updates the cell, the running total and the colour. The start picture stays untouched, so that
 * Reset can copy it back. A change to which cells count needs a Recount, because Paint only adds
 * pixels that cross the half-way mark.
 */
#include "engine/render/paint_canvas.h"

#include <algorithm>

namespace kk {
namespace {

/// Fainter pixels, such as a shadow's rim, are not worth a player's hunt.
constexpr std::uint8_t kMinCountedAlpha = 48;
constexpr std::uint8_t kHalfPainted = 128;

Bitmap PixelsOf(const Sprite& sprite) {
  const Bitmap& all = sprite.texture().pixels();
  const Vec2 size(all.width(), all.height());
  const IVec2 from(glm::round(sprite.uv().min * size)), to(glm::round(sprite.uv().max * size));
  const Bitmap part = all.Crop({from.x, from.y, to.x - from.x, to.y - from.y});
  return part.rect().empty() ? Bitmap(1, 1) : part;
}

/// Weighs each colour by its alpha, so that clear pixels do not darken the edge.
Color Mix(Color from, Color to, float t) {
  // Half way from clear to opaque red, alpha is 0.5 and the weight of red is 1 * 0.5 / 0.5 = 1, so
  // the result is pure red at half alpha, with nothing of the clear pixel's colour.
  const float alpha = Lerp(from.a, to.a, t);
  return alpha > 0 ? Lerp(from, to, to.a * t / alpha).WithAlpha(alpha) : kClear;
}

Color Apply(Brush::Mode mode, Color pixel, Color paint, float strength) {
  switch (mode) {
    case Brush::Mode::Coat: return Lerp(pixel, paint, strength * paint.a).WithAlpha(pixel.a);
    case Brush::Mode::Replace: return Mix(pixel, paint, strength);
    case Brush::Mode::Erase: break;
  }
  // Rounding down lets a weak brush get all the way.
  return pixel.WithAlpha(pixel.a * (1 - strength) - 0.49f / 255);
}

const Bitmap* PatternOf(const Brush& brush) { return brush.texture ? &brush.texture.pixels() : nullptr; }

Rgba8 SampleOver(const Bitmap& stretched, const Bitmap& canvas, int x, int y) {
  return stretched.Sample((x + 0.5f) / canvas.width(), (y + 0.5f) / canvas.height());
}

}  // namespace

PaintCanvas::PaintCanvas(const Sprite& start)
    : start_(PixelsOf(start)),
      texture_(start_, start.texture().name()),
      sprite_(Sprite(texture_).WithPixelSize(start.pixelSize()).WithPivot(start.pivot())),
      cells_(start_.pixels().size()) {
  CountWithin(texture_);
}

void PaintCanvas::CountWithin(const Texture& shape) {
  const Bitmap& pixels = shape.pixels();
  Cell* cell = cells_.data();
  for (int y = 0; y < start_.height(); ++y) {
    for (int x = 0; x < start_.width(); ++x)
      (cell++)->counts = SampleOver(pixels, start_, x, y).a >= kMinCountedAlpha;
  }
  if (std::ranges::none_of(cells_, &Cell::counts)) {
    for (Cell& each : cells_) each.counts = true;
  }
  Recount();
}

void PaintCanvas::Recount() {
  counted_ = painted_ = 0;
  for (const Cell& cell : cells_) {
    counted_ += cell.counts;
    painted_ += cell.counts && cell.painted >= kHalfPainted;
  }
}

// Never divides by zero: PixelsOf gives at least one pixel, and CountWithin counts them all if
// none shows.
float PaintCanvas::paintedShare() const { return static_cast<float>(painted_) / counted_; }

void PaintCanvas::Stroke(const Brush& brush, Vec2 from, Vec2 to, Vec2 size) {
  if (!(size.x > 0 && size.y > 0 && brush.radius > 0)) return;
  const Vec2 resolution(start_.width(), start_.height());
  const Vec2 pixelSize = size / resolution;
  const Vec2 origin = from * size, path = (to - from) * size;
  const Vec2 reach = brush.radius / size;
  const IVec2 low(glm::floor(glm::clamp(glm::min(from, to) - reach, 0.f, 1.f) * resolution));
  const IVec2 high(glm::ceil(glm::clamp(glm::max(from, to) + reach, 0.f, 1.f) * resolution));
  const PixelRect area = start_.rect().Intersection({low.x, low.y, high.x - low.x, high.y - low.y});
  if (area.empty()) return;

  // Its dot product with an offset is the share of the path covered there. For a tap both path and
  // this are zero, which leaves the distance to the point.
  const Vec2 progress = path / std::max(glm::dot(path, path), 1e-12f);
  // With radius 0.5 and hardness 0.8 the outer 0.1 fades. At hardness 1 a pixel's width remains,
  // so the edge stays soft and `inside / fade` stays finite.
  const float fade = std::max(brush.radius * (1 - brush.hardness), pixelSize.x);
  const Bitmap* pattern = PatternOf(brush);
  Bitmap& pixels = texture_.Edit(area);
  for (int y = area.y; y < area.top(); ++y) {
    for (int x = area.x; x < area.right(); ++x) {
      const Vec2 offset = (Vec2(x, y) + 0.5f) * pixelSize - origin;
      const float inside = brush.radius - glm::length(offset - path * Clamp01(glm::dot(offset, progress)));
      if (inside > 0) Paint(brush, pattern, pixels, x, y, SmoothStep(0, brush.opacity, inside / fade));
    }
  }
}

void PaintCanvas::Fill(const Brush& brush) {
  const Bitmap* pattern = PatternOf(brush);
  Bitmap& pixels = texture_.Edit(start_.rect());
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) Paint(brush, pattern, pixels, x, y, 1);
  }
}

void PaintCanvas::Paint(const Brush& brush, const Bitmap* pattern, Bitmap& pixels, int x, int y,
                        float strength) {
  strength = Clamp01(strength);
  Cell& cell = cells_[static_cast<std::size_t>(y) * pixels.width() + x];
  const bool wasPainted = cell.painted >= kHalfPainted;
  // From 0, a strength of 0.5 adds 128, so the pixel counts at once; the same again adds 64, for
  // 192. The value never falls here, so only the call that crosses the mark adds to painted_.
  cell.painted += static_cast<std::uint8_t>((255 - cell.painted) * strength + 0.5f);
  painted_ += cell.counts && !wasPainted && cell.painted >= kHalfPainted;

  Rgba8& pixel = pixels.At(x, y);
  // The cell is already updated, so clear pixels that count still reach the total, though their
  // colour stays.
  if (pixel.a == 0 && brush.mode != Brush::Mode::Replace) return;
  const Color paint = pattern ? ToColor(SampleOver(*pattern, pixels, x, y)) * brush.color : brush.color;
  pixel = ToRgba8(Apply(brush.mode, ToColor(pixel), paint, strength));
}

void PaintCanvas::Reset() {
  texture_.Write(0, 0, start_);
  // The `counts` flags stay as they were, so counted_ still holds.
  for (Cell& cell : cells_) cell.painted = 0;
  painted_ = 0;
}

}  // namespace kk
