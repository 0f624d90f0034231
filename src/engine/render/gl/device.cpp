/*
 * Carries out the frame: each list is sorted into batches, its textures, geometry and masks are
 * brought up to date, and it is painted on a texture or the window. The order inside Draw is
 * fixed, since batches need the placements of loaded textures, masks need the batches, and
 * painting needs both. The stretch of batches that holds meshes can go through a separate layer,
 * whose edges a shader smooths as it is laid over the picture. BeginFrame and EndFrame enclose the
 * draws; in between, firstMask_ moves on past each list's masks, and EndFrame frees those beyond
 * it. OpenWindow has to come before drawing in the window, as it records the viewport.
 */
#include "engine/render/gl/device.h"

#include <algorithm>

namespace kk::render::gl {
namespace {

// Lays the mesh layer over the picture, smoothing the stair steps of its edges. Where a pixel differs
// enough from a neighbour, the edge between them is followed both ways until it turns, and the pixel
// takes as much of its neighbour as the line through the two turns covers of it: a pixel at the end of
// a step about half, one at its middle nothing. Corners and specks, too short to follow, take from the
// mean of their neighbours. Colours are premultiplied, so along a mesh's outline against the clear
// layer the coverage goes into the alpha.
constexpr const char* kEdgeSmoothing = R"(
const float kContrast = 0.0625;
const float kStride[10] = float[](1.0, 1.0, 1.0, 1.0, 1.5, 2.0, 2.0, 2.0, 4.0, 8.0);
// The number of strides. Given from outside, so that the compiler keeps the loop, which a group of
// pixels leaves as soon as each of them has found both turns.
uniform int _Strides;

float Largest(vec4 v) {
  v = abs(v);
  return max(max(v.r, v.g), max(v.b, v.a));
}

float Apart(vec4 a, vec4 b) { return Largest(a - b); }

vec4 Shade() {
  ivec2 last = textureSize(_MainTex, 0) - 1;
  vec2 texel = 1.0 / vec2(last + 1);
  ivec2 at = ivec2(vUv * vec2(last + 1));
  vec4 c = texelFetch(_MainTex, at, 0);
  vec4 n = texelFetch(_MainTex, min(at + ivec2(0, 1), last), 0);
  vec4 s = texelFetch(_MainTex, max(at - ivec2(0, 1), ivec2(0)), 0);
  vec4 e = texelFetch(_MainTex, min(at + ivec2(1, 0), last), 0);
  vec4 w = texelFetch(_MainTex, max(at - ivec2(1, 0), ivec2(0)), 0);
  float up = Apart(n, c), down = Apart(s, c), right = Apart(e, c), left = Apart(w, c);
  bool edge = max(max(up, down), max(right, left)) >= kContrast;

  vec4 ne = texelFetch(_MainTex, min(at + ivec2(1, 1), last), 0);
  vec4 nw = texelFetch(_MainTex, clamp(at + ivec2(-1, 1), ivec2(0), last), 0);
  vec4 se = texelFetch(_MainTex, clamp(at + ivec2(1, -1), ivec2(0), last), 0);
  vec4 sw = texelFetch(_MainTex, max(at - ivec2(1, 1), ivec2(0)), 0);
  // Across the edge: the way the three rows or the three columns bend most, and of the two neighbours
  // that way the one that differs more. A corner of a step bends both ways; the rows and columns
  // beside it tell which way its edge runs.
  float rows = 2.0 * Largest(n + s - 2.0 * c) + Largest(ne + se - 2.0 * e) + Largest(nw + sw - 2.0 * w);
  float columns = 2.0 * Largest(e + w - 2.0 * c) + Largest(ne + nw - 2.0 * n) + Largest(se + sw - 2.0 * s);
  bool sideways = rows >= columns;
  bool first = sideways ? up >= down : right >= left;
  vec4 other = sideways ? (first ? n : s) : (first ? e : w);
  // How far a colour lies from this pixel's towards the neighbour's, 0 to 1.
  vec4 toward = (other - c) / max(dot(other - c, other - c), 1e-6);

  vec4 around = (2.0 * (n + s + e + w) + ne + nw + se + sw) / 12.0;
  float speck = smoothstep(0.0, 1.0, clamp(abs(dot(around - c, toward)), 0.0, 1.0));

  vec2 across = (sideways ? vec2(0, texel.y) : vec2(texel.x, 0)) * (first ? 1.0 : -1.0);
  vec2 along = sideways ? vec2(texel.x, 0) : vec2(0, texel.y);
  // Half way between the two pixels a filtered read is the mean of both rows.
  vec2 start = (vec2(at) + 0.5) * texel + 0.5 * across;
  float back = 0.0, ahead = 0.0, endBack = 0.0, endAhead = 0.0;
  bool doneBack = !edge, doneAhead = !edge;
  for (int i = 0; i < _Strides; ++i) {
    if (doneBack && doneAhead) break;
    if (!doneBack) {
      back += kStride[i];
      endBack = dot(textureLod(_MainTex, start - along * back, 0.0) - c, toward) - 0.5;
      doneBack = abs(endBack) >= 0.25;
    }
    if (!doneAhead) {
      ahead += kStride[i];
      endAhead = dot(textureLod(_MainTex, start + along * ahead, 0.0) - c, toward) - 0.5;
      doneAhead = abs(endAhead) >= 0.25;
    }
  }
  // Where the nearer turn shows the neighbour's colour on this pixel's side, this pixel is at the
  // covered end of the step.
  float end = back < ahead ? endBack : endAhead;
  float share = end >= 0.0 ? 0.5 - min(back, ahead) / (back + ahead) : 0.0;
  return mix(c, other, edge ? max(share, 0.75 * speck * speck) : 0.0);
}
)";

// Areas are counted from the viewport's corner, so this starts at 0 even when the viewport lies
// elsewhere in the window.
PixelRect Whole(const Surface& surface) { return {0, 0, surface.viewport.width, surface.viewport.height}; }

bool AmongMeshes(const Batch& batch) { return batch.key.amongMeshes; }

}  // namespace

