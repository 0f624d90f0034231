#include "toys/night_sky/snow_globe.h"
#include "engine/audio/audio_source.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "support/play_test.h"

namespace kk::night_sky {
namespace {

using SnowGlobeTest = PlayTest;

// The bulb lights the globe: the glow comes on, the music box plays, the room goes dark and the hint goes;
// then a tilt of the phone stirs the snow to the low side.
TEST_F(SnowGlobeTest, TheBulbLightsTheGlobeAndATiltStirsTheSnow) {
  Open("Snow Globe");
  Wait(1s);
  const Ref<CameraBloom> bloom = Find("Main Camera").Get<CameraBloom>();
  ASSERT_TRUE(bloom);
  EXPECT_FALSE(bloom->enabled());

  Tap("Light");
  Wait(0.5s);
  EXPECT_TRUE(bloom->enabled());
  EXPECT_EQ(Count("sound", "night_sky/joy"), 1);
  EXPECT_TRUE(Find("joytothe").Get<AudioSource>()->playing());
  EXPECT_EQ(Find("bg-table").Get<SpriteRenderer>()->sprite(), Sprite("night_sky/room_dark"));
  EXPECT_TRUE(FindAll("Touch Hint").empty());
  EXPECT_NE(Find("toy").localEulerAngles().z, 0) << "the toy sways";

  const float startX = MiddleOf("Flake").x;
  Tilt({1, -0.2f, 0});
  Wait(3s);
  EXPECT_EQ(physics2d::gravity(), Vec2(1, -0.2f) * 5.f);
  EXPECT_GT(MiddleOf("Flake").x - startX, 0.5f);
  Tilt({-1, -0.2f, 0});
  Wait(3s);
  EXPECT_LT(MiddleOf("Flake").x - startX, -0.5f);
}

/// A bright dot in the dark, seen through a camera with the glow.
void BuildDotInTheDark(Scene& scene) {
  auto& camera = scene.Add("Main Camera").At(0, 0, -10).With<Camera>();
  camera.backgroundColor = kBlack;
  auto& bloom = camera.node().With<CameraBloom>();
  bloom.bloomMaterial = Material(Shader("night_sky/bloom.glsl"));
  scene.Add("Dot").Scaled(1.2f).With<SpriteRenderer>("kit/particle_dot");
}

// The light just beside the dot, along the row through its middle.
int LightBeside(const Bitmap& picture) {
  int light = 0;
  const int y = picture.height() / 2;
  for (int x = picture.width() / 2 + 34; x < picture.width() / 2 + 60; ++x) light += picture.At(x, y).r;
  return light;
}

// The glow spreads light around what is bright, and spreads it wider with more passes; switched off, the
// dark around the dot stays dark.
TEST_F(SnowGlobeTest, TheGlowSpreadsLightAroundWhatIsBright) {
  Open("Dot In The Dark", BuildDotInTheDark);
  const Ref<CameraBloom> bloom = Find("Main Camera").Get<CameraBloom>();
  const int glowing = LightBeside(Picture());
  bloom->blurIterations = 1;
  const int quarterOnly = LightBeside(Picture());
  bloom->SetEnabled(false);
  const int plain = LightBeside(Picture());
  EXPECT_LT(plain, 30);
  EXPECT_GT(glowing, plain + 60);
  EXPECT_GT(glowing, quarterOnly);
}

}  // namespace
}  // namespace kk::night_sky
