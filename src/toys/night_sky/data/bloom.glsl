// A soft glow around what is bright. Pass 0 keeps what is brighter than the threshold, taking a quarter of
// the picture; passes 1 and 2 blur it while halving and doubling it; pass 3 lays the glow over the picture.
uniform float _Spread;
uniform vec4 _ThresholdParams;
uniform float _BloomIntensity;
uniform sampler2D _BloomTex;
// The size of one pixel of the picture read, in texture coordinates.
uniform vec4 _TexelSize;

vec4 Box(vec2 uv, vec2 step) {
  return 0.25 * (texture(_MainTex, uv + vec2(-step.x, -step.y)) + texture(_MainTex, uv + vec2(step.x, -step.y)) +
                 texture(_MainTex, uv + vec2(-step.x, step.y)) + texture(_MainTex, uv + vec2(step.x, step.y)));
}

vec4 Shade() {
  vec2 step = _TexelSize.xy * _Spread;
#if PASS == 0
  vec4 picture = Box(vUv, step);
  return vec4(max(picture.rgb * _ThresholdParams.x + _ThresholdParams.y, 0.0), 1.0);
#elif PASS == 1
  return vec4(Box(vUv, step).rgb, 1.0);
#elif PASS == 2
  vec4 near = Box(vUv, step * 0.5);
  vec4 far = Box(vUv, step * 1.5);
  return vec4(mix(near, far, 0.4).rgb, 1.0);
#else
  vec4 picture = texture(_MainTex, vUv);
  vec3 glow = texture(_BloomTex, vUv).rgb * _BloomIntensity;
  return vec4(picture.rgb + glow, picture.a);
#endif
}
