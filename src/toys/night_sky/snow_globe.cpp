/*
 * Draws a glow over the camera's picture and switches on the lit state of the snow globe.
 * CameraBloom keeps the bright parts on a small picture, blurs them through Resample and lays the
 * result over the source. SnowBallManager::TurnOn enables that effect, which the scene leaves
 * disabled until then.
 */
#include "toys/night_sky/snow_globe.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/render/render.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/preset.h"

namespace kk::night_sky {
namespace {

// These are pass numbers handed to Blit, so they must keep the order of the passes in the shader
// of bloomMaterial.
enum Pass { kBright = 0, kBlurDown = 1, kBlurUp = 2, kCombine = 3 };

constexpr char kCameraName[] = "Main Camera";
constexpr char kHintName[] = "Touch Hint";

}  // namespace

// The texel size comes from the picture being read, not the one being drawn. Sides are held to at
// least 1, since halving a side of 1 gives 0.
Texture CameraBloom::Resample(Texture from, int width, int height, int pass) {
  Texture to = Texture::Target(std::max(width, 1), std::max(height, 1));
  bloomMaterial.SetFloat("_Spread", blurSize);
  bloomMaterial.SetVector("_TexelSize", Vec4(1.f / float(from.width()), 1.f / float(from.height()), 0, 0));
  render::Blit(from, to, bloomMaterial, pass);
  return to;
}

void CameraBloom::OnRenderImage(const Texture& source, const Texture& destination) {
  const int width = source.width() / 4;
  const int height = source.height() / 4;
  bloomMaterial.SetFloat("_Spread", blurSize);
  bloomMaterial.SetVector("_ThresholdParams", Vec4(1, -threshold, 0, 0));
  bloomMaterial.SetVector("_TexelSize",
                          Vec4(1.f / float(source.width()), 1.f / float(source.height()), 0, 0));
  Texture glow = Texture::Target(std::max(width, 1), std::max(height, 1));
  render::Blit(source, glow, bloomMaterial, kBright);

  // Both loops start at 1, so the default blurIterations of 2 gives one pass of each blur, and 1
  // or less goes straight to the combining pass.
  for (int i = 1; i < blurIterations; ++i) {
    glow = Resample(std::move(glow), glow.width() / 2, glow.height() / 2, kBlurDown);
  }
  for (int i = 1; i < blurIterations; ++i) {
    glow = Resample(std::move(glow), glow.width() * 2, glow.height() * 2, kBlurUp);
  }

  bloomMaterial.SetFloat("_BloomIntensity", intensity);
  bloomMaterial.SetTexture("_BloomTex", glow);
  render::Blit(source, destination, bloomMaterial, kCombine);
  // The pooled pictures go back at once: the material must not keep the last one alive.
  bloomMaterial.SetTexture("_BloomTex", {});
}

// Parts are found by node name, so renaming one in the scene builder silently drops its effect.
// Each step stands alone: a missing node or component skips that step and the others still run.
void SnowBallManager::TurnOn() {
  Scene& scene = scenes::Active();
  if (const Ref<Node> camera = scene.Find(kCameraName)) {
    if (const auto bloom = camera->Get<CameraBloom>()) bloom->SetEnabled(true);
  }
  if (const Ref<Node> toy = scene.Find("toy")) TweenPreset::Play(*toy);
  if (const Ref<Node> tune = scene.Find("joytothe")) {
    if (const auto source = tune->Get<AudioSource>()) source->Play();
  }
  if (const Ref<Node> table = scene.Find("bg-table")) {
    if (const auto picture = table->Get<SpriteRenderer>()) picture->SetSprite(blackBG);
  }
  if (const Ref<Node> hint = scene.Find(kHintName)) hint->Destroy();
}

}  // namespace kk::night_sky
