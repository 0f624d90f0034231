#pragma once

#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/detail/scene_sorter.h"
#include "engine/render/render.h"

namespace kk::render {

namespace gl {
class Device;
}

/// Puts a frame together from the cameras, their effects and the overlay.
class Compositor final : public System {
 public:
  ShaderValues globals;
  Event<const Camera&> beforeCamera;
  std::vector<LooseMesh> looseMeshes;

  Compositor();
  ~Compositor() override;

  void Run(Phase phase) override;

  /// Made on first use, so that a run which draws nothing needs no graphics.
  gl::Device& device();
  const FrameStats& stats() const { return stats_; }
  void Preload(Texture texture);

  /// Draws a whole frame into a target or, with none, into `viewport` of the window.
  void DrawFrame(const Texture& target, const PixelRect& viewport);
  void DrawCamera(const Camera& camera, const Texture& destination, bool mustClear = false);

 private:
  void DrawStack(std::span<const Ref<Camera>> cameras, const Texture& destination, int width, int height);
  void ForgetScene();

  std::unique_ptr<gl::Device> device_;
  SceneSorter sorter_;
  DrawList list_;
  FrameStats stats_;
  std::vector<Texture> preloaded_;
  bool preloadPending_ = false;
};

}  // namespace kk::render
