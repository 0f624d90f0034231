#include "engine/render/lit/lit_material.h"

#include <array>

#include "engine/render/lit/detail/lighting.h"
#include "engine/render/lit/detail/shaders.h"

namespace kk {
namespace {

const Shader& LitShader(Pattern pattern) {
  const auto variant = [](const char* define) {
    return Shader::FromSource("lit", fmt::format("#define {}\n{}", define, render::kLitShader));
  };
  static const std::array shaders = {variant("PLAIN"), variant("GRAIN"), variant("WOOD"), variant("BANDS")};
  return shaders[static_cast<size_t>(pattern)];
}

}  // namespace

Material LitMaterial(const Finish& finish) {
  Use<render::Lighting>();
  Material material = Material::Solid(LitShader(finish.pattern));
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
