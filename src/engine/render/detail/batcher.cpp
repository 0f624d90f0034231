/*
 * Sorts a draw list's commands into batches that share a key, each command with the pixels it may
 * touch. `Build` goes through the commands in painting order, finishes the vertices of the flat
 * ones in place, and lets `BatchFor` pick an earlier batch or start a new one. `GatherIndices`
 * runs last, when the members are settled. Members point at the list's commands, so the list has
 * to stay as it is while the batches are in use.
 */
#include "engine/render/detail/batcher.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/screen.h"

namespace kk::render {
namespace {

/// How many batches back a command looks for one to join.
constexpr int kLookBack = 8;
/// A batch with more members than this counts as covering all of its bounds.
constexpr std::size_t kMaxMembersTested = 256;
/// The share of the target from which skipping the blend is worth a draw call.
constexpr float kWorthNotBlending = 0.25f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// From fractions of the target to its pixels, rounding outwards.
PixelRect Cover(Vec2 low, Vec2 high, const PixelRect& target) {
  // Negated so that a NaN, for which each comparison is false, also ends here, before the
  // conversion to int.
  if (!(low.x <= high.x && low.y <= high.y)) return {};
  const Vec2 size(target.width, target.height);
  const IVec2 from(glm::floor(glm::clamp(low, 0.f, 1.f) * size));
  // On a target 100 pixels wide, 0.101 to 0.205 becomes 10 to 21, a width of 11: pixels that are
  // touched in part count in full.
  const IVec2 to(glm::ceil(glm::clamp(high, 0.f, 1.f) * size));
  return {from.x, from.y, to.x - from.x, to.y - from.y};
}

PixelRect ClipOf(const DrawList::State& state, const PixelRect& target) {
  if (!state.clip) return target;
  // The clip is divided by the screen's size, so it scales along when the target has another size.
  return Cover(state.clip->min / screen::Size(), state.clip->max / screen::Size(), target);
}

struct Reach {
  // Inside out to begin with, so that the first vertex sets both ends.
  Vec3 min{kInfinity}, max{-kInfinity};
  bool opaque = true;
};

// Changes the vertices in place. A second pass over the same vertices would apply the atlas offset
// and scale twice, so a list is good for one `Build` per filling.
Reach PlaceVertices(std::span<Vertex> vertices, const Placement& placement) {
  Reach reach;
  std::uint8_t alpha = 255;
  for (Vertex& vertex : vertices) {
    vertex.uv = placement.uvOffset + vertex.uv * placement.uvScale;
    reach.min = glm::min(reach.min, vertex.position);
    reach.max = glm::max(reach.max, vertex.position);
    // The bits stay all set only if each alpha is 255; a single 254 leaves 254.
    alpha &= vertex.color.a;
  }
  reach.opaque = placement.opaque && alpha == 255;
  return reach;
}

void Tint(std::span<Vertex> vertices, Color tint) {
  if (ToRgba8(tint) == Rgba8::White()) return;
  for (Vertex& vertex : vertices) vertex.color = ToRgba8(ToColor(vertex.color) * tint);
}

bool IsSolid(const Batch::Key& key) {
  return key.meshes && key.blend == Blend::Opaque && key.depth == Depth::TestAndWrite;
}

// The joint bounds are a quick first test. Past the member limit they stand for the members, which
// can refuse a join that would have been fine but cannot let a wrong one through.
bool Overlaps(const Batch& batch, const PixelRect& bounds) {
  if (batch.bounds.Intersection(bounds).empty()) return false;
  return batch.members.size() > kMaxMembersTested ||
         std::ranges::any_of(batch.members, [&](const Batch::Member& member) {
           return !member.bounds.Intersection(bounds).empty();
         });
}

Batch::Key KeyOf(const DrawList::Command& command, unsigned texture, const PixelRect& target) {
  const DrawList::State& state = command.state;
  // What is drawn into a mask's shape is kept out of depth testing, even if the command was marked
  // as among meshes.
  const bool amongMeshes = command.amongMeshes && command.shapes == DrawList::kNoMask;
  // An empty material lets commands with different materials share a batch. Their colours are not
  // lost, as `Build` multiplies them into the vertices.
  return {.material = SuitsAtlas(command) ? Material() : state.material,
          .texture = texture,
          .blend = state.material.blend(),
          .depth = amongMeshes ? state.material.depth() : Depth::Off,
          .clip = ClipOf(state, target),
          .mask = state.mask,
          .masking = state.masking,
          .shapes = command.shapes,
          .meshes = command.mesh >= 0,
          .amongMeshes = amongMeshes};
}

}  // namespace

bool SuitsAtlas(const DrawList::Command& command) {
  const Material& material = command.state.material;
  // A repeating texture needs coordinates beyond its edges, which on an atlas page would land in a
  // neighbour.
  return command.mesh < 0 && !material.shader().source() && !material.repeats();
}

PixelRect ProjectBox(const Mat4& toClip, Vec3 min, Vec3 max, const PixelRect& target) {
  const Vec4 origin = toClip * Vec4(min, 1);
  const Vec3 size = max - min;
  // Each corner is the first one plus some of these scaled columns, so a single matrix product
  // serves all eight.
  const Vec4 x = toClip[0] * size.x, y = toClip[1] * size.y, z = toClip[2] * size.z;
  Vec2 low(kInfinity), high(-kInfinity);
  for (const Vec4& base : {origin, origin + x, origin + y, origin + x + y}) {
    for (const Vec4& corner : {base, base + z}) {
      // A corner level with the eye or behind it has no meaningful projection, so the box is taken
      // to touch the whole target.
      if (corner.w <= 0) return target;
      // From -1..1 to 0..1: x = 0.5 with w = 1 gives 0.75.
      const Vec2 point = Vec2(corner) * (0.5f / corner.w) + 0.5f;
      low = glm::min(low, point);
      high = glm::max(high, point);
    }
  }
  return Cover(low, high, target);
}

void Batcher::Build(DrawList& list, std::span<const Placement> placements, int width, int height) {
  batches_.clear();
  const PixelRect target{0, 0, width, height};
  const Mat4& viewProjection = list.view().viewProjection;
  const Placement* placement = placements.data();
  for (const DrawList::Command& command : list.commands()) {
    Batch::Key key = KeyOf(command, placement->texture, target);
    PixelRect bounds;
    if (key.meshes) {
      const DrawList::PlacedMesh& mesh = list.meshes()[command.mesh];
      const MeshBuffer::Data& data = *mesh.buffer.data();
      bounds = ProjectBox(viewProjection * mesh.toWorld, data.min, data.max, target);
    } else {
      const auto vertices = list.vertices().subspan(command.firstVertex, command.vertexCount);
      // Has to come before `PlaceVertices`, which reads the alphas: a see-through tint must stop
      // the command from counting as opaque.
      if (!key.material) Tint(vertices, command.state.material.color());
      const Reach reach = PlaceVertices(vertices, *placement);
      bounds = ProjectBox(viewProjection, reach.min, reach.max, target);
      // On a target of 1000 by 2000 the limit is 500,000 pixels, so 800 by 700 is large and 700 by
      // 700 is not. Small ones keep their blend, since a changed key would part them from their
      // neighbours.
      const bool large = bounds.width * bounds.height > width * height * kWorthNotBlending;
      if (large && reach.opaque && !key.material && key.blend == Blend::Alpha) key.blend = Blend::Opaque;
    }
    // Advanced before the `continue` below, because commands that end up out of sight have a
    // placement too.
    ++placement;

    // A shader that moves vertices may put them anywhere.
    const auto& source = key.material.shader().source();
    bounds = (source && source->ownVertexStage ? target : bounds).Intersection(key.clip);
    if (bounds.empty()) continue;
    Batch& batch = BatchFor(std::move(key), bounds);
    batch.members.push_back({&command, bounds});
    batch.bounds = batch.bounds.Union(bounds);
  }
  GatherIndices(list);
}

// Walks back from the newest batch. Joining an older one paints the command before everything in
// the batches between, which is allowed only if it overlaps none of them: a picture beside a label
// can join the pictures painted before that label. The reference holds until the next batch is
// added.
Batch& Batcher::BatchFor(Batch::Key key, const PixelRect& bounds) {
  int looked = 0;
  for (auto batch = batches_.rbegin(); batch != batches_.rend(); ++batch) {
    if (batch->key == key) return *batch;
    // Shapes are drawn apart from the picture, and depth alone orders solid meshes.
    if (batch->key.shapes != key.shapes || (IsSolid(key) && IsSolid(batch->key))) continue;
    // Batches skipped above do not count here. The eighth that counts can still be joined, as its
    // key was compared first.
    if (++looked == kLookBack || Overlaps(*batch, bounds)) break;
  }
  batches_.emplace_back().key = std::move(key);
  return batches_.back();
}

// Quads that lie one after another need no indices of their own: a sheet of sprites is then drawn
// with indices that never change.
void Batcher::GatherIndices(const DrawList& list) {
  indices_.clear();
  for (Batch& batch : batches_) {
    if (batch.key.meshes) continue;
    if (IsQuadRun(batch)) {
      batch.quads = true;
      // Four vertices go with six indices, so a run from vertex 8 starts at index 8 / 4 * 6 = 12.
      // The division relies on quads starting at multiples of 4.
      batch.firstIndex = batch.members.front().command->firstVertex / 4 * 6;
      batch.indexCount = 0;
      for (const Batch::Member& member : batch.members) batch.indexCount += member.command->indexCount;
      continue;
    }
    batch.firstIndex = indices_.size();
    for (const Batch::Member& member : batch.members) {
      const DrawList::Command& command = *member.command;
      if (command.quads) {
        for (std::uint32_t k = 0; k < command.indexCount; ++k) {
          indices_.push_back(command.firstVertex + QuadCorner(k));
        }
      } else {
        const auto run = list.indices().subspan(command.firstIndex, command.indexCount);
        // Copied unchanged next to the quads' indices, so these too must count from the list's
        // first vertex.
        indices_.insert(indices_.end(), run.begin(), run.end());
      }
    }
    batch.indexCount = indices_.size() - batch.firstIndex;
  }
}

// True if the members are all quads and their vertices follow without a gap. Vertices 0-3 and 8-11
// fail when 4-7 went to another batch. No members gives false.
bool Batcher::IsQuadRun(const Batch& batch) {
  const DrawList::Command* previous = nullptr;
  for (const Batch::Member& member : batch.members) {
    const DrawList::Command& command = *member.command;
    if (!command.quads ||
        (previous && command.firstVertex != previous->firstVertex + previous->vertexCount)) {
      return false;
    }
    previous = &command;
  }
  return previous != nullptr;
}

}  // namespace kk::render
