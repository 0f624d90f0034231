/*
 * Works out which part of a mask must be drawn again by comparing its shape with that of the call
 * before. Update turns the shape's batches into hashed pieces, one for each triangle, mesh or
 * command drawn with a target's picture. Old and new pieces that differ join their bounds into the
 * dirty area, and the revision rises. Layers masked by this one hash that revision, so they must
 * be updated after it.
 */
#include "engine/render/gl/mask_layer.h"

#include <algorithm>
#include <string_view>

#include "engine/render/detail/texture_data.h"

namespace kk::render::gl {
namespace {

/// The values must have no padding.
template <class... Values>
std::size_t Hash(std::size_t seed, const Values&... values) {
  // Raw bytes are hashed, so stray padding would make equal values differ. The factor of 31 makes
  // their order count.
  const auto mix = [&](const void* value, std::size_t size) {
    seed = seed * 31 + std::hash<std::string_view>{}({static_cast<const char*>(value), size});
  };
  (mix(&values, sizeof values), ...);
  return seed;
}

}  // namespace

PixelRect MaskLayer::Update(DrawList& list, std::span<const Batch> batches, DrawList::MaskId id,
                            std::span<const MaskLayer> layers, int width, int height) {
  PixelRect dirty;
  // A new target holds nothing of the old picture, so all of it is dirty even if no piece changed.
  if (target_.width != width || target_.height != height) {
    target_ = Target(width, height, GL_R8);
    dirty = {0, 0, width, height};
  }

  const std::vector<Piece> before = std::exchange(pieces_, {});
  pieces_.reserve(before.size());
  bounds_ = {};
  for (const Batch& batch : batches) {
    const Batch::Key& key = batch.key;
    if (key.shapes != id) continue;
    bounds_ = bounds_.Union(batch.bounds);
    // What the whole batch shares goes into the seed: when the camera moves, all its triangles get
    // new hashes.
    std::size_t seed = Hash(key.texture, list.view().viewProjection, key.clip, key.mask);
    if (key.mask != DrawList::kNoMask) seed = Hash(seed, key.masking, layers[key.mask].revision_);
    // What a material draws can change without a sign.
    if (key.material) seed = Hash(seed, revision_);
    for (const Batch::Member& member : batch.members) AddPieces(list, member, seed);
  }

  // Shapes mostly grow at one place, so whatever lies between the common ends counts as changed.
  const auto [oldFirst, newFirst] = std::ranges::mismatch(before, pieces_);
  // The backward search stops at the first mismatch, so the common ends can't overlap. With A B C
  // before and A B X C now, the old range is empty and only X counts.
  const auto [oldLast, newLast] = std::mismatch(before.rbegin(), std::reverse_iterator(oldFirst),
                                                pieces_.rbegin(), std::reverse_iterator(newFirst));
  const auto include = [&](const Piece& piece) { dirty = dirty.Union(piece.bounds); };
  std::for_each(oldFirst, oldLast.base(), include);
  std::for_each(newFirst, newLast.base(), include);
  if (!dirty.empty()) ++revision_;
  return dirty.Intersection({0, 0, width, height});
}

void MaskLayer::AddPieces(DrawList& list, const Batch::Member& member, std::size_t seed) {
  const DrawList::Command& command = *member.command;
  const TextureData* texture = command.texture.data().get();
  // Contents aren't compared here. The piece carries the current revision, which rose when the
  // piece was last drawn, so unless its bounds are empty it differs from the one held.
  if (command.mesh >= 0 || (texture && texture->isTarget())) {
    pieces_.push_back({revision_, member.bounds});
    return;
  }
  if (texture) seed = Hash(seed, texture, texture->revision);
  const auto vertices = list.vertices();
  const std::span<const std::uint32_t> indices =
      command.quads ? std::span<const std::uint32_t>()
                    : list.indices().subspan(command.firstIndex, command.indexCount);
  // Quads have no stored indices: QuadCorner derives them from k, counted from firstVertex.
  const auto vertex = [&](std::uint32_t k) -> const Vertex& {
    return vertices[command.quads ? command.firstVertex + QuadCorner(k) : indices[k]];
  };
  const PixelRect whole{0, 0, target_.width, target_.height};
  for (std::uint32_t i = 0; i < command.indexCount; i += 3) {
    const Vertex corners[] = {vertex(i), vertex(i + 1), vertex(i + 2)};
    const Vec3 &a = corners[0].position, &b = corners[1].position, &c = corners[2].position;
    pieces_.push_back(
        {Hash(seed, corners), ProjectBox(list.view().viewProjection, glm::min(glm::min(a, b), c),
                                         glm::max(glm::max(a, b), c), whole)});
  }
}

}  // namespace kk::render::gl
