/*
 * Keeps textures on the graphics chip as atlas slots, textures of their own or targets. Load sends
 * edits and gathers a job for each missing texture; the jobs are decoded in parallel, then stored
 * one by one on the calling thread, where the GL calls are made. Find loads a single texture if
 * need be and tells where it lies. Sweep releases what dead textures held, but keeps their targets
 * for one more round.
 */
#include "engine/render/gl/texture_store.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/parallel.h"
#include "engine/render/detail/texture_data.h"

namespace kk::render::gl {
namespace {

/// Larger textures made in code are likely to be edited, so they stay out of the atlas.
constexpr int kMaxSharedBitmapSide = 300;

/// Whole cells, so that every level of the area can be made from the area alone.
PixelRect AlignToCells(const PixelRect& area) {
  // Division rounds towards zero, so this rounds down only for coordinates from 0 up. If a cell
  // were 4 wide, an area from 5 to 9 would grow to 4 to 12.
  const auto down = [](int v) { return v / kMipCell * kMipCell; };
  const int x = down(area.x), y = down(area.y);
  return {x, y, down(area.right() + kMipCell - 1) - x, down(area.top() + kMipCell - 1) - y};
}

}  // namespace

struct TextureStore::Job {
  /// Runs on any thread.
  void Prepare() {
    const Bitmap& kept = request.texture.data()->pixels;
    std::optional<Bitmap> picture = kept.rect().empty() ? Bitmap::Decode(file) : kept;
    damaged = !picture;
    // A damaged picture becomes a single pixel, so the later steps need no special case.
    if (damaged) picture.emplace(1, 1, kPlaceholderColor);
    // The size is taken before padding, and before the picture is moved away.
    width = picture->width();
    height = picture->height();
    onAtlas = request.shared && std::max(width, height) <= Atlas::kMaxSide;
    chain.emplace(onAtlas ? PadForAtlas(*picture) : std::move(*picture));
  }

