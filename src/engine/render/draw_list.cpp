/*
 * Records what a view paints as commands over shared vertex and index arrays. Sprites become one
 * quad or a grid of them, built from column and row strips, and reach `Extend` through `AddQuads`.
 * `Extend` grows the last command while state, texture and kind stay the same, and starts another
 * otherwise. Meshes bypass it: they get a command of their own, and their geometry stays in their
 * buffer.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kk {
namespace {

constexpr int kMaxTilesAcross = 128;

/// One column or row of a sprite's grid, in fractions of the rectangle and of the sprite.
struct Strip {
  float from, to;
  float uvFrom, uvTo;
};

/// All lengths are in design pixels. Borders shrink together when there is no room for them.
std::vector<Strip> SlicedStrips(float length, float spriteLength, float low, float high) {
  // With length 30 and borders of 20 each, room is 40, so both borders shrink to half of the
  // length and the empty middle strip is left out below.
  const float room = std::max(length, low + high);
  const float edges[] = {0, low / room, 1 - high / room, 1};
  const float uvs[] = {0, low / spriteLength, 1 - high / spriteLength, 1};
  std::vector<Strip> strips;
  strips.reserve(3);
  for (int i = 0; i < 3; ++i) {
    if (edges[i + 1] > edges[i]) strips.push_back({edges[i], edges[i + 1], uvs[i], uvs[i + 1]});
  }
  return strips;
}

std::vector<Strip> TiledStrips(float length, float spriteLength) {
  // Length 250 with a sprite of 100 gives 2.5 tiles: strips end at 0.4, 0.8 and 1, and the last
  // shows half of the sprite. Past the cap, tiles grow wider instead of leaving a gap, as the
  // strips are fractions of the capped number.
  const float tiles = std::min<float>(length / spriteLength, kMaxTilesAcross);
  std::vector<Strip> strips;
  for (float i = 0; i < tiles; ++i) {
    const float shown = std::min(tiles - i, 1.f);
    strips.push_back({i / tiles, (i + shown) / tiles, 0, shown});
  }
  return strips;
}

/// A rectangle placed in the world, with the part of a texture that covers it.
struct Canvas {
  Vec3 origin, across, up;
  Rect uv;
  Rgba8 color;

  void Write(Vertex* quad, const Strip& column, const Strip& row) const {
    const Vec3 left = origin + across * column.from, right = origin + across * column.to;
    const Vec3 bottom = up * row.from, top = up * row.to;
    const Vec2 low = uv.PointAt({column.uvFrom, row.uvFrom}), high = uv.PointAt({column.uvTo, row.uvTo});
    quad[0] = {left + bottom, low, color};
    quad[1] = {left + top, {low.x, high.y}, color};
    quad[2] = {right + top, high, color};
    quad[3] = {right + bottom, {high.x, low.y}, color};
  }
};

}  // namespace

void DrawList::Reset(const View& view) {
  view_ = view;
  state = {};
  commands_.clear();
  meshes_.clear();
  vertexCount_ = indexCount_ = 0;
  shaping_ = kNoMask;
  maskCount_ = 0;
  amongMeshes_ = false;
}

void DrawList::Clip(const Rect& screenRect) {
  state.clip = state.clip ? state.clip->Intersection(screenRect) : screenRect;
}

void DrawList::BeginMask() { shaping_ = maskCount_++; }

// Goes back to no mask, not to an outer one, so shapes are recorded one after another.
DrawList::MaskId DrawList::EndMask() { return std::exchange(shaping_, kNoMask); }

void DrawList::Extend(const Texture& texture, std::size_t vertices, std::size_t indices, bool quads) {
  const Command* last = commands_.empty() ? nullptr : &commands_.back();
  if (!last || last->texture != texture || last->mesh >= 0 || last->quads != quads ||
      last->shapes != shaping_ || last->amongMeshes != amongMeshes_ || last->state != state) {
    // Quads must start at a multiple of four for `QuadCorner` to serve them. After 5 loose
    // vertices they start at 8, and the three skipped belong to no command.
    if (quads) vertexCount_ = (vertexCount_ + 3) / 4 * 4;
    commands_.push_back({state, texture, vertexCount_, 0, indexCount_, 0, -1, shaping_, amongMeshes_, quads});
  }
  commands_.back().vertexCount += vertices;
  commands_.back().indexCount += indices;
  vertexCount_ += vertices;
  // Quads count indices in their command but store none, so the shared index array does not
  // advance.
  if (!quads) indexCount_ += indices;
  // Resizing keeps what `QuadsAhead` had written beyond the count.
  if (vertices_.size() < vertexCount_) vertices_.resize(vertexCount_ * 2);
  if (indices_.size() < indexCount_) indices_.resize(indexCount_ * 2);
}

std::span<Vertex> DrawList::AddQuads(const Texture& texture, std::size_t count) {
  if (count == 0) return {};
  Extend(texture, count * 4, count * 6, true);
  return {&vertices_[vertexCount_ - count * 4], count * 4};
}

std::span<Vertex> DrawList::QuadsAhead(std::size_t count) {
  // Rounds as `Extend` does, so that a following `AddQuads` hands out this very place.
  const std::size_t first = (vertexCount_ + 3) / 4 * 4;
  if (vertices_.size() < first + count * 4) vertices_.resize((first + count * 4) * 2);
  return {&vertices_[first], count * 4};
}

void DrawList::AddTriangles(const Texture& texture, std::span<const Vertex> vertices,
                            std::span<const std::uint32_t> indices) {
  // An incomplete last triangle is dropped: 7 indices become 6. Both checks come before `Extend`,
  // so a throw leaves the list unchanged.
  indices = indices.first(indices.size() / 3 * 3);
  if (indices.empty()) return;
  if (std::ranges::max(indices) >= vertices.size()) {
    throw std::out_of_range("A triangle refers to a vertex that was not given");
  }
  const std::uint32_t firstVertex = vertexCount_, firstIndex = indexCount_;
  Extend(texture, vertices.size(), indices.size(), false);
  std::ranges::copy(vertices, &vertices_[firstVertex]);
  // Callers count from their own first vertex; the shared array needs positions within the whole
  // list.
  std::ranges::transform(indices, &indices_[firstIndex],
                         [&](std::uint32_t index) { return firstVertex + index; });
}

void DrawList::AddSprite(const Sprite& sprite, const Mat4& toWorld, const Rect& rect, Color color,
                         SpriteFill fill, float unitsPerPixel) {
  if (!sprite || color.a <= 0 || rect.width() == 0 || rect.height() == 0) return;
  const Vec4 slice = sprite.slice();
  if (fill == SpriteFill::Stretch || (fill == SpriteFill::Sliced && slice == Vec4(0))) {
    return WriteQuad(AddQuads(sprite.texture(), 1).data(), toWorld, rect, sprite.uv(), ToRgba8(color));
  }

  const Vec3 x(toWorld[0]), y(toWorld[1]);
  const Canvas canvas{Vec3(toWorld[3]) + x * rect.min.x + y * rect.min.y, x * rect.width(), y * rect.height(),
                      sprite.uv(), ToRgba8(color)};
  // A mirrored rectangle has a negative size, which the canvas keeps to flip the picture, while
  // strips need positive lengths.
  const Vec2 size = glm::abs(rect.size()) / unitsPerPixel;
  const Vec2 own = sprite.pixelSize();
  const bool tiled = fill == SpriteFill::Tiled;
  const auto columns = tiled ? TiledStrips(size.x, own.x) : SlicedStrips(size.x, own.x, slice.x, slice.z);
  const auto rows = tiled ? TiledStrips(size.y, own.y) : SlicedStrips(size.y, own.y, slice.y, slice.w);
  Vertex* quad = AddQuads(sprite.texture(), columns.size() * rows.size()).data();
  for (const Strip& row : rows) {
    for (const Strip& column : columns) {
      canvas.Write(quad, column, row);
      quad += 4;
    }
  }
}

void DrawList::AddMesh(const MeshBuffer& mesh, const Mat4& toWorld, const Material& material, Color tint,
                       MeshBuffer::Range range) {
  if (!mesh) return;
  const MeshBuffer::Data& data = *mesh.data();
  if (data.verticesNeeded > data.vertices.size()) {
    throw std::out_of_range("A mesh refers to a vertex that it does not have");
  }
  // A range keeps to the triangles, or to the lighter stand-in after them.
  const std::size_t end = range.first < data.lighterFrom ? data.lighterFrom : data.indices.size();
  const std::size_t first = std::min(range.first, end);
  const std::size_t count = std::min(range.count, end - first) / 3 * 3;
  if (count == 0) return;

  Command command{state, material.mainTexture()};
  // The mesh's own material replaces the one in the current state, while clip and mask still
  // apply.
  command.state.material = material;
  command.firstIndex = first;
  command.indexCount = count;
  command.mesh = static_cast<int>(meshes_.size());
  command.shapes = shaping_;
  // A mesh that uses depth counts as among meshes even when the flag is off.
  command.amongMeshes = amongMeshes_ || material.depth() != Depth::Off;
  commands_.push_back(std::move(command));
  meshes_.push_back({mesh, toWorld, tint});
}

}  // namespace kk
