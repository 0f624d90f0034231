#include "engine/render/painter.h"

#include <algorithm>

#include "engine/math/curve.h"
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
  if (!surface || !surface->running()) {
    last_ = here;
    recent_.clear();
    owed_ = false;
    return;
  }
  if (!smooth) {
    surface->Stroke(brush, last_.value_or(here), here);
    last_ = here;
    return;
  }
  if (recent_.empty()) {
    surface->Stroke(brush, here, here);
    recent_.push_back(here);
    return;
  }
  if (here == recent_.back()) {
    // At rest, the stroke as it was painted last frame, running on straight, is finished.
    owed_ = false;
    return;
  }
  recent_.push_back(here);
  if (recent_.size() > 4) recent_.erase(recent_.begin());
  // The last bend is painted again now that the way on is known, over its guess; the guess reaches the
  // brush, so that a quick stroke never trails behind the tool.
  if (owed_) PaintBend(recent_.size() - 3, here);
  PaintBend(recent_.size() - 2, 2.f * here - recent_[recent_.size() - 2]);
  owed_ = true;
}

void Painter::OnDisable() {
  last_.reset();
  recent_.clear();
  owed_ = false;
}

void Painter::PaintBend(std::size_t from, Vec3 next) {
  const Vec3 b = recent_[from], c = recent_[from + 1];
  const Vec3 a = from > 0 ? recent_[from - 1] : 2.f * b - c;
  // Pieces no longer than the brush is wide across its middle, so that the bend reads as a curve.
  const int pieces = std::clamp(CeilToInt(glm::distance(b, c) / std::max(brush.radius, 1e-3f)), 1, 24);
  Vec3 start = b;
  for (int piece = 1; piece <= pieces; ++piece) {
    const Vec3 end =
        piece == pieces ? c : CatmullRomBetween(a, b, c, next, static_cast<float>(piece) / pieces);
    surface->Stroke(brush, start, end);
    start = end;
  }
}

}  // namespace kk
