#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/sprite.h"

namespace kk {

struct Brush {
  enum class Mode {
    /// Colours what is there and keeps its outline, like jam on bread.
    Coat,
    /// Puts the paint, alpha and all, in place of what is there.
    Replace,
    Erase,
  };

  Mode mode = Mode::Coat;
  /// In world units.
  float radius = 0.5f;
  /// The share of the radius that gets full strength; the rest fades out.
  float hardness = 0.8f;
  /// How far one stroke takes a pixel towards the paint.
  float opacity = 1;
  Color color = kWhite;
  /// Tinted by `color` and stretched over the whole canvas, so that strokes uncover it.
  Texture texture;
};

/// A copy of a picture to paint on, which counts how much of it has been painted. The painting is
/// done in main memory, so the count is right whether or not frames are drawn.
class PaintCanvas {
 public:
  /// Only the pixels that show in `start` count, or all of them if none does.
  explicit PaintCanvas(const Sprite& start);
  PaintCanvas(PaintCanvas&&) = default;
  PaintCanvas& operator=(PaintCanvas&&) = default;

  /// The painting, with the size and pivot of the start.
  const Sprite& sprite() const { return sprite_; }
  const Texture& texture() const { return texture_; }

  /// Counts only where `shape`, stretched over the canvas, shows.
  void CountWithin(const Texture& shape);
  /// From 0 to 1. A pixel counts once it is half way to the paint.
  float paintedShare() const;

  /// Drags the brush between two points, each from (0, 0) at the bottom left to (1, 1). The canvas
  /// measures `size` world units.
  void Stroke(const Brush& brush, Vec2 from, Vec2 to, Vec2 size);
  /// Paints all that is left, for a tidy finish.
  void Fill(const Brush& brush);
  /// Back to the start, with nothing painted.
  void Reset();

 private:
  struct Cell {
    std::uint8_t painted = 0;
    bool counts = false;
  };

  void Recount();
  void Paint(const Brush& brush, const Bitmap* pattern, Bitmap& pixels, int x, int y, float strength);

  Bitmap start_;
  Texture texture_;
  Sprite sprite_;
  std::vector<Cell> cells_;
  int counted_ = 0;
  int painted_ = 0;
};

}  // namespace kk
