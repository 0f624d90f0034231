#pragma once

namespace kk::render {

/// Define PLAIN, GRAIN, WOOD or BANDS before it.
extern const char* const kLitShader;

/// The shadows on the ground are three layers, a colour channel each: the dark line of contact,
/// the key light's shadow close to the ground, and a wide, faint halo.
extern const char* const kFootprintShader;
extern const char* const kShadowBlurShader;
/// Define CATCHER, PLAIN or PICTURED before it.
extern const char* const kGroundShader;

}  // namespace kk::render
