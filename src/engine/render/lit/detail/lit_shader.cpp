#include "engine/render/lit/detail/shaders.h"

namespace kk::render {

// Colours are squared into linear light on the way in, and rooted on the way out.
const char* const kLitShader = R"glsl(
uniform vec3 uKey, uKeyAcross, uKeyAlong, uFill, uRim;
uniform vec3 uKeyColor, uFillColor, uRimColor, uSkyColor, uBounceColor;
uniform vec4 uGround;
uniform vec3 uFocus;
uniform float uViewWidth;
uniform sampler2DShadow uShadowMap;
uniform mat4 uToShadowMap;
uniform vec2 uShadowSize;  // Texels across, and units a texel.
uniform float _Roughness, _Gloss, _Translucency;
// Most surfaces are not metal, and those are spared the sums that come to nothing.
#ifdef METAL
uniform float _Metallic;
#else
const float _Metallic = 0.0;
#endif
uniform vec3 _EmissionColor;
uniform vec2 _Pattern;  // Features a unit, and strength.
uniform vec3 _PatternColor;

float Saturate(float x) { return clamp(x, 0.0, 1.0); }

vec3 Hash(vec3 p) {
  p = fract(p * vec3(0.1031, 0.103, 0.0973));
  p += dot(p, p.yxz + 33.33);
  return fract((p.xxy + p.yxx) * p.zyx) - 0.5;
}

// A smooth wave between -1 and 1 with a period of 1; cheaper than a sine.
vec3 Wave(vec3 x) {
  x = abs(fract(x) * 2.0 - 1.0);
  return x * x * (6.0 - 4.0 * x) - 1.0;
}

void ApplyPattern(inout vec3 color, inout vec3 normal) {
  vec3 p = vLocal * _Pattern.x;
#if defined(GRAIN)
  // Two skewed lattices, so that no face runs along the cells.
  p = mat3(0.36, 0.48, -0.8, -0.8, 0.6, 0.0, 0.48, 0.64, 0.6) * p;
  vec3 grain = (Hash(floor(p * 1.3)) + 0.6 * Hash(floor(p.zxy * 0.71 + 17.5))) * _Pattern.y;
  color *= 1.0 + 0.13 * grain.x;
  normal = normalize(normal + 0.3 * grain);
#elif defined(WOOD)
  vec3 sway = Wave(p.xxx * vec3(0.021, 0.034, 0.057) + p.yzy * vec3(0.03, 0.043, 0.11));
  vec2 section = p.yz + vec2(9.0, 3.0) + 0.11 * p.x + 0.45 * sway.xy;
  float radius = length(section) + 0.1 * sway.z;
  vec3 years = Wave(radius * vec3(0.13, 0.31, 4.3));
  float ring = fract(radius + 0.22 * years.y);
  float late = ring * ring * smoothstep(0.0, 0.2, 1.0 - ring);
  float fibre = Hash(floor(vec3(p.x * 0.35 + years.y, section * 9.0))).x;
  float dark = 0.5 * late + 0.08 * years.x + 0.04 * years.z + 0.1 * fibre;
  color *= 1.0 - _Pattern.y * dark * vec3(0.42, 0.6, 0.78);
#elif defined(BANDS)
  // How far outside the nearer band, in band widths; its cover of the pixel follows from the pixel's size.
  float outside = min(abs(vUv.x - 0.5), abs(vUv.y - 0.5)) * _Pattern.x - 0.5;
  color = mix(color, _PatternColor, Saturate(0.5 - outside / (fwidth(outside) + 1e-6)) * _Pattern.y);
#endif
}

// Two filtered comparisons, set apart on a slant: the driver weighs the four texels around each, which
// together soften an edge over two texels of the map or more, whichever way it runs. Half the cost of
// a wider tent, which on a software driver is a tenth of the frame.
float KeyVisibility(vec3 normal) {
#if defined(UNSHADOWED)  // A clear surface goes without.
  return 1.0;
#endif
  vec3 lifted = vWorld + (normal * 1.7 + uKey * 0.5) * uShadowSize.y;
  vec3 at = (uToShadowMap * vec4(lifted, 1.0)).xyz;
  vec2 step = vec2(0.7, -0.7) / uShadowSize.x;
  return 0.5 * (texture(uShadowMap, vec3(at.xy + step, at.z)) + texture(uShadowMap, vec3(at.xy - step, at.z)));
}

// The room as a mirror ray sees it: table, dim walls, a bright ceiling and three lamps.
vec3 Studio(vec3 ray, float height, float nearKey, float keyVisibility) {
  float blur = 0.025 + 1.3 * _Roughness * _Roughness;
  float up = dot(ray, uGround.xyz);
  vec3 walls = uSkyColor * (0.08 + 0.8 * smoothstep(-0.1, 0.95, up));
  // A ray that meets the table close by sees the toy's own shadow.
  vec3 table = uBounceColor * (0.16 + 0.62 * Saturate(height * 3.0 - up * up * 0.5 + 0.3));
  // The key lamp glares off the table, which puts a highlight on upright edges.
  vec3 toGlare = normalize(uKey - 1.7 * dot(uKey, uGround.xyz) * uGround.xyz);
  float glare = smoothstep(0.93 - 0.6 * blur, 1.0, dot(ray, toGlare)) * Saturate(height * 7.0);
  table += uKeyColor * glare * glare * mix(3.0, 0.6, _Metallic) / (1.0 + 4.0 * blur);
  walls *= max(1.0 + mix(4.0, 0.8, _Metallic) * nearKey, 0.2);
  vec3 room = mix(table, walls, smoothstep(-blur, blur, up + 0.04));

  float facing = dot(ray, uKey);
  vec2 onBox = vec2(dot(ray, uKeyAcross), dot(ray, uKeyAlong));
  float outside = length(max(abs(onBox) - vec2(0.2, 0.13), 0.0)) - 0.12 + Saturate(-facing);
  float spread = 1.0 + blur * (2.0 + 22.0 * blur);
  float softbox = smoothstep(-blur, blur, -outside) * (1.0 + onBox.y) * 17.0 / spread;
  float halo = Saturate(facing);
  halo *= halo;
  room += uKeyColor * (softbox + 0.9 * halo * halo) * keyVisibility;

  vec2 toLamps = vec2(dot(ray, uFill), dot(ray, uRim));
  vec2 lamps = smoothstep(vec2(0.95, 0.86) - 0.5 * blur, vec2(0.97, 0.93) + 0.1 * blur, toLamps);
  return room + (uFillColor * 0.6 * lamps.x + uRimColor * mix(2.4, 0.7, _Metallic) * lamps.y) / (1.0 + 3.0 * blur);
}

vec3 Diffuse(vec3 albedo, vec3 normal, float nv, float keyStrength, float openness) {
  float toKey = dot(normal, uKey), wrap = 0.15 + 0.35 * _Translucency;
  float key = Saturate((toKey + wrap) / (1.0 + wrap)) * keyStrength;
  vec3 around = mix(uBounceColor * 0.27, uSkyColor * 0.22, 0.5 + 0.5 * dot(normal, uGround.xyz));
  around += uFillColor * 0.17 * Saturate(0.3 + 0.7 * dot(normal, uFill));
  vec3 light = uKeyColor * 0.82 * key + around * openness;
  light += uRimColor * 0.5 * Saturate(dot(normal, uRim)) * (1.0 - nv);

  // Light that has been inside comes out deeper in colour, and on the side away from the lamp.
  float through = 0.2 * Saturate(1.0 - key) + _Translucency * Saturate(0.75 - 0.8 * toKey) * nv * 1.9;
  albedo *= mix(vec3(1.0), albedo, _Translucency * (1.0 - 0.75 * nv));
  vec3 glow = uKeyColor * mix(albedo, vec3(0.6), 0.5 * _Translucency) * through * (0.3 + 0.4 * openness);
  return albedo * (light * (1.0 - 0.25 * _Translucency) + glow);
}

// Leaves all but the brightest light alone, and rolls that off towards white.
vec3 Expose(vec3 light) {
  vec3 over = max(light - 0.8, 0.0);
  return sqrt(min(light, 0.8) + 0.2 * over / (over + 0.2));
}

vec4 Shade() {
#ifdef PICTURED
  vec4 base = texture(_MainTex, vUv) * vColor;
#else
  vec4 base = vColor;  // The picture would be plain white.
#endif
  vec3 color = base.rgb / max(base.a, 1e-4);
  vec3 normal = vNormal * (gl_FrontFacing ? 1.0 : -1.0) * inversesqrt(max(dot(vNormal, vNormal), 1e-12));
  float keyVisibility = mix(KeyVisibility(normal), 1.0, 0.3 * _Translucency);
  ApplyPattern(color, normal);

  vec3 eye = ToCamera(vWorld), albedo = color * color;
  float nv = Saturate(dot(normal, eye));
  // The ground hides the room from whatever is close to it and does not face away.
  float height = dot(uGround, vec4(vWorld, 1.0)) / uViewWidth, low = Saturate(1.0 - height * 10.0);
  float openness = 1.0 - low * low * Saturate(0.6 - 0.6 * dot(normal, uGround.xyz));

  // The lamps are near: light and reflections change across a flat face, which keeps it alive.
  vec3 place = clamp((vWorld - uFocus) / uViewWidth, -0.7, 0.7);
  float nearKey = dot(place, uKey - eye * dot(uKey, eye));
  float keyStrength = keyVisibility * (1.0 + 0.55 * nearKey);
  vec3 ray = normalize(reflect(-eye, normal) + 0.35 * place);

  float edge = 1.0 - nv, grazing = edge * edge * edge * edge * (0.45 - 0.35 * _Roughness);
  vec3 mirror = mix(vec3(0.045 * _Gloss), albedo, _Metallic);
  mirror += (1.0 - mirror) * grazing * min(_Gloss, 1.0);
  vec3 reflected = Studio(ray, height, nearKey, keyVisibility * keyVisibility) * mirror * openness;
  vec3 body = Diffuse(albedo, normal, nv, keyStrength, openness) * (1.0 - 0.85 * _Metallic);
  body += _EmissionColor * _EmissionColor;

  // Seen edge-on, a clear wall is thicker and hides more. A highlight hides what is behind it too.
  float shown = Saturate(base.a * 12.0);
  float cover = mix(base.a, shown, edge * edge * edge);
  body *= mix(vec3(1.0), albedo * 0.7, (1.0 - base.a) * edge);
  reflected *= shown;
  float alpha = mix(cover, 1.0, Saturate(reflected.g));
  return vec4(Expose((body * cover + reflected) / max(alpha, 1e-4)), 1.0) * alpha;
}
)glsl";

}  // namespace kk::render
