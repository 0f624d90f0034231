#include "engine/render/lit/lit_material.h"

#include <array>

#include "engine/render/lit/detail/lighting.h"
#include "engine/render/lit/detail/shaders.h"

namespace kk {
namespace {

/// A clear surface shows what lies behind it and its reflections. The shadows that the key light would
/// cast on it hardly show, while looking them up is much of its cost, over a surface that often covers
/// much of the screen twice, back and front: it goes without them. A surface without a picture or
/// without metal goes without the work for them too: every pixel would pay for it.
const Shader& LitShader(const Finish& finish) {
  constexpr size_t kPatterns = 4;
  static const std::array<Shader, kPatterns* 8> variants = [] {
    std::array<Shader, kPatterns * 8> all;
    for (size_t i = 0; i < all.size(); ++i) {
      constexpr std::array kDefines = {"PLAIN", "GRAIN", "WOOD", "BANDS"};
      all[i] = Shader::FromSource(
          "lit", fmt::format("#define {}\n{}{}{}{}", kDefines[i % kPatterns],
                             (i / kPatterns) & 1 ? "#define UNSHADOWED\n" : "",
                             (i / kPatterns) & 2 ? "#define PICTURED\n" : "",
                             (i / kPatterns) & 4 ? "#define METAL\n" : "", render::kLitShader));
    }
    return all;
  }();
  const size_t flags =
      (finish.color.a < 1 ? 1 : 0) | (finish.texture ? 2 : 0) | (finish.metallic != 0 ? 4 : 0);
  return variants[static_cast<size_t>(finish.pattern) + kPatterns * flags];
}

}  // namespace

Material LitMaterial(const Finish& finish) {
  Use<render::Lighting>();
  Material material = Material::Solid(LitShader(finish));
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
