#include <set>

#include "engine/core/scene.h"
#include "engine/mesh/mesh_renderer.h"
#include "support/play_test.h"
#include "toys/presses/texture_picker.h"

namespace kk::presses {
namespace {

using TexturePickerTest = PlayTest;

/// Degrees about the world's up from the block's start.
float Yaw(Node& node) {
  const Vec3 forward = node.rotation() * Vec3(0, 0, 1);
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// The block starts in one of the surfaces, and each press of the button dresses it in the one drawn, with a
// swish; in a dozen presses more than one surface shows.
TEST_F(TexturePickerTest, TheButtonGivesTheBlockAnotherSurface) {
  Open("Texture Picker");
  auto& picker = *Find("TexturesSelection").Get<TexturesSelection>();
  const Material& shown = Find("Block").Get<MeshRenderer>()->material();
  ASSERT_EQ(picker.texture.size(), 6u);
  EXPECT_EQ(shown.mainTexture(), picker.texture.at(picker.X));
  std::set<int> drawn;
  for (int press = 0; press < 12; ++press) {
    Tap("New Surface");
    EXPECT_EQ(shown.mainTexture(), picker.texture.at(picker.X));
    drawn.insert(picker.X);
  }
  EXPECT_GT(drawn.size(), 1u);
  EXPECT_EQ(Count("sound", "presses/swap"), 12);
}

// A swipe of the first finger turns the block about the upright, a tenth of a degree for each pixel and the
// other way round, with the turntable's rumble; a second finger moving alone turns nothing.
TEST_F(TexturePickerTest, ASwipeTurnsTheBlockAndASecondFingerDoesNot) {
  Open("Texture Picker");
  Node& block = Find("Block");
  const float start = Yaw(block);
  Drag(Vec2(340, 900), Vec2(740, 900), 0.5s);
  EXPECT_NEAR(Yaw(block) - start, -40, 0.5f);
  EXPECT_GE(Count("sound", "presses/turn"), 1);

  const float before = Yaw(block);
  Down(0, Vec2(300, 600));
  Down(1, Vec2(500, 900));
  for (int step = 1; step <= 10; ++step) Move(1, Vec2(500 + 30 * step, 900));
  Up(1);
  Up(0);
  EXPECT_NEAR(Yaw(block), before, 0.01f);
}

}  // namespace
}  // namespace kk::presses
