/*
 * Makes textures and the targets that wrap them, and sets the GL state for drawing into a surface.
 * Bind comes first, as it selects the framebuffer and turns on the scissor test that Scissor and
 * Clear depend on.
 */
#include "engine/render/gl/objects.h"

namespace kk::render::gl {

Target::Target(int targetWidth, int targetHeight, GLenum targetFormat)
    : width(targetWidth),
      height(targetHeight),
      format(targetFormat),
      texture(MakeTexture(width, height, 1, format)),
      framebuffer(Framebuffer::Make()) {
  // A target may be made in the middle of drawing into another.
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // Depth goes to its own attachment point, so a target holds either depth or colour.
  const GLenum attachment = format == kDepthFormat ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0;
  glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, bound);
}

Surface Target::surface() const { return {framebuffer, {0, 0, width, height}, format == kDepthFormat}; }

// Formats other than GL_R8 count as four bytes a pixel: 100 by 50 gives 5000 bytes for GL_R8,
// otherwise 20000.
std::size_t Target::bytes() const {
  return static_cast<std::size_t>(width) * height * (format == GL_R8 ? 1 : 4);
}

// Leaves the new texture bound, ready for an upload.
TextureObject MakeTexture(int width, int height, int levels, GLenum format) {
  auto texture = TextureObject::Make();
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexStorage2D(GL_TEXTURE_2D, levels, format, width, height);
  return texture;
}

void Bind(const Surface& surface, const PixelRect& area) {
  const PixelRect& viewport = surface.viewport;
  glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  glEnable(GL_SCISSOR_TEST);
  Scissor(surface, area);
}

void Scissor(const Surface& surface, const PixelRect& area) {
  glScissor(surface.viewport.x + area.x, surface.viewport.y + area.y, area.width, area.height);
}

void Clear(Color color) {
  // With depth writes off, glClear would leave the depth as it was.
  glDepthMask(GL_TRUE);
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace kk::render::gl
