/*
 * Gives renderers a default box, a point at the node, and tests whether a running camera sees
 * them.
 */
#include "engine/render/renderer.h"

#include "engine/render/camera.h"

namespace kk {

Bounds Renderer::bounds() const { return {node().position(), node().position()}; }

bool Renderer::visible() const {
  if (!running()) return false;
  if (kind() == Kind::Overlay) return true;
  const Bounds box = bounds();
  bool seen = false;
  // ForEach cannot stop early, so `seen` comes first to spare the later tests.
  Use<render::Registry<Camera>>().ForEach(
      [&](const Camera& camera) { seen = seen || (camera.running() && SeenBy(camera) && camera.Sees(box)); });
  return seen;
}

bool Renderer::SeenBy(const Camera& camera) const { return camera.Shows(node().layer()); }

}  // namespace kk
