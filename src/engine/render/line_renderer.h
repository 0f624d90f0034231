#pragma once

#include <deque>
#include <vector>

#include "engine/core/timing.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace kk {

/// What lines and trails share: a band with round ends whose width and colour change along it.
class StrokeRenderer : public Renderer {
 public:
  /// In world units, whatever the node's scale.
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = kWhite;
  Color endColor = kWhite;
  /// A round picture, such as a soft glow, to be dragged along the stroke. With none it is solid.
  Sprite brush;

  void SetWidth(float width) { startWidth = endWidth = width; }
  Color color() const { return startColor; }
  void SetColor(Color color) { startColor = endColor = color; }

 protected:
  Bounds BoundsAround(const std::vector<Vec3>& worldPoints) const;
};

/// A line through points. A single point shows as a dot.
///
///   auto& rope = scene.Add("Rope").With<LineRenderer>(0.2f, brown);
///   rope.points = {rod, hook};
class LineRenderer final : public StrokeRenderer {
 public:
  std::vector<Vec3> points;
  /// With `Space::Self` the points move with the node.
  Space space = Space::World;
  /// Draws a curve through the points instead of straight runs between them, so that a fast finger's
  /// few samples still leave a smooth stroke. The points stay as they are.
  bool smooth = false;

  explicit LineRenderer(float width = 0.1f, Color color = kWhite);

  Bounds bounds() const override { return BoundsAround(WorldPoints()); }
  void Draw(DrawList& list) override;

 private:
  std::vector<Vec3> WorldPoints() const;
};

/// Leaves a stroke behind its node. It starts at the node and ends at its oldest point.
class TrailRenderer final : public StrokeRenderer {
 public:
  Seconds lifetime;
  /// While this is off the trail only fades; it begins anew where it is switched on.
  bool emitting = true;

  /// Tapers to nothing.
  explicit TrailRenderer(Seconds life = 0.5s, float width = 0.3f, Color color = kWhite);

  /// Forgets the trail, as after a jump.
  void Clear() { marks_.clear(); }

  Bounds bounds() const override;
  void Draw(DrawList& list) override;

 private:
  struct Mark {
    Vec3 position;
    double time;
    /// Whether the stroke runs to here from the mark before.
    bool joined;
  };

  void OnLateFrame() override;
  void OnDisable() override { Clear(); }

  /// Oldest first.
  std::deque<Mark> marks_;
  bool wasEmitting_ = false;
};

}  // namespace kk
