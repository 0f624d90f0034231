#pragma once

#include <string>

#include "engine/math/vector.h"
#include "engine/render/bitmap.h"

namespace kk::render {

/// What `Texture` handles share. The backend keeps its own copy for as long as this lives.
struct TextureData {
  enum class Kind { Asset, Editable, Target, DepthTarget };

  Kind kind = Kind::Editable;
  std::string name;
  /// Of targets; the others measure their pixels.
  int width = 0, height = 0;
  /// An asset's stay empty unless a game reads them.
  Bitmap pixels;
  /// Changed since the backend last looked.
  PixelRect dirty;
  unsigned revision = 0;

  Vec2 designSize{0};
  Vec2 pivot{0.5f};
  Vec4 slice{0};

  bool isTarget() const { return kind == Kind::Target || kind == Kind::DepthTarget; }
  /// An asset's PNG file.
  std::string ReadFile() const;
};

/// Stands in for a picture that is missing or damaged.
inline constexpr Rgba8 kPlaceholderColor{255, 0, 255, 255};

}  // namespace kk::render
