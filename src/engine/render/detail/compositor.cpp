/*
 * Draws a frame: first the cameras with targets of their own, then those on the screen, then the
 * overlay. `DrawStack` passes the picture through image effects from canvas to canvas, and
 * `DrawCamera` fills the one shared draw list and hands it to the device before the next camera
 * reuses it. Loose meshes last until the next input phase, preloaded textures until the scene
 * unloads.
 */
#include "engine/render/detail/compositor.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/timing.h"
#include "engine/render/gl/device.h"
#include "platform/gl_context.h"

namespace kk::render {
namespace {

/// Lowest order first.
std::vector<Ref<Camera>> RunningCameras() {
  std::vector<Ref<Camera>> cameras;
  Use<Registry<Camera>>().ForEach([&](Camera& camera) {
    if (camera.running() && !camera.drawnOnDemand) cameras.emplace_back(camera);
  });
  // Stable, so cameras of equal order keep the registry's order from frame to frame.
  std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->order; });
  return cameras;
}

std::vector<Component*> EffectsOf(const Camera& camera) {
  std::vector<Component*> effects;
  for (const auto& component : camera.node().components()) {
    if (component->running() && dynamic_cast<ImageEffect*>(component.get()))
      effects.push_back(component.get());
  }
  return effects;
}

}  // namespace

Compositor::Compositor() { scenes::Unloading().Add(*this, &Compositor::ForgetScene); }

// Defined here because the header only declares `gl::Device`, and `unique_ptr` needs the full type
// to delete it.
Compositor::~Compositor() = default;

void Compositor::Run(Phase phase) {
  if (phase == Phase::Input) looseMeshes.clear();
}

void Compositor::ForgetScene() {
  looseMeshes.clear();
  preloaded_.clear();
}

gl::Device& Compositor::device() {
  if (!device_) {
    platform::RequireGl();
    device_ = std::make_unique<gl::Device>(globals);
  }
  return *device_;
}

void Compositor::Preload(Texture texture) {
  preloaded_.push_back(std::move(texture));
  preloadPending_ = true;
}

void Compositor::DrawFrame(const Texture& target, const PixelRect& viewport) {
  gl::Device& gpu = device();
  gpu.BeginFrame(static_cast<float>(timing::Now()));
  sorter_.BeginFrame();
  if (std::exchange(preloadPending_, false)) gpu.Preload(preloaded_);
  if (!target) gpu.OpenWindow(viewport);

  std::vector<Ref<Camera>> onScreen;
  for (const Ref<Camera>& camera : RunningCameras()) {
    if (const Texture& own = camera->target) {
      // Drawn ahead of the screen's cameras, which can then show these pictures in the same frame.
      Guard("Drawing", camera.get(), [&] { DrawStack({&camera, 1}, own, own.width(), own.height()); });
    } else {
      onScreen.push_back(camera);
    }
  }
  DrawStack(onScreen, target, viewport.width, viewport.height);

  list_.Reset(View::Overlay());
  sorter_.Fill(list_, nullptr, {});
  // With no camera on the screen nothing else has cleared it, so the overlay's draw does.
  gpu.Draw(list_, target, onScreen.empty() ? std::optional(kBlack) : std::nullopt);
  stats_ = gpu.EndFrame();
}

// An effect reworks all that was painted before it, so until the last one the cameras draw aside.
void Compositor::DrawStack(std::span<const Ref<Camera>> cameras, const Texture& destination, int width,
                           int height) {
  std::size_t effectsLeft = 0;
  for (const Ref<Camera>& camera : cameras) effectsLeft += EffectsOf(*camera).size();
  const auto nextCanvas = [&] { return effectsLeft > 0 ? Texture::Target(width, height) : destination; };

  Texture canvas = nextCanvas();
  for (const Ref<Camera>& camera : cameras) {
    // The first camera must clear a canvas that is not its own target, as what that holds is
    // unrelated. In its own target its `clear` setting decides, so an old picture can be kept.
    DrawCamera(*camera, canvas, camera == cameras.front() && canvas != camera->target);
    for (Component* effect : EffectsOf(*camera)) {
      --effectsLeft;
      // The count has already dropped, so the last effect gets the real destination. With two
      // effects the picture goes from canvas A to B, then from B to the destination.
      const Texture source = std::exchange(canvas, nextCanvas());
      const auto apply = [&] { dynamic_cast<ImageEffect&>(*effect).OnRenderImage(source, canvas); };
      // If the effect fails, its input is passed on unchanged, so that what was painted so far is
      // not lost.
      if (!Guard("OnRenderImage", effect, apply)) device().Blit(source, canvas, {}, 0);
    }
  }
}

void Compositor::DrawCamera(const Camera& camera, const Texture& destination, bool mustClear) {
  // Runs before the view is taken and the list filled, so that a listener can still move the
  // camera or add loose meshes for this draw.
  Guard("beforeCamera", &camera, [&] { beforeCamera(camera); });
  list_.Reset(camera.view());
  sorter_.Fill(list_, &camera, looseMeshes);
  const bool clears = mustClear || camera.clear == Camera::Clear::Color;
  device().Draw(list_, destination, clears ? std::optional(camera.backgroundColor) : std::nullopt);
}

}  // namespace kk::render