  Request request;
  std::string file{};
  int width = 0, height = 0;
  bool onAtlas = false;
  bool damaged = false;
  std::optional<MipChain> chain{};
};

// A texture of its own serves either kind of request, an atlas slot only those that allow sharing.
bool TextureStore::Resident::Has(bool shared) const { return own != 0 || (shared && !slot.page.expired()); }

TextureStore::Request TextureStore::Resolve(const Request& request) const {
  const Texture& texture = request.texture ? request.texture : white_;
  const TextureData& data = *texture.data();
  const bool small = std::max(data.pixels.width(), data.pixels.height()) <= kMaxSharedBitmapSide;
  // A bitmap with a side of 300 may share while its revision is 0; one of 301 may not. Once the
  // revision changes, a bitmap on the atlas no longer satisfies Has and is loaded again on its
  // own.
  const bool fixed = data.kind == TextureData::Kind::Asset || (data.revision == 0 && small);
  return {texture, request.shared && fixed};
}

void TextureStore::Load(std::span<const Request> requests) {
  std::vector<Job> jobs;
  for (const Request& asked : requests) {
    const Request request = Resolve(asked);
    TextureData& data = *request.texture.data();
    if (data.isTarget()) continue;
    Resident& resident = residents_[request.texture.data()];
    SendEdits(data, resident);
    if (resident.Has(request.shared)) continue;
    const auto same =
        std::ranges::find(jobs, request.texture, [](const Job& job) { return job.request.texture; });
    if (same != jobs.end()) {
      // One request that can't share decides for all, since a texture of its own suits the others
      // too.
      same->request.shared &= request.shared;
    } else {
      jobs.push_back({request, data.pixels.rect().empty() ? data.ReadFile() : std::string()});
    }
  }
  if (jobs.empty()) return;

  // The slowest first, so that the threads finish together; the tallest first, to pack well.
  std::ranges::stable_sort(jobs, std::greater(), [](const Job& job) { return job.file.size(); });
  ParallelFor(static_cast<int>(jobs.size()), [&](int i) { jobs[i].Prepare(); });
  std::ranges::stable_sort(jobs, std::greater(), &Job::height);
  for (Job& job : jobs) Store(job);
}

void TextureStore::Store(Job& job) {
  if (job.damaged) LogFault("The picture \"{}\" is damaged", job.request.texture.name());
  Resident& resident = residents_[job.request.texture.data()];
  if (job.onAtlas) {
    resident.slot = atlas_.Add(*job.chain, job.width, job.height);
  } else {
    resident.own = MakeTexture(job.width, job.height, static_cast<int>(job.chain->levels.size()));
    resident.opaque = job.chain->opaque;
    // Each level has a quarter of the pixels of the one before, so the chain adds up to about 4/3
    // of the first: 262144 bytes count as 349525.
    resident.ownBytes = job.chain->levels[0].pixels().size_bytes() * 4 / 3;
    Upload(*job.chain, 0, 0);
  }
  // Frees the pixels at once, instead of holding every picture until the last job is stored.
  job.chain.reset();
}

void TextureStore::SendEdits(TextureData& data, Resident& resident) {
  // The area is cleared even without a texture of its own, as a first load sends the whole
  // picture.
  const PixelRect dirty = std::exchange(data.dirty, {});
  if (dirty.empty() || resident.own == 0) return;
  const PixelRect area = AlignToCells(dirty);
  const MipChain chain(data.pixels.Crop(area));
  // An edit can only take opacity away: an opaque patch says nothing about the pixels around it.
  resident.opaque &= chain.opaque;
  glBindTexture(GL_TEXTURE_2D, resident.own);
  Upload(chain, area.x, area.y);
}

Placement TextureStore::Find(const Request& asked) {
  const Request request = Resolve(asked);
  const auto& data = request.texture.data();
  if (data->isTarget()) return {TargetOf(request.texture).texture};
  const Resident& resident = residents_[data];
  // The reference outlasts Load, because an unordered_map doesn't move its values when others are
  // added.
  if (!resident.Has(request.shared) || !data->dirty.empty()) Load({&request, 1});
  if (request.shared && !resident.slot.page.expired()) return resident.slot.placement;
  return {.texture = resident.own, .opaque = resident.opaque};
}

Target& TextureStore::TargetOf(const Texture& texture) {
  const TextureData& data = *texture.data();
  Target& target = residents_[texture.data()].target;
  if (target.texture != 0) return target;
  const GLenum format = data.kind == TextureData::Kind::DepthTarget ? kDepthFormat : GL_RGBA8;
  // Size and format must match exactly. A spare still shows what was last drawn into it.
  const auto spare = std::ranges::find_if(spareTargets_, [&](const Target& other) {
    return other.width == data.width && other.height == data.height && other.format == format;
  });
  if (spare == spareTargets_.end()) return target = Target(data.width, data.height, format);
  target = std::move(*spare);
  spareTargets_.erase(spare);
  return target;
}

Surface TextureStore::SurfaceOf(const Texture& target) {
  if (!target || !target.data()->isTarget()) {
    throw std::invalid_argument("Only a texture made as a target can be drawn into");
  }
  return TargetOf(target).surface();
}

void TextureStore::Sweep() {
  // Clearing comes before collecting, so a spare lasts until the next sweep unless TargetOf takes
  // it.
  spareTargets_.clear();
  residents_.Sweep([&](Resident& resident) {
    atlas_.Remove(resident.slot);
    if (resident.target.texture != 0) spareTargets_.push_back(std::move(resident.target));
  });
  atlas_.DropStalePages();
}

std::size_t TextureStore::bytes() const {
  std::size_t total = atlas_.bytes();
  for (const auto& [data, entry] : residents_) {
    // A resident without a target adds nothing for it, as its size is 0 by 0.
    total += entry.value.ownBytes + entry.value.target.bytes();
  }
  return total;
}

}  // namespace kk::render::gl