// The 10 is the length of kStride, and a larger number would read past its end. Together the
// strides follow an edge for 23.5 pixels each way.
Device::Device(const ShaderValues& globals)
    : painter_(textures_, globals),
      edgeSmoothing_(
          Material(Shader::FromSource("edge smoothing", kEdgeSmoothing)).SetFloat("_Strides", 10)) {}

Device::MeshLayer::MeshLayer(int width, int height) : picture(width, height, GL_RGBA8) {
  // Put back at the end, so that attaching the depth buffer leaves the drawing target as it was
  // found.
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, kDepthFormat, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  glBindFramebuffer(GL_FRAMEBUFFER, bound);
}

void Device::BeginFrame(float time) {
  textures_.Sweep();
  painter_.geometry().Sweep();
  painter_.BeginFrame(time);
  firstMask_ = 0;
  // The first frame is number 1, so a layer that was never used, with 0, does not pass for one of
  // the current frame.
  ++frame_;
}

void Device::OpenWindow(const PixelRect& viewport) {
  window_ = {0, viewport};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A clear keeps within the scissor, which would leave old pixels in the bars around the
  // viewport.
  glDisable(GL_SCISSOR_TEST);
  Clear(kBlack);
}

FrameStats Device::EndFrame() {
  // Every Draw has moved firstMask_ on by its number of masks, so the layers past it belong to no
  // list of this frame.
  masks_.resize(firstMask_);
  // Besides this frame's layers, the last one used before is kept: a new one costs the first frame of
  // every scene with meshes dear, as its memory is touched for the first time.
  std::uint64_t kept = 0;
  for (const MeshLayer& layer : meshLayers_) {
    if (layer.lastUsed != frame_) kept = std::max(kept, layer.lastUsed);
  }
  // In frame 9, layers last used in frames 9, 8, 7 and 8 come down to the 9 and a single 8. `kept`
  // is captured by reference because the algorithm may copy the predicate, and all copies must see
  // that the one spare has been taken.
  const auto unwanted = [&](const MeshLayer& layer) {
    if (layer.lastUsed == frame_) return false;
    if (layer.lastUsed != kept) return true;
    // No layer carries a number from the future, so nothing else matches.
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
  // The flag is the one BuildBatches takes from SuitsAtlas for a command.
  for (const Texture& texture : textures) requests.push_back({texture, true});
  textures_.Load(requests);
}

Surface Device::SurfaceOf(const Texture& target) { return target ? textures_.SurfaceOf(target) : window_; }

// Uses up the list: it is painted at once and then emptied, keeping only its view. Without `clear`
// the target keeps its picture, except that a target with depth alone is always cleared.
void Device::Draw(DrawList& list, const Texture& target, std::optional<Color> clear, bool smooth) {
  const Surface surface = SurfaceOf(target);
  const PixelRect whole = Whole(surface);
  BuildBatches(list, whole);
  UpdateMasks(list, whole);

  // Painting the masks binds their own surfaces, so the target is bound only afterwards.
  Bind(surface, whole);
  if (clear || surface.depthOnly) Clear(clear.value_or(kClear));
  const auto batches = batcher_.batches();
  const auto first = std::ranges::find_if(batches, AmongMeshes);
  if (first == batches.end() || surface.depthOnly || !smooth) {
    Paint(list, batches, surface, whole);
  } else {
    // The base of the reverse iterator is one past the last mesh batch. With sprite, mesh, sprite,
    // mesh, sprite the middle three go to the layer, the sprite between the meshes included, so
    // that the order of drawing holds.
    const auto last = std::find_if(batches.rbegin(), batches.rend(), AmongMeshes).base();
    Paint(list, {batches.begin(), first}, surface, whole);
    PaintSmoothly(list, {first, last}, surface);
    Paint(list, {last, batches.end()}, surface, whole);
  }
  // Batches number their masks from 0 in each list, so the next list has to start behind these.
  firstMask_ += list.maskCount();
  batcher_.Clear();
  list.Reset(list.view());
}

// Requests and placements run parallel to the commands, so placement i belongs to command i. The
// flat geometry sent at the end replaces that of the list before, which must have been painted by
// then.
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
  // Only grows here: layers of the last frame stay at their index, where Update can tell whether
  // they still hold. The span is taken afterwards, since growing may move the layers.
  masks_.resize(std::max(masks_.size(), firstMask_ + list.maskCount()));
  const auto layers = std::span(masks_).subspan(firstMask_);
  for (DrawList::MaskId id = 0; id < list.maskCount(); ++id) {
    const PixelRect dirty =
        layers[id].Update(list, batcher_.batches(), id, layers, whole.width, whole.height);
    if (dirty.empty()) continue;
    const Surface surface = layers[id].target().surface();
    // Only the dirty part is cleared and painted again; the rest of the mask keeps its earlier
    // coverage.
    Bind(surface, dirty);
    Clear(kClear);
    Paint(list, batcher_.batches(), surface, dirty, id);
  }
}

