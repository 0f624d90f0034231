#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/preset.h"
#include "engine/ui/scroll_view.h"
#include "shell/gates.h"
#include "support/ads.h"
#include "support/play_test.h"
#include "toys/clickers/knobs.h"
#include "toys/clickers/push_buttons.h"

namespace kk::clickers {
namespace {

using BoardTest = PlayTest;

Color ColourOf(std::string_view node) { return Find(node).Get<MeshRenderer>()->material().color(); }

TEST_F(BoardTest, RockersTipEachWayInTurnWithTheirOwnClick) {
  Open("Main Box 12");
  for (const char* rocker : {"Rocker", "Rocker 1"}) {
    ClearLog();
    EXPECT_EQ(Find(rocker).localEulerAngles(), Vec3(0)) << rocker;
    // Lying flat, neither of its lamps glows; tipped, the one over its lowered end does.
    const std::string lamps = std::string(rocker) + " Lamps/";
    EXPECT_FALSE(IsShowing(lamps + "Low Lamp") || IsShowing(lamps + "High Lamp")) << rocker;
    for (const float expected : {-20.f, 20.f, -20.f}) {
      Tap(rocker);
      EXPECT_NEAR(std::fmod(Find(rocker).localEulerAngles().z + 360, 360), std::fmod(expected + 360, 360),
                  1e-3);
      Step(1);
      EXPECT_EQ(IsShowing(lamps + "High Lamp"), expected < 0) << rocker;
      EXPECT_EQ(IsShowing(lamps + "Low Lamp"), expected > 0) << rocker;
    }
    EXPECT_EQ(Count("sound", "clickers/board_rocker"), 3) << rocker;
    EXPECT_TRUE(Logged("haptic").empty()) << rocker;
  }
}

// Each spring key goes down in 0.1 s, stays until 0.15 s after the press and is back 0.1 s later, with the
// click of its sounder; only the soft one pulses.
TEST_F(BoardTest, SpringKeysGoDownAndBackWithTheirSoundersClick) {
  Open("Main Box 12");
  for (const auto& [key, clip, pulses] :
       {std::tuple{"Spring Key", "clickers/spring_soft", 1u}, {"Steel Key", "clickers/spring_steel", 0u}}) {
    ClearLog();
    Down(0, key);
    Up(0);
    EXPECT_EQ(Count("sound", clip), 1) << key;
    Wait(0.09s);
    EXPECT_NEAR(Find(key).localPosition().y, 0.62f, 1e-4) << key;
    Wait(0.06s);
    EXPECT_GT(Find(key).localPosition().y, 0.62f) << key;
    Wait(0.2s);
    EXPECT_NEAR(Find(key).localPosition().y, 0.9f, 1e-4) << key;
    EXPECT_EQ(Logged("haptic").size(), pulses) << key;
  }
}

TEST_F(BoardTest, TheArcadeButtonSquashesAndTheWheelSpinsAtEachPress) {
  Open("Main Box 12");
  Down(0, "Arcade Button");
  Up(0);
  Wait(0.05s);
  EXPECT_LT(Find("Arcade Button").localScale().y, 0.8f);
  Wait(0.2s);
  EXPECT_FLOAT_EQ(Find("Arcade Button").localScale().y, 1);
  EXPECT_EQ(Count("sound", "clickers/arcade"), 1);

  const Quat rest = Find("Prize Wheel").localRotation();
  Tap("Prize Wheel");
  Wait(0.4s);
  EXPECT_LT(std::abs(glm::dot(Find("Prize Wheel").localRotation(), rest)), 0.999f);
  // A press mid-spin starts the spin again from where the wheel rested, two whole turns.
  Tap("Prize Wheel");
  Wait(1.8s);
  EXPECT_NEAR(std::abs(glm::dot(Find("Prize Wheel").localRotation(), rest)), 1, 1e-4);
  EXPECT_EQ(Count("sound", "clickers/wheel_spin"), 2);
}

// The roller turns the gear and the back roller with it, the dial turns about its own axis with a pulse at
// each frame, and each sounds only while the finger is on it.
TEST_F(BoardTest, TheRollerAndTheDialTurnAndSoundWhileDragged) {
  Open("Main Box 12");
  for (const char* knob : {"Roller", "Dial"}) {
    ClearLog();
    const Quat before = Find(knob).rotation();
    const Quat gear = Find("Gear").rotation();
    const Vec2 at = ScreenPointOf(Find(knob).position());
    Down(0, at);
    for (int step = 1; step <= 5; ++step) Move(0, at + Vec2(10.f * step, 0));
    EXPECT_TRUE(Find(knob).Get<AudioSource>()->playing()) << knob;
    EXPECT_LT(std::abs(glm::dot(Find(knob).rotation(), before)), 0.9999f) << knob;
    Up(0);
    Step();
    EXPECT_FALSE(Find(knob).Get<AudioSource>()->playing()) << knob;
    const bool roller = std::string_view(knob) == "Roller";
    EXPECT_EQ(std::abs(glm::dot(Find("Gear").rotation(), gear)) < 0.9999f, roller) << knob;
    EXPECT_EQ(Logged("haptic").size() >= 5, !roller) << knob;
  }
}

// The caps' random colour is the one the board shows, and the palette repaints the board.
TEST_F(BoardTest, CapsWearTheirDrawnColourAndThePalettePaintsTheBoard) {
  Open("Main Box 12");
  const auto& paint = *Find("Fidget Board").Get<MaterialChanges1>();
  EXPECT_EQ(ColourOf("Rocker"), paint.TextureNumber.at(paint.X));
  EXPECT_EQ(ColourOf("Spring Key"), paint.TextureNumber.at(paint.X));

  const auto& palette = *Find("Palette").Get<ui::ScrollView>();
  Wait(0.4s);
  EXPECT_FLOAT_EQ(palette.normalizedPosition().x, 1);
  Wait(2.2s);
  EXPECT_FLOAT_EQ(palette.normalizedPosition().x, 0);
  Tap("Swatch 2");
  EXPECT_EQ(ColourOf("Body"), Color::Hex(0xffd3e2));
  Tap("Swatch 4");
  EXPECT_EQ(ColourOf("Body"), Color::Hex(0xfff0a8));
}

// Without its sounder, or without a sound or a preset of its own, a button still does the rest.
TEST_F(BoardTest, AButtonWithoutItsSoundOrPresetStillMoves) {
  Open("Bare", [](Scene& scene) {
    scene.Add("Main Camera").At(0, 0, -10).With<Camera>();
    Node& key = scene.Add("Key").At(-2, 0, 0);
    key.With<BoxCollider3D>(Vec3(1.5f));
    key.With<ButtonPressOne2>().buttondownval = -0.5f;
    Node& button = scene.Add("Button").At(2, 0, 0);
    button.With<BoxCollider3D>(Vec3(1.5f));
    button.With<BUttonPress>();
  });
  Tap("Button");
  Down(0, "Key");
  Up(0);
  Wait(0.09s);
  EXPECT_FLOAT_EQ(Find("Key").localPosition().y, -0.5f);
  EXPECT_TRUE(Find("Key").Get<ButtonPressOne2>()->onoffcheck);
  Wait(0.3s);
  EXPECT_FLOAT_EQ(Find("Key").localPosition().y, 0);
  EXPECT_THAT(SoundsBesideMusic(), testing::IsEmpty());
}

// Home or the back key with a finger turning the dial or on a switch: nothing goes on sounding in the menu,
// and the app-wide settings are as they were.
TEST_F(BoardTest, LeavingInMidDragLeavesNothingBehind) {
  SetAdsAvailable(false);
  for (const auto& [scene, control] :
       {std::pair{"Main Box 12", "Dial"}, {"Main Box 12", "Roller"}, {"54 Buttons", "White Button"}}) {
    for (const bool home : {true, false}) {
      Open(scene);
      const Vec2 at = ScreenPointOf(Find(control).position());
      Down(0, at);
      Move(0, at + Vec2(40, 0));
      LeaveHolding(home);
      Wait(1s);
      EXPECT_TRUE(shell::GatesOpen()) << scene;
      EXPECT_TRUE(input::MultiTouch()) << scene;
      EXPECT_EQ(physics3d::gravity(), Vec3(0, -9.81f, 0)) << scene;
      EXPECT_THAT(SoundsBesideMusic(), testing::IsEmpty()) << scene << " " << control;
    }
  }
}

using PlateTest = PlayTest;

Sprite Shown(std::string_view node) { return Find(node).Get<SpriteRenderer>()->sprite(); }

// The white and black buttons start off and go on at the first press on their own collider, then hand over
// to their other area and back, again and again: neither is lost at the first press.
TEST_F(PlateTest, WhiteAndBlackTogglesGoOnAndOffAtEachPress) {
  Open("54 Buttons");
  for (const auto& [button, colour, clip] : {std::tuple{"White Button", "white", "clickers/toggle_white"},
                                             {"Black Button", "black", "clickers/toggle_black"}}) {
    ClearLog();
    const std::string on = fmt::format("clickers/toggle_{}_on", colour);
    const std::string off = fmt::format("clickers/toggle_{}_off", colour);
    const Ref<Node> area = Find(button).Find(fmt::format("{} Area", button));
    EXPECT_EQ(Shown(button), Sprite(off));
    for (int round = 0; round < 2; ++round) {
      Tap(button);
      EXPECT_EQ(Shown(button), Sprite(on)) << button;
      EXPECT_FALSE(Find(button).Get<Collider>()->enabled()) << button;
      EXPECT_TRUE(area->active()) << button;
      Tap(button);
      EXPECT_EQ(Shown(button), Sprite(off)) << button;
      EXPECT_TRUE(Find(button).Get<Collider>()->enabled()) << button;
      EXPECT_FALSE(area->active()) << button;
      EXPECT_TRUE(IsShowing(button)) << button;
    }
    EXPECT_EQ(Count("sound", clip), 4) << button;
    EXPECT_EQ(Logged("haptic").size(), 4u) << button;
  }
}

TEST_F(PlateTest, TheLongBarStartsOnAndFlipsAtEachPress) {
  Open("54 Buttons");
  EXPECT_EQ(Shown("Long Button"), Sprite("clickers/long_toggle_on"));
  Tap("Long Button");
  EXPECT_EQ(Shown("Long Button"), Sprite("clickers/long_toggle_off"));
  Tap("Long Button");
  EXPECT_EQ(Shown("Long Button"), Sprite("clickers/long_toggle_on"));
  EXPECT_EQ(Count("sound", "clickers/toggle_long"), 2);
  EXPECT_EQ(Logged("haptic").size(), 2u);
  // A press on the plate between the switches flips nothing.
  Tap(ScreenPointOf(Find("Wall Plate").position() + Vec3(0, -0.4f, 0)));
  EXPECT_EQ(Count("sound", "clickers/toggle_long"), 2);

  const auto& paper = *Find("Wall Colour").Get<ColorChangePello>();
  EXPECT_NE(std::ranges::find(paper.Colrs, Find("Wallpaper").Get<SpriteRenderer>()->color()),
            paper.Colrs.end());
}

}  // namespace
}  // namespace kk::clickers
