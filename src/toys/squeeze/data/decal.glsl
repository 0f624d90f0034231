// The press of a finger: the skin darkens and flushes around the point, with a soft rim.
uniform vec4 _MousePosition;
uniform float _DecalPower;
uniform float _DecalSize;
uniform mat4 _NormalMatrix;

#ifdef VERTEX
void main() { Emit(aPosition + aNormal * 0.004, aNormal); }
#else
vec4 Shade() {
  vec3 offset = (_NormalMatrix * vec4(vLocal - _MousePosition.xyz, 0.0)).xyz;
  vec2 across = offset.xy / max(_DecalSize * 1.6, 1e-4);
  // Only the side facing the press.
  float facing = step(-0.6, offset.z);
  vec4 picture = texture(_MainTex, across * 0.5 + 0.5);
  float inside = step(abs(across.x), 1.0) * step(abs(across.y), 1.0);
  return picture * (clamp(_DecalPower, 0.0, 1.0) * inside * facing);
}
#endif
