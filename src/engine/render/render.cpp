/*
 * Offers drawing as plain functions over the one Compositor in use. Whole frames, preloading and
 * shared values go to the compositor itself, while Blit and DrawInto go straight to its device.
 * DrawOffscreen and Capture both draw the scene into a new target first, then wait for it or read
 * it back.
 */
#include "engine/render/render.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "engine/render/detail/compositor.h"
#include "engine/render/gl/device.h"

namespace kk::render {
namespace {

gl::Device& Device() { return Use<Compositor>().device(); }

Texture DrawIntoTarget(int width, int height) {
  Texture target = Texture::Target(width, height);
  Use<Compositor>().DrawFrame(target, {0, 0, target.width(), target.height()});
  return target;
}

}  // namespace

void DrawFrame(PixelRect viewport) {
  if (!viewport.empty()) Use<Compositor>().DrawFrame({}, viewport);
}

void DrawOffscreen(int width, int height) {
  DrawIntoTarget(width, height);
  Device().WaitUntilDrawn();
}

Bitmap Capture() { return Capture(RoundToInt(screen::kWidth), RoundToInt(screen::Height())); }

Bitmap Capture(int width, int height) {
  const Texture target = DrawIntoTarget(width, height);
  Bitmap picture = Device().Read(target);
  // Makes the picture opaque, whatever alpha the drawing left in the target.
  for (Rgba8& pixel : picture.pixels()) pixel.a = 255;
  return picture;
}

FrameStats stats() { return Use<Compositor>().stats(); }

void Preload(std::string_view folder) {
  constexpr std::string_view kExtension = ".png";
  for (const std::string& path : assets::List(folder)) {
    // Pictures are preloaded by path without the extension: "window/grime.png" becomes
    // "window/grime". Other files in the folder are skipped.
    if (path.ends_with(kExtension))
      Use<Compositor>().Preload(path.substr(0, path.size() - kExtension.size()));
  }
}

void PreloadPicture(Texture picture) { Use<Compositor>().Preload(std::move(picture)); }

void DrawMesh(const MeshBuffer& mesh, const Mat4& toWorld, const Material& material, int layer,
              int sortingOrder) {
  // Only queued here, so a mesh has to be added before the compositor draws the frame that should
  // show it.
  Use<Compositor>().looseMeshes.push_back({mesh, toWorld, material, layer, sortingOrder});
}

ShaderValues& globals() { return Use<Compositor>().globals; }

Event<const Camera&>& beforeCamera() { return Use<Compositor>().beforeCamera; }

void Blit(const Texture& source, const Texture& destination, const Material& material, int pass) {
  Device().Blit(source, destination, material, pass);
}

void DrawInto(const Texture& target, DrawList& list, std::optional<Color> clear, bool smooth) {
  Device().Draw(list, target, clear, smooth);
}

}  // namespace kk::render
