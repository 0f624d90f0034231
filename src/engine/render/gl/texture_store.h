#pragma once

#include <span>
#include <vector>

#include "engine/render/gl/atlas.h"
#include "engine/render/texture.h"

namespace kk::render::gl {

/// Brings textures to the graphics chip when they are first needed, and frees them with their
/// last handle.
class TextureStore {
 public:
  struct Request {
    Texture texture;
    /// Whether a place on an atlas page will do.
    bool shared = false;
  };

  /// Decodes side by side those that are not there yet, and sends what was edited.
  void Load(std::span<const Request> requests);
  /// Loads the texture if need be. No texture is a white one.
  Placement Find(const Request& request);
  Surface SurfaceOf(const Texture& target);

  /// Call between frames.
  void Sweep();
  std::size_t bytes() const;

 private:
  struct Resident {
    Atlas::Slot slot;
    TextureObject own;
    bool opaque = false;
    std::size_t ownBytes = 0;
    Target target;

    bool Has(bool shared) const;
  };
  struct Job;

  Request Resolve(const Request& request) const;
  void Store(Job& job);
  void SendEdits(TextureData& data, Resident& resident);
  Target& TargetOf(const Texture& texture);

  const Texture white_{Bitmap(1, 1, Rgba8::White())};
  Residents<TextureData, Resident> residents_;
  Atlas atlas_;
  /// Given back at the last sweep, and freed at the next unless taken again.
  std::vector<Target> spareTargets_;
};

}  // namespace kk::render::gl
