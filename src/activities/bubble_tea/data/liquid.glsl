// Turns the soft drops that the liquid camera saw into one body of tea over the picture.
uniform sampler2D _LiquidTex;
uniform vec4 _Tea;
uniform vec4 _Deep;

vec4 Shade() {
  vec4 picture = texture(_MainTex, vUv);
  float amount = texture(_LiquidTex, vUv).a;
  float body = smoothstep(0.42, 0.5, amount);
  // A bright line where the surface meets the air, and a darker, richer colour where it is deep.
  float rim = body * (1.0 - smoothstep(0.5, 0.7, amount));
  float depth = smoothstep(0.45, 1.0, amount);
  vec3 tea = mix(_Tea.rgb, _Deep.rgb, depth * 0.7) + rim * 0.28;
  float cover = body * 0.94;
  return vec4(mix(picture.rgb, tea * picture.a + tea * (1.0 - picture.a), cover), max(picture.a, cover));
}
