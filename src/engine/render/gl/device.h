#pragma once

#include <optional>
#include <vector>

#include "engine/render/gl/batch_painter.h"
#include "engine/render/gl/mask_layer.h"

namespace kk::render::gl {

/// Draws with OpenGL ES 3.0. A context must be current for as long as it lives. Where a target is
/// asked for, no texture means the window.
class Device {
 public:
  explicit Device(const ShaderValues& globals);

  void BeginFrame(float time);
  /// Blacks out the window and confines later drawing in it to `viewport`.
  void OpenWindow(const PixelRect& viewport);
  /// Frees what is no longer used.
  FrameStats EndFrame();
  void WaitUntilDrawn() { glFinish(); }

  /// Has pictures ready as sprites.
  void Preload(std::span<const Texture> textures);
  /// Without `smooth`, mesh edges are left as drawn, as in pictures that are blurred afterwards.
  void Draw(DrawList& list, const Texture& target, std::optional<Color> clear, bool smooth = true);
  void Blit(const Texture& source, const Texture& target, const Material& material, int pass);
  /// With premultiplied alpha.
  Bitmap Read(const Texture& target);

 private:
  /// Where meshes are drawn, one sample a pixel, to be laid over the picture afterwards with their
  /// edges smoothed.
  struct MeshLayer {
    MeshLayer(int width, int height);

    Target picture;
    Renderbuffer depth = Renderbuffer::Make();
    std::uint64_t lastUsed = 0;
  };

  Surface SurfaceOf(const Texture& target);
  void BuildBatches(DrawList& list, const PixelRect& whole);
  void UpdateMasks(DrawList& list, const PixelRect& whole);
  void Paint(const DrawList& list, std::span<const Batch> batches, const Surface& surface,
             const PixelRect& area, DrawList::MaskId shapes = DrawList::kNoMask);
  void PaintSmoothly(const DrawList& list, std::span<const Batch> batches, const Surface& surface);
  MeshLayer& MeshLayerFor(const PixelRect& viewport);

  TextureStore textures_;
  BatchPainter painter_;
  Batcher batcher_;
  Surface window_;
  const Material edgeSmoothing_;
  std::vector<MeshLayer> meshLayers_;
  std::uint64_t frame_ = 0;
  /// The masks of all of a frame's lists, in the order they are met.
  std::vector<MaskLayer> masks_;
  std::size_t firstMask_ = 0;
};

}  // namespace kk::render::gl
