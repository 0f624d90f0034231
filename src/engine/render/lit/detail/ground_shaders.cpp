/*
 * GLSL for the ground's soft shadows, in the order it runs: footprints of the flattened casters go
 * into a small picture, one channel a layer, a blur softens that in two passes, and the ground
 * looks it up by screen position. The layers stay apart until the last step, so each can have its
 * own reach, softness and strength.
 */
#include "engine/render/lit/detail/shaders.h"

namespace kk::render {

// `vWorld` still holds the caster's real place, so the fade goes by true height: halfway up a
// layer's reach leaves 0.5 squared, a quarter. The pass along the key light leaves red, the
// contact line, empty.
const char* const kFootprintShader = R"glsl(
uniform vec4 uGround;
uniform float uViewWidth, _FromKey;
// The heights, in widths of the view, at which each layer has faded away.
uniform vec3 _Reach;

vec4 Shade() {
  float height = dot(uGround, vec4(vWorld, 1.0)) / uViewWidth;
  vec3 near = clamp(1.0 - abs(height) / _Reach, 0.0, 1.0);
  near.r *= 1.0 - _FromKey;
  return vec4(near * near * vColor.a * step(-0.01, height), 1.0);
}
)glsl";

// Sample centres run from 1.5 to 11.5 texels, so twelve texels a side count; `kBlurSpread` relies
// on that. Dividing by `total` keeps even areas unchanged.
const char* const kShadowBlurShader = R"glsl(
uniform vec2 _Step;
const vec3 kSigma = vec3(1.3, 2.0, 5.5);

vec3 Weight(float texels) { return exp(-0.5 * texels * texels / (kSigma * kSigma)); }

// Each sample falls between two texels and so reads both.
vec4 Shade() {
  vec3 sum = textureLod(_MainTex, vUv, 0.0).rgb;
  vec3 total = vec3(1.0);
  for (int i = 0; i < 6; ++i) {
    float texels = 1.5 + 2.0 * float(i);
    vec3 weight = Weight(texels - 0.5) + Weight(texels + 0.5);
    sum += weight * (textureLod(_MainTex, vUv + _Step * texels, 0.0).rgb +
                     textureLod(_MainTex, vUv - _Step * texels, 0.0).rgb);
    total += 2.0 * weight;
  }
  return vec4(sum / total, 1.0);
}
)glsl";

// Layers multiply as light let through, so overlaps never exceed full shadow: all three at 1 leave
// 0.4 * 0.8 * 0.73, about 0.23.
const char* const kGroundShader = R"glsl(
uniform sampler2D uGroundShadows;
uniform vec4 _ShadowColor;

vec4 Shade() {
  // Where the ground's point lands on the screen: the pixel's own place, which spares projecting it.
  vec2 screen = ScreenPosition();
  // The sampler repeats, for the picture's sake: keep off the seam.
  vec2 uv = 0.5 + 0.5 * clamp(screen, -0.993, 0.993);
  vec3 lit = 1.0 - vec3(0.6, 0.2, 0.27) * textureLod(uGroundShadows, uv, 0.0).rgb;
  float shadow = (1.0 - lit.r * lit.g * lit.b) * _ShadowColor.a;
#ifdef CATCHER
  return vec4(_ShadowColor.rgb, 1.0) * shadow;
#else
  vec3 color = vColor.rgb;
#ifdef PICTURED
  color *= texture(_MainTex, vUv).rgb;
#endif
  // A pool of light under the key lamp, dithered against banding.
  vec2 fromLamp = screen - vec2(-0.3, 0.25);
  float dither = fract(dot(gl_FragCoord.xy, vec2(0.754878, 0.56984))) / 255.0;
  shadow += (1.0 - shadow) * 0.055 * dot(fromLamp, fromLamp);
  return vec4(color * mix(vec3(1.04), _ShadowColor.rgb, shadow) + dither, 1.0);
#endif
}
)glsl";

}  // namespace kk::render
