#include "engine/render/painter.h"

#include "engine/render/sprite_renderer.h"

namespace kk {

void Paintable::Show() { node().Ensure<SpriteRenderer>().SetSprite(canvas_.sprite()); }

void Paintable::Restart(const Sprite& start) {
  canvas_ = PaintCanvas(start);
  Show();
}

void Paintable::Stroke(const Brush& brush, Vec3 from, Vec3 to) {
  const SpriteRenderer& picture = *node().Get<SpriteRenderer>();
  const Rect rect = picture.rect();
  const auto onCanvas = [&](Vec3 world) {
    const Vec2 point = (Vec2(node().InverseTransformPoint(world)) - rect.min) / rect.size();
    return Vec2(picture.flipX ? 1 - point.x : point.x, picture.flipY ? 1 - point.y : point.y);
  };
  canvas_.Stroke(brush, onCanvas(from), onCanvas(to), rect.size() * glm::abs(Vec2(node().worldScale())));
}

void Paintable::OnLateFrame() {
  const float share = paintedShare();
  if (std::exchange(reportedShare_, share) != share) onShareChanged(share);
}

void Painter::OnLateFrame() {
  const Vec3 here = node().position();
  if (surface && surface->running()) surface->Stroke(brush, last_.value_or(here), here);
  last_ = here;
}

}  // namespace kk
