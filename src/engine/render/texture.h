#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/bitmap.h"

namespace kk {

namespace render {
struct TextureData;
}

/// A shared handle to pixels that can be drawn. It is cheap to copy, and the pixels are freed with
/// the last copy. A picture is decoded only when it is first drawn or read.
class Texture {
 public:
  /// No texture: draws as plain white.
  Texture() = default;
  /// The picture "<folder>/<name>". A missing one is a fault, and shows as a magenta square.
  Texture(const char* asset) : Texture(std::string_view(asset)) {}
  Texture(const std::string& asset) : Texture(std::string_view(asset)) {}
  Texture(std::string_view asset);
  /// A texture of one's own, which `Write` and `Edit` can change.
  explicit Texture(Bitmap pixels, std::string name = {});

  /// A texture for a camera or `render::Blit` to draw into. These are pooled, so making one for a
  /// single frame is cheap.
  static Texture Target(int width, int height);
  /// A target that keeps depth alone. Shaders read it as a `sampler2DShadow`.
  static Texture DepthTarget(int width, int height);

  explicit operator bool() const { return data_ != nullptr; }
  bool operator==(const Texture&) const = default;

  const std::string& name() const;
  int width() const;
  int height() const;
  /// Empty for a target.
  const Bitmap& pixels() const;

  /// Replaces the pixels under `patch`. For textures made from a bitmap.
  void Write(int x, int y, const Bitmap& patch);
  /// The pixels, for changing those within `area`. For textures made from a bitmap.
  Bitmap& Edit(PixelRect area);

  const std::shared_ptr<render::TextureData>& data() const { return data_; }

 private:
  explicit Texture(std::shared_ptr<render::TextureData> data) : data_(std::move(data)) {}

  std::shared_ptr<render::TextureData> data_;
};

}  // namespace kk
