#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_buffer.h"
#include "engine/render/sprite.h"
#include "engine/render/view.h"

namespace kk {

/// A corner of a flat thing, in world space.
struct Vertex {
  Vec3 position;
  Vec2 uv;
  Rgba8 color;
};

/// The vertex that a run of quads' index `k` refers to, counted from the run's first vertex. Each
/// quad is two triangles that share its first and third corners.
constexpr std::uint32_t QuadCorner(std::uint32_t k) {
  constexpr std::uint32_t kCorners[] = {0, 1, 2, 0, 2, 3};
  return k / 6 * 4 + kCorners[k % 6];
}

/// Which side of a mask's shape stays visible.
enum class Masking { Inside, Outside };

/// What one view draws, in painting order. It only records, so it needs no graphics context; the
/// backend joins what it can into few draw calls.
///
///   void Draw(DrawList& list) override {
///     list.AddSprite(glow_, node().localToWorld(), glow_.rect(), color_);
///   }
class DrawList {
 public:
  /// A shape recorded between `BeginMask` and `EndMask`.
  using MaskId = int;
  static constexpr MaskId kNoMask = -1;

  /// What the things added next are drawn with. Each renderer starts from a fresh state; one that
  /// draws a tree saves `state` before a branch and assigns it back after.
  struct State {
    Material material;
    /// In screen pixels.
    std::optional<Rect> clip;
    MaskId mask = kNoMask;
    Masking masking = Masking::Inside;

    bool operator==(const State&) const = default;
  };
  State state;

  const View& view() const { return view_; }

  /// Narrows `state.clip` to a rectangle of screen pixels.
  void Clip(const Rect& screenRect);

  /// What is added up to `EndMask` is not seen: its alpha makes a shape for `state.mask`. A shape
  /// added while `state.mask` is set is itself masked, so masks nest.
  void BeginMask();
  MaskId EndMask();

  /// Room for four vertices a quad, in order around it. Fill it before adding anything else.
  std::span<Vertex> AddQuads(const Texture& texture, std::size_t count);
  /// Where the next `count` quads would go, so that they can be written before they are added. The room
  /// stays until anything else is added, and `AddQuads` gives it out in order, keeping what is written.
  std::span<Vertex> QuadsAhead(std::size_t count);
  void AddTriangles(const Texture& texture, std::span<const Vertex> vertices,
                    std::span<const std::uint32_t> indices);
  /// Fills `rect` of the space `toWorld` with a sprite. Borders and tiles measure `unitsPerPixel`
  /// for each design pixel: 1 suits the interface. Swapping `min` and `max` mirrors it.
  void AddSprite(const Sprite& sprite, const Mat4& toWorld, const Rect& rect, Color color,
                 SpriteFill fill = SpriteFill::Stretch, float unitsPerPixel = 1 / screen::kPixelsPerUnit);
  /// Small meshes that follow each other with one material make one draw call, whatever their tint.
  void AddMesh(const MeshBuffer& mesh, const Mat4& toWorld, const Material& material, Color tint = kWhite,
               MeshBuffer::Range range = {});

  // The rest is for the engine.

  /// What `AddSprite` writes for a sprite that is one quad.
  static void WriteQuad(Vertex* quad, const Mat4& toWorld, const Rect& rect, const Rect& uv, Rgba8 color) {
    const Vec3 x(toWorld[0]), y(toWorld[1]);
    const Vec3 origin = Vec3(toWorld[3]) + x * rect.min.x + y * rect.min.y;
    const Vec3 across = x * rect.width(), up = y * rect.height();
    quad[0] = {origin, uv.min, color};
    quad[1] = {origin + up, {uv.min.x, uv.max.y}, color};
    quad[2] = {origin + up + across, uv.max, color};
    quad[3] = {origin + across, {uv.max.x, uv.min.y}, color};
  }

  /// A run of indices with one state: into `indices()`, or into those of `mesh`, or implied by quads.
  struct Command {
    State state;
    Texture texture;
    std::uint32_t firstVertex = 0, vertexCount = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;
    /// Index into `meshes()`, or -1 for flat things.
    int mesh = -1;
    /// The mask that this is a piece of.
    MaskId shapes = kNoMask;
    /// Whether meshes that are nearer hide it.
    bool amongMeshes = false;
    /// Whether its vertices are quads, four to a quad from a multiple of four, which take their
    /// indices from `QuadCorner` rather than `indices()`.
    bool quads = false;
  };
  struct PlacedMesh {
    MeshBuffer buffer;
    Mat4 toWorld;
    Color tint;
  };

  /// Empties the list and keeps its memory.
  void Reset(const View& view);
  void SetAmongMeshes(bool among) { amongMeshes_ = among; }
  int maskCount() const { return maskCount_; }
  std::span<const Command> commands() const { return commands_; }
  std::span<Vertex> vertices() { return {vertices_.data(), vertexCount_}; }
  std::span<const std::uint32_t> indices() const { return {indices_.data(), indexCount_}; }
  std::span<const PlacedMesh> meshes() const { return meshes_; }

 private:
  void Extend(const Texture& texture, std::size_t vertices, std::size_t indices, bool quads);

  View view_;
  std::vector<Command> commands_;
  std::vector<PlacedMesh> meshes_;
  // These two only grow, so that a frame does not pay for clearing them.
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::uint32_t vertexCount_ = 0;
  std::uint32_t indexCount_ = 0;
  MaskId shaping_ = kNoMask;
  int maskCount_ = 0;
  bool amongMeshes_ = false;
};

}  // namespace kk
