#pragma once

#include <optional>
#include <string_view>

#include "engine/core/event.h"
#include "engine/render/material.h"
#include "engine/render/mesh_buffer.h"

namespace kk {
class Camera;
class DrawList;
}  // namespace kk

namespace kk::render {

/// Draws the scene as it stands into that part of the window, with black around it.
void DrawFrame(PixelRect viewport);
/// Draws the scene with no window and waits until the picture is done.
void DrawOffscreen(int width, int height);
/// Draws the scene and returns the picture: by default at the screen's size.
Bitmap Capture();
Bitmap Capture(int width, int height);

struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
  /// Held on the graphics chip by pictures and targets.
  std::size_t textureBytes = 0;
};
/// Of the last frame that was drawn.
FrameStats stats();

/// Has every picture of a folder ready from the scene's first drawn frame until it closes. Without
/// this a picture is decoded when first seen, which only a large one makes noticeable.
void Preload(std::string_view folder);
/// The same for one picture: one that is first seen some time after the scene opens, such as what a
/// mask uncovers, costs that frame its decoding otherwise.
void PreloadPicture(Texture picture);

/// Shows a mesh in this frame only, with the values that its material has at the frame's end.
void DrawMesh(const MeshBuffer& mesh, const Mat4& toWorld, const Material& material, int layer = 0,
              int sortingOrder = 0);

/// Uniforms for every shader whose material does not set them, such as the lights.
ShaderValues& globals();

// The rest draws at once, so it belongs in `beforeCamera` or in an `ImageEffect`.

/// Raised before each camera draws: the place for a shadow pass.
Event<const Camera&>& beforeCamera();

/// Replaces all of `destination` with `source`, which the material's shader gets as "_MainTex".
/// The shader is compiled with `PASS` defined as `pass`.
void Blit(const Texture& source, const Texture& destination, const Material& material = {}, int pass = 0);
/// Draws a list, which uses it up, into a target. Depth is always cleared first. Without `smooth`, mesh
/// edges are left as drawn, which saves a pass where the picture is blurred afterwards.
void DrawInto(const Texture& target, DrawList& list, std::optional<Color> clear = kClear, bool smooth = true);

}  // namespace kk::render