// A list's batches hold both what is seen and the shapes of its masks. `shapes` picks one mask's
// shapes, and kNoMask picks what is seen.
void Device::Paint(const DrawList& list, std::span<const Batch> batches, const Surface& surface,
                   const PixelRect& area, DrawList::MaskId shapes) {
  for (const Batch& batch : batches) {
    if (batch.key.shapes != shapes) continue;
    BatchPainter::Setup setup{list.view(), surface, area};
    if (batch.key.mask != DrawList::kNoMask) {
      const MaskLayer& mask = masks_.at(firstMask_ + batch.key.mask);
      setup.mask = mask.target().texture;
      // Inside a mask nothing shows beyond its bounds, so the area can shrink to them, and an
      // empty one makes the painter skip the batch. Outside a mask the picture goes on past the
      // bounds, so the area stays.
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
  // The layer is as large as the viewport, so the bounds of the batches hold in both without
  // conversion.
  const MeshLayer& layer = MeshLayerFor(surface.viewport);
  const Surface meshes = layer.picture.surface();
  // Cleared whole: a software driver clears a whole target in its tiles as it draws them, and a chip's
  // quick clear is of the whole too.
  Bind(meshes, meshes.viewport);
  Clear(kClear);
  Scissor(meshes, area);
  Paint(list, batches, meshes, area);
  // Lets a phone's chip skip writing the depth to memory.
  constexpr GLenum kDepth[] = {GL_DEPTH_ATTACHMENT};
  // Must follow the last draw that tests depth, and come while the layer's framebuffer is still
  // bound.
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, kDepth);

  // Smoothing spreads an outline into the pixels beside it.
  const PixelRect smoothed =
      PixelRect{area.x - 1, area.y - 1, area.width + 2, area.height + 2}.Intersection(Whole(surface));
  // An area of 50 by 20 at (10, 10) has grown to 52 by 22 at (9, 9). Binding the surface again
  // also lets the caller paint the remaining batches on it.
  Bind(surface, smoothed);
  // Blended, so the picture stays where the layer is clear. A pixel 2 from the nearer turn of an
  // edge and 6 from the other takes at most 0.5 - 2 / 8 = 0.25 of its neighbour by the line.
  painter_.Fill(layer.picture.texture, edgeSmoothing_, true, {View(), surface, smoothed});
}

// Lists of the same size share a layer within a frame, which works because each is laid over its
// target before the next is drawn. The reference holds only until another layer is added.
Device::MeshLayer& Device::MeshLayerFor(const PixelRect& viewport) {
  const auto found = std::ranges::find_if(meshLayers_, [&](const MeshLayer& layer) {
    return layer.picture.width == viewport.width && layer.picture.height == viewport.height;
  });
  MeshLayer& layer =
      found != meshLayers_.end() ? *found : meshLayers_.emplace_back(viewport.width, viewport.height);
  layer.lastUsed = frame_;
  return layer;
}

// Replaces the target's pixels without blending. Source and target must be different textures, as
// GL leaves reading a texture that is being drawn into undefined.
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
  // Waits for the drawing to finish. Four bytes a pixel fit GL's default row alignment, so rows
  // follow each other without gaps, the lowest first.
  glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels().data());
  return bitmap;
}

}  // namespace kk::render::gl
