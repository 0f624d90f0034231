#pragma once

#include <span>
#include <vector>

#include "engine/render/draw_list.h"

namespace kk::render {

/// Where the backend keeps a command's texture.
struct Placement {
  unsigned texture = 0;
  /// Its part of an atlas page.
  Vec2 uvOffset{0}, uvScale{1};
  bool opaque = false;
};

/// Commands that one draw call can take.
struct Batch {
  struct Key {
    /// None for flat things with the plain shader, whose materials need not be the same one.
    Material material;
    unsigned texture = 0;
    Blend blend = Blend::Alpha;
    Depth depth = Depth::Off;
    /// In the target's pixels.
    PixelRect clip;
    DrawList::MaskId mask = DrawList::kNoMask;
    Masking masking = Masking::Inside;
    DrawList::MaskId shapes = DrawList::kNoMask;
    bool meshes = false;
    bool amongMeshes = false;

    bool operator==(const Key&) const = default;
  };
  struct Member {
    const DrawList::Command* command;
    PixelRect bounds;
  };

  Key key;
  std::vector<Member> members;
  PixelRect bounds;
  /// For flat things, their run of `Batcher::indices`, or of the indices that `QuadCorner` gives
  /// from the list's first vertex on.
  std::uint32_t firstIndex = 0, indexCount = 0;
  bool quads = false;
};

/// Whether a command can take its texture from an atlas page.
bool SuitsAtlas(const DrawList::Command& command);

/// The pixels of a target of that size which a box may touch.
PixelRect ProjectBox(const Mat4& toClip, Vec3 min, Vec3 max, const PixelRect& target);

/// Joins a list's commands into few batches. A command may join an earlier batch when it overlaps
/// nothing painted since, so labels between pictures do not cost a draw call each.
class Batcher {
 public:
  /// Rewrites the list's vertices for their atlas pages. There is one placement for each command.
  void Build(DrawList& list, std::span<const Placement> placements, int width, int height);

  std::span<const Batch> batches() const { return batches_; }
  std::span<const std::uint32_t> indices() const { return indices_; }
  /// Lets go of the materials.
  void Clear() { batches_.clear(); }

 private:
  Batch& BatchFor(Batch::Key key, const PixelRect& bounds);
  void GatherIndices(const DrawList& list);
  static bool IsQuadRun(const Batch& batch);

  std::vector<Batch> batches_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace kk::render
