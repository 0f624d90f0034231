#pragma once

#include <map>

#include "engine/render/gl/geometry.h"
#include "engine/render/gl/program.h"
#include "engine/render/gl/texture_store.h"
#include "engine/render/render.h"

namespace kk::render::gl {

/// Turns batches into draw calls on the bound surface.
class BatchPainter {
 public:
  /// What a draw needs beyond its batch.
  struct Setup {
    const View& view;
    const Surface& surface;
    /// The part of the surface to keep within.
    PixelRect area;
    /// The coverage of the batch's mask.
    GLuint mask = 0;
    int pass = 0;
  };

  BatchPainter(TextureStore& textures, const ShaderValues& globals);

  Geometry& geometry() { return geometry_; }
  /// Counted since the start of the frame.
  const FrameStats& stats() const { return stats_; }
  void BeginFrame(float time);

  /// The flat things of `list` must have been sent to `geometry()`.
  void Draw(const DrawList& list, const Batch& batch, const Setup& setup);
  /// Covers the surface with a texture, laid over what is there or in its place.
  void Fill(GLuint texture, const Material& material, bool blended, const Setup& setup);

 private:
  const Program* Begin(const Batch::Key& key, const Setup& setup);
  void SetUniforms(const Program& program, const Material& material);
  void BindTexture(int unit, GLuint texture, GLuint sampler);
  void DrawMeshes(const Program& program, const DrawList& list, const Batch& batch);
  void DrawIndices(std::size_t first, std::size_t count);

  TextureStore& textures_;
  const ShaderValues& globals_;
  Geometry geometry_;
  /// Apart from `geometry_`, so that a fill can come between two batches of a list.
  Geometry fullSurface_;
  std::map<std::pair<std::size_t, Variant>, Program> programs_;
  Sampler clamping_, repeating_, comparing_;
  float time_ = 0;
  FrameStats stats_;
};

}  // namespace kk::render::gl
