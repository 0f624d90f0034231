#include "engine/render/gl/device.h"

#include <algorithm>

namespace kk::render::gl {
namespace {

constexpr int kSamples = 4;

PixelRect Whole(const Surface& surface) { return {0, 0, surface.viewport.width, surface.viewport.height}; }

bool AmongMeshes(const Batch& batch) { return batch.key.amongMeshes; }

}  // namespace

Device::MeshLayer::MeshLayer(int width, int height) : resolved(width, height, GL_RGBA8) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
  };
  attach(color, GL_RGBA8, GL_COLOR_ATTACHMENT0);
  attach(depth, kDepthFormat, GL_DEPTH_ATTACHMENT);
}

void Device::BeginFrame(float time) {
  textures_.Sweep();
  painter_.geometry().Sweep();
  painter_.BeginFrame(time);
  firstMask_ = 0;
  ++frame_;
}

void Device::OpenWindow(const PixelRect& viewport) {
  window_ = {0, viewport};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  Clear(kBlack);
}

FrameStats Device::EndFrame() {
  masks_.resize(firstMask_);
  // Besides this frame's layers, the last one used before is kept: a new one costs the first frame of
  // every scene with meshes dear, as its memory is touched for the first time.
  std::uint64_t kept = 0;
  for (const MeshLayer& layer : meshLayers_) {
    if (layer.lastUsed != frame_) kept = std::max(kept, layer.lastUsed);
  }
  const auto unwanted = [&](const MeshLayer& layer) {
    if (layer.lastUsed == frame_) return false;
    if (layer.lastUsed != kept) return true;
    kept = frame_ + 1;  // Only one.
    return false;
  };
  std::erase_if(meshLayers_, unwanted);
  FrameStats stats = painter_.stats();
  stats.textureBytes = textures_.bytes();
  return stats;
}

void Device::Preload(std::span<const Texture> textures) {
  std::vector<TextureStore::Request> requests;
  for (const Texture& texture : textures) requests.push_back({texture, true});
  textures_.Load(requests);
}

Surface Device::SurfaceOf(const Texture& target) { return target ? textures_.SurfaceOf(target) : window_; }

void Device::Draw(DrawList& list, const Texture& target, std::optional<Color> clear, bool smooth) {
  const Surface surface = SurfaceOf(target);
  const PixelRect whole = Whole(surface);
  BuildBatches(list, whole);
  UpdateMasks(list, whole);

  Bind(surface, whole);
  if (clear || surface.depthOnly) Clear(clear.value_or(kClear));
  const auto batches = batcher_.batches();
  const auto first = std::ranges::find_if(batches, AmongMeshes);
  if (first == batches.end() || surface.depthOnly || !smooth) {
    Paint(list, batches, surface, whole);
  } else {
    const auto last = std::find_if(batches.rbegin(), batches.rend(), AmongMeshes).base();
    Paint(list, {batches.begin(), first}, surface, whole);
    PaintSmoothly(list, {first, last}, surface);
    Paint(list, {last, batches.end()}, surface, whole);
  }
  firstMask_ += list.maskCount();
  batcher_.Clear();
  list.Reset(list.view());
}

void Device::BuildBatches(DrawList& list, const PixelRect& whole) {
  std::vector<TextureStore::Request> requests;
  requests.reserve(list.commands().size());
  for (const DrawList::Command& command : list.commands()) {
    requests.push_back({command.texture, SuitsAtlas(command)});
  }
  textures_.Load(requests);
  std::vector<Placement> placements;
  placements.reserve(requests.size());
  for (const auto& request : requests) placements.push_back(textures_.Find(request));
  batcher_.Build(list, placements, whole.width, whole.height);
  painter_.geometry().SendFlat(list.vertices(), batcher_.indices());
}

void Device::UpdateMasks(DrawList& list, const PixelRect& whole) {
  masks_.resize(std::max(masks_.size(), firstMask_ + list.maskCount()));
  const auto layers = std::span(masks_).subspan(firstMask_);
  for (DrawList::MaskId id = 0; id < list.maskCount(); ++id) {
    const PixelRect dirty =
        layers[id].Update(list, batcher_.batches(), id, layers, whole.width, whole.height);
    if (dirty.empty()) continue;
    const Surface surface = layers[id].target().surface();
    Bind(surface, dirty);
    Clear(kClear);
    Paint(list, batcher_.batches(), surface, dirty, id);
  }
}

void Device::Paint(const DrawList& list, std::span<const Batch> batches, const Surface& surface,
                   const PixelRect& area, DrawList::MaskId shapes) {
  for (const Batch& batch : batches) {
    if (batch.key.shapes != shapes) continue;
    BatchPainter::Setup setup{list.view(), surface, area};
    if (batch.key.mask != DrawList::kNoMask) {
      const MaskLayer& mask = masks_.at(firstMask_ + batch.key.mask);
      setup.mask = mask.target().texture;
      if (batch.key.masking == Masking::Inside) setup.area = area.Intersection(mask.bounds());
    }
    painter_.Draw(list, batch, setup);
  }
}

void Device::PaintSmoothly(const DrawList& list, std::span<const Batch> batches, const Surface& surface) {
  PixelRect area;
  for (const Batch& batch : batches) {
    if (batch.key.shapes == DrawList::kNoMask) area = area.Union(batch.bounds);
  }
  const MeshLayer& layer = MeshLayerFor(surface.viewport);
  const Surface samples{layer.framebuffer, Whole(surface)};
  // Cleared whole: a software driver clears a whole target in its tiles as it draws them, but a part of
  // one sample by sample, and a chip's quick clear is of the whole too.
  Bind(samples, samples.viewport);
  Clear(kClear);
  Scissor(samples, area);
  Paint(list, batches, samples, area);

  Scissor(samples, area);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layer.resolved.framebuffer);
  glBlitFramebuffer(area.x, area.y, area.right(), area.top(), area.x, area.y, area.right(), area.top(),
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Lets a phone's chip skip writing the samples to memory.
  constexpr GLenum kAttachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
  glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, kAttachments);

  Bind(surface, area);
  painter_.Fill(layer.resolved.texture, pixelCopy_, true, {View(), surface, area});
}

Device::MeshLayer& Device::MeshLayerFor(const PixelRect& viewport) {
  const auto found = std::ranges::find_if(meshLayers_, [&](const MeshLayer& layer) {
    return layer.resolved.width == viewport.width && layer.resolved.height == viewport.height;
  });
  MeshLayer& layer =
      found != meshLayers_.end() ? *found : meshLayers_.emplace_back(viewport.width, viewport.height);
  layer.lastUsed = frame_;
  return layer;
}

void Device::Blit(const Texture& source, const Texture& target, const Material& material, int pass) {
  const Surface surface = SurfaceOf(target);
  const GLuint texture = textures_.Find({source}).texture;
  Bind(surface, Whole(surface));
  painter_.Fill(texture, material, false, {View(), surface, Whole(surface), 0, pass});
}

Bitmap Device::Read(const Texture& target) {
  const Surface surface = SurfaceOf(target);
  const PixelRect& area = surface.viewport;
  Bitmap bitmap(area.width, area.height);
  glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
  glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels().data());
  return bitmap;
}

}  // namespace kk::render::gl
