#pragma once

#include "engine/render/texture.h"

namespace kk::render {

/// The clear pixels around a disc, which let its edge be smooth.
inline constexpr int kDiscMargin = 1;

/// A white disc on a square of that many pixels.
Texture DiscTexture(int side);

}  // namespace kk::render
