#include "engine/render/lit/lit_material.h"

#include <array>

#include "engine/render/lit/detail/lighting.h"
#include "engine/render/lit/detail/shaders.h"

namespace kk {
namespace {

/// A clear surface shows what lies behind it and its reflections. The shadows that the key light would
/// cast on it hardly show, while looking them up is much of its cost, over a surface that often covers
/// much of the screen twice, back and front: it goes without them.
const Shader& LitShader(Pattern pattern, bool clear) {
  const auto variant = [](const char* define, bool clear) {
    return Shader::FromSource("lit", fmt::format("#define {}\n{}{}", define,
                                                 clear ? "#define UNSHADOWED\n" : "", render::kLitShader));
  };
  static const std::array solid = {variant("PLAIN", false), variant("GRAIN", false), variant("WOOD", false),
                                   variant("BANDS", false)};
  static const std::array seeThrough = {variant("PLAIN", true), variant("GRAIN", true), variant("WOOD", true),
                                        variant("BANDS", true)};
  return (clear ? seeThrough : solid)[static_cast<size_t>(pattern)];
}

}  // namespace

Material LitMaterial(const Finish& finish) {
  Use<render::Lighting>();
  Material material = Material::Solid(LitShader(finish.pattern, finish.color.a < 1));
  material.SetColor(finish.color)
      .SetMainTexture(finish.texture)
      .SetColor("_EmissionColor", finish.emission)
      .SetFloat("_Roughness", finish.roughness)
      .SetFloat("_Gloss", finish.gloss)
      .SetFloat("_Metallic", finish.metallic)
      .SetFloat("_Translucency", finish.translucency)
      .SetVector("_Pattern", {1 / finish.patternSize, finish.patternStrength, 0, 0})
      .SetColor("_PatternColor", finish.patternColor);
  if (finish.color.a < 1) material.SetBlend(Blend::Alpha).SetDepth(Depth::Test);
  if (finish.twoSided) material.SetCull(Cull::None);
  return material;
}

}  // namespace kk
