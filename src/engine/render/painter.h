#pragma once

#include <optional>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/render/paint_canvas.h"

namespace kk {

/// A picture in the scene that can be painted on. It shows through a `SpriteRenderer` on its node,
/// which it adds if there is none.
///
///   auto& dirt = scene.Add("Dirt").With<Paintable>("window/grime");
///   sponge.With<Painter>(dirt, Brush{.mode = Brush::Mode::Erase, .radius = 0.8f});
///   dirt.onShareChanged.Add(bar, &ui::Image::SetFillAmount);
class Paintable final : public Component {
 public:
  /// Gives the painted share, from 0 to 1, at most once a frame, when it has changed.
  Event<float> onShareChanged;

  explicit Paintable(const Sprite& start) : canvas_(start) {}

  PaintCanvas& canvas() { return canvas_; }
  float paintedShare() const { return canvas_.paintedShare(); }

  /// Begins again on another picture.
  void Restart(const Sprite& start);
  /// Drags the brush between two world points, as seen along the picture's own z.
  void Stroke(const Brush& brush, Vec3 from, Vec3 to);

 private:
  void OnAttach() override { Show(); }
  void OnLateFrame() override;
  void Show();

  PaintCanvas canvas_;
  float reportedShare_ = 0;
};

/// Paints along the path of its node for as long as it is enabled.
class Painter final : public Component {
 public:
  Ref<Paintable> surface;
  Brush brush;
  /// Paints a curve through the places that it passes, so that a quick stroke stays round instead of
  /// turning corners. The newest bend is guessed as running on straight, and painted again a frame later
  /// when the way on is known; so the brush should replace, not coat.
  bool smooth = false;

  explicit Painter(Ref<Paintable> target = {}, Brush tip = {}) : surface(target), brush(std::move(tip)) {}

 private:
  void OnLateFrame() override;
  void OnDisable() override;
  /// Paints the bend from `recent_[from]` to the place after it, which runs on towards `next`.
  void PaintBend(std::size_t from, Vec3 next);

  std::optional<Vec3> last_;
  /// The latest places passed, oldest first, while smooth; the last bend is only guessed when `owed_`.
  std::vector<Vec3> recent_;
  bool owed_ = false;
};

}  // namespace kk
