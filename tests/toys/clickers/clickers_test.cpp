#include "toys/clickers/clickers.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/scroll_view.h"
#include "kit/materials.h"
#include "support/play_test.h"
#include "toys/clickers/knobs.h"

namespace kk::clickers {
namespace {

using ClickersTest = PlayTest;

template <class T>
T& The(std::string_view node) {
  return *Find(node).Get<T>();
}

/// How far, in degrees, a node has turned from no turn at all about `axis`, in the world's frame.
float TurnAbout(const Node& node, Vec3 axis) {
  const Quat turn = node.rotation();
  const float angle = glm::degrees(glm::angle(turn));
  const Vec3 about = glm::axis(turn);
  return glm::dot(about, axis) * (angle > 180 ? angle - 360 : angle);
}

/// A knob of each kind with its parts, on a scene of their own, and a camera looking at them.
void Knobs(Scene& scene) {
  scene.Add("Main Camera").At(0, 0, -10).With<Camera>();
  Node& knob = scene.Add("Knob").At(-2, 0, 0);
  knob.With<BoxCollider3D>(Vec3(1.5f));
  knob.With<AudioSource>("kit/click").loop = true;
  auto& three = knob.With<rotate_object2>();
  three.Second = scene.Add("Second").At(0, 2, 0);
  three.Third = scene.Add("Third").At(0, -2, 0);
  Node& wheel = scene.Add("Wheel").At(2, 0, 0);
  wheel.With<BoxCollider3D>(Vec3(1.5f));
  wheel.With<rotate_object5>();
}

TEST_F(ClickersTest, AKeyGoesDownAndUpAndClicksAsItReturns) {
  Open("30 box");
  const Ref<Node> key = Find("Key 3");
  const float rest = key->position().y;
  Down(0, key);
  Up(0);
  Wait(0.09s);
  EXPECT_FLOAT_EQ(key->localPosition().x, -5.5f);
  EXPECT_LT(key->position().y, rest - 0.1f);
  EXPECT_EQ(Count("sound", "clickers/key_soft"), 0);
  // The way back starts 0.15 s after the press, not after the way down, and clicks as it starts.
  Wait(0.05s);
  EXPECT_EQ(Count("sound", "clickers/key_soft"), 1);
  EXPECT_LT(key->localPosition().x, -5.5f);
  Wait(0.2s);
  EXPECT_FLOAT_EQ(key->localPosition().x, -6);
  EXPECT_EQ(Logged("haptic").size(), 1u);
}

TEST_F(ClickersTest, TwoQuickPressesOfAKeyRunTwiceAndItEndsAtRest) {
  Open("Main Box 2");
  const Ref<Node> key = Find("Key 2");
  const float rest = key->localPosition().y;
  Tap(key);
  Wait(0.05s);
  Tap(key);
  Wait(0.6s);
  EXPECT_EQ(Count("sound", "clickers/key_crisp"), 2);
  EXPECT_EQ(Logged("haptic").size(), 2u);
  EXPECT_FLOAT_EQ(key->localPosition().y, rest);
}

// A box knows eight keys; a control that names a ninth only pulses.
TEST_F(ClickersTest, AKeyOfAnUnknownNameOnlyPulses) {
  Open("Odd Key", [](Scene& scene) {
    scene.Add("Main Camera").At(0, 0, -10).With<Camera>();
    auto& box = scene.Add("Box").With<BoxActivity1>();
    box.btsound = box.node().Add("Click");
    box.btsound->With<AudioSource>("clickers/key_crisp");
    Node& key = box.node().Add("Odd Key");
    key.With<BoxCollider3D>(Vec3(2));
    auto& control = key.With<KeyControl>();
    control.clicker = box;
    control.key = "button9";
    box.keys.assign(9, Ref<Node>(key));  // A ninth key exists, but is not one the box knows.
  });
  Tap("Odd Key");
  Wait(0.5s);
  EXPECT_EQ(Logged("haptic").size(), 1u);
  EXPECT_EQ(Count("sound", "clickers/key_crisp"), 0);
  EXPECT_EQ(Find("Odd Key").localPosition(), Vec3(0));
}

// The six press operations of the four twins: the names each knows, the axis and ends of the travel, and
// whether it pulses. No scene binds the pens' second press to their plungers, so a small scene holds them
// all.
TEST_F(ClickersTest, EachTwinPressesItsKeysAlongItsOwnAxisToItsOwnValues) {
  Open("Twins", [](Scene& scene) {
    scene.Add("Main Camera").At(0, 0, -10).With<Camera>();
    const auto furnish = [](Clicker& clicker) {
      clicker.btsound = clicker.node().Add("Click");
      clicker.btsound->With<AudioSource>("clickers/key_soft");
      clicker.buttondownval = -0.3f;
      clicker.buttonupval = 0.2f;
      for (int i = 1; i <= 8; ++i) clicker.keys.emplace_back(clicker.node().Add("Key " + std::to_string(i)));
    };
    furnish(scene.Add("Box").With<BoxActivity>());
    furnish(scene.Add("Box 1").With<BoxActivity1>());
    furnish(scene.Add("Pen").With<PenActicity>());
    furnish(scene.Add("Pen 1").With<PenActicity1>());
    // Colours to draw from, none: the materials stay as they are.
    auto& plain = scene.Add("Plain").With<BoxActivity1>();
    plain.Buttons = kit::Plastic(kWhite).Clone();
    plain.Back = kit::Plastic(kBlack).Clone();
  });
  EXPECT_EQ(The<BoxActivity1>("Plain").Buttons.color(), kWhite);
  EXPECT_EQ(The<BoxActivity1>("Plain").Back.color(), kBlack);

  constexpr int kX = 0, kY = 1, kZ = 2;
  const auto first = [](const std::string& name) { return [name](Clicker& c) { c.ButtonPress(name); }; };
  const auto second = [](const std::string& name) {
    return [name](Clicker& c) { static_cast<PenClicker&>(c).ButtonPress1(name); };
  };
  struct Case {
    const char* clicker;
    std::function<void(Clicker&)> press;
    int key;  ///< 0: none moves.
    int axis;
    float down, up;
    bool pulse;
  };
  const std::vector<Case> cases = {
      {"Box", first("button3"), 3, kX, -5.5f, -6, true},
      {"Box", first("button6"), 0, 0, 0, 0, true},
      {"Box 1", first("button8"), 8, kY, -0.3f, 0.2f, true},
      {"Box 1", first("button9"), 0, 0, 0, 0, true},
      {"Pen", first("button4"), 4, kZ, -0.3f, 0.2f, false},
      {"Pen", first("button5"), 5, kY, -0.3f, 0.2f, false},
      {"Pen", first("button0"), 0, 0, 0, 0, false},
      {"Pen", second("button2"), 2, kZ, -0.3f, 0.2f, false},
      {"Pen", second("button5"), 5, kY, -1.84f, 0.2f, false},
      {"Pen", second("button7"), 7, kY, -0.3f, 0.2f, false},
      {"Pen 1", first("button6"), 6, kZ, -0.3f, 0.2f, false},
      {"Pen 1", first("button7"), 7, kY, -0.3f, 0.2f, false},
      {"Pen 1", second("button6"), 6, kY, -1.84f, 0.2f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clicker << " key " << c.key);
    Clicker& clicker = The<Clicker>(c.clicker);
    ClearLog();
    c.press(clicker);
    Wait(0.12s);
    if (c.key > 0) {
      const Vec3 down = clicker.keys[c.key - 1]->localPosition();
      EXPECT_FLOAT_EQ(down[c.axis], c.down);
      EXPECT_FLOAT_EQ(down[(c.axis + 1) % 3], 0);
      EXPECT_FLOAT_EQ(down[(c.axis + 2) % 3], 0);
    }
    EXPECT_EQ(Count("sound", "clickers/key_soft"), 0);
    Wait(0.4s);
    EXPECT_EQ(Count("sound", "clickers/key_soft"), c.key > 0 ? 1 : 0);
    EXPECT_EQ(Logged("haptic").size(), c.pulse ? 1u : 0u);
    for (int i = 0; i < 8; ++i) {
      const Vec3 at = clicker.keys[i]->localPosition();
      Vec3 rest(0);
      if (i + 1 == c.key) rest[c.axis] = c.up;
      EXPECT_EQ(at, rest) << "key " << i + 1;
      clicker.keys[i]->SetLocalPosition(Vec3(0));
    }
  }
}

TEST_F(ClickersTest, RockersTiltEachWayInTurn) {
  for (const auto& [scene, axis, tilt] : {std::tuple{"30 box", 2, 10.f}, {"Main Box 10", 0, 15.f}}) {
    Open(scene);
    ClearLog();
    // The tilt replaces the whole rotation, so the rocker must rest unturned or it would jump round.
    EXPECT_EQ(Find("Rocker").localEulerAngles(), Vec3(0)) << scene;
    for (const float expected : {-tilt, tilt, -tilt}) {
      Tap("Rocker");
      const Vec3 angles = Find("Rocker").localEulerAngles();
      EXPECT_NEAR(std::fmod(angles[axis] + 360, 360), std::fmod(expected + 360, 360), 1e-3) << scene;
    }
    EXPECT_EQ(Count("sound", "clickers/rocker"), 3);
    EXPECT_EQ(Logged("haptic").size(), std::string_view(scene) == "30 box" ? 3u : 0u) << scene;
  }
}

TEST_F(ClickersTest, PlungersClickDownThenBackToTheirOwnHeights) {
  Open("Main Box 10");
  for (const auto& [plunger, up] : {std::pair{"Key 5", -1.65f}, {"Key 6", -1.67f}}) {
    Tap(plunger);
    Wait(0.6s);
    EXPECT_FLOAT_EQ(Find(plunger).localPosition().y, -1.84f);
    Tap(plunger);
    Wait(0.6s);
    EXPECT_FLOAT_EQ(Find(plunger).localPosition().y, up);
  }
  EXPECT_EQ(Count("sound", "clickers/pen_click"), 4);
  EXPECT_TRUE(Logged("haptic").empty());
}

TEST_F(ClickersTest, TheBoxIsPaintedAtRandomAndThePaletteRepaintsIt) {
  Open("Main Box 2");
  BoxActivity1& box = The<BoxActivity1>("Fidget Box");
  EXPECT_NE(std::ranges::find(box.BackColos, box.Back.color()), box.BackColos.end());
  EXPECT_NE(std::ranges::find(box.ButtonsMaterialColos, box.Buttons.color()), box.ButtonsMaterialColos.end());

  const auto& palette = The<ui::ScrollView>("Palette");
  EXPECT_FLOAT_EQ(palette.normalizedPosition().x, 1);
  Wait(0.45s);
  EXPECT_FLOAT_EQ(palette.normalizedPosition().x, 1);
  Wait(2.1s);
  EXPECT_FLOAT_EQ(palette.normalizedPosition().x, 0);
  Tap("Swatch 3");
  EXPECT_EQ(box.Back.color(), Color::Hex(0xb8ecb4));

  // A second finger on the box while the first lifts from a swatch: the swatch's colour still.
  const Color before = box.Back.color();
  Down(0, "Swatch 2");
  Down(1, "Fidget Box");
  Up(0);
  Up(1);
  EXPECT_NE(box.Back.color(), before);
}

// The palette scrolls in by itself as the scene opens, but not against a finger that has it.
TEST_F(ClickersTest, AFingerOnThePaletteStopsItsScrollIn) {
  Open("Main Box 2");
  Wait(0.8s);
  const auto& palette = The<ui::ScrollView>("Palette");
  const float before = palette.normalizedPosition().x;
  Drag(Vec2(900, 125), Vec2(200, 125), 0.5s);
  Wait(2s);
  EXPECT_GT(palette.normalizedPosition().x, before);
}

// Its axis lies across the screen, so it rolls under a finger drawn up or down it.
TEST_F(ClickersTest, ARollerTurnsAndRatchetsOnlyWhileHeld) {
  Open("30 box");
  const Ref<Node> roller = Find("Roller");
  const Vec3 before = roller->eulerAngles();
  const Vec2 at = ScreenPointOf(roller->position());
  Down(0, at);
  for (int step = 1; step <= 6; ++step) Move(0, at + Vec2(0, 12.f * step));
  EXPECT_TRUE(roller->Get<AudioSource>()->playing());
  EXPECT_GT(glm::length(roller->eulerAngles() - before), 1);
  Up(0);
  Step(1);
  EXPECT_FALSE(roller->Get<AudioSource>()->playing());
}

// Half a unit of "Mouse X" in a frame, at the default 30 degrees a unit: 15 degrees, each part its own way.
TEST_F(ClickersTest, AKnobTurnsItsPartsByItsDragAndSoundsWhileHeld) {
  Open("Knobs", Knobs);
  const Vec2 at = ScreenPointOf(Find("Knob").position());
  Down(0, at);
  Move(0, at + Vec2(0.5f / input::kAxisPerPixel, 0));
  EXPECT_NEAR(TurnAbout(Find("Knob"), kRight), -15, 0.01f);
  EXPECT_NEAR(TurnAbout(Find("Second"), kForward), -15, 0.01f);
  EXPECT_NEAR(TurnAbout(Find("Third"), kRight), 15, 0.01f);
  // Held still, it keeps sounding; lifted, it stops.
  Step(20);
  EXPECT_TRUE(Find("Knob").Get<AudioSource>()->playing());
  EXPECT_NEAR(TurnAbout(Find("Knob"), kRight), -15, 0.01f);
  Up(0);
  Step();
  EXPECT_FALSE(Find("Knob").Get<AudioSource>()->playing());

  // The wheel turns the other way about its own x, with a pulse at each frame of the drag, and silently.
  ClearLog();
  const Vec2 wheel = ScreenPointOf(Find("Wheel").position());
  Down(0, wheel);
  Move(0, wheel + Vec2(0.5f / input::kAxisPerPixel, 0));
  Up(0);
  EXPECT_NEAR(TurnAbout(Find("Wheel"), kRight), -15, 0.01f);
  EXPECT_EQ(Logged("haptic").size(), 2u);
}

// Each draws one colour of its list as the scene starts; an empty list leaves the colour alone.
TEST_F(ClickersTest, ColourChangersPaintWithAColourOfTheirList) {
  const Color red = Color::Hex(0xe04040), blue = Color::Hex(0x4060e0), grey = Color::Hex(0x808080);
  Material first = kit::Plastic(grey), second = kit::Plastic(grey), third = kit::Plastic(grey),
           untouched = kit::Plastic(grey);
  first.SetColor("_Color", grey);
  Open("Colours", [&](Scene& scene) {
    scene.Add("Main Camera").At(0, 0, -10).With<Camera>();
    auto& sprites = scene.Add("Sprites").With<ColorChangePello>();
    for (const char* name : {"A", "B"})
      sprites.Objects.push_back(scene.Add(name).With<SpriteRenderer>("kit/rounded"));
    sprites.Colrs = {red};
    auto& named = scene.Add("Named").With<ColorChangePelloMat>();
    named.Objects = first;
    named.Colrs = {blue};
    auto& main = scene.Add("Main").With<MaterialChanges>();
    main.Mat = second;
    main.TextureNumber = {grey, red};
    auto& main1 = scene.Add("Main 1").With<MaterialChanges1>();
    main1.Mat = third;
    main1.TextureNumber = {blue, red, grey};
    scene.Add("Empty").With<MaterialChanges>().Mat = untouched;
  });
  EXPECT_EQ(Find("A").Get<SpriteRenderer>()->color(), red);
  EXPECT_EQ(Find("B").Get<SpriteRenderer>()->color(), red);
  EXPECT_EQ(first.GetColor("_Color"), blue);
  const auto& main = The<MaterialChanges>("Main");
  EXPECT_EQ(second.color(), main.TextureNumber[main.X]);
  const auto& main1 = The<MaterialChanges1>("Main 1");
  EXPECT_EQ(third.GetColor("_Color"), main1.TextureNumber[main1.X]);
  EXPECT_EQ(untouched.color(), grey);
}

TEST_F(ClickersTest, RotatorsTurnAtTheirOwnRates) {
  Open("Spinners", [](Scene& scene) {
    scene.Add("Main Camera").At(0, 0, -10).With<Camera>();
    scene.Add("Spin").With<Spin>().speed = 90;
    scene.Add("Camera Turn").With<rotatecamera>();
    scene.Add("Rotator").With<Rotator>().rotationSpeed = {0, 0, 45};
    scene.Add("Swipe").With<RotateAroundAxis>();
  });
  Wait(1s);
  EXPECT_NEAR(Find("Spin").localEulerAngles().y, 90, 2);
  EXPECT_NEAR(Find("Camera Turn").localEulerAngles().y, 20, 1);
  EXPECT_NEAR(Find("Rotator").localEulerAngles().z, 45, 1);
  Down(0, Vec2(300, 900));
  Move(0, Vec2(350, 900));
  Up(0);
  EXPECT_NEAR(Find("Swipe").eulerAngles().y, 355, 0.5f);  // 50 pixels right turns it 5 degrees the other way.

  // A second finger alone, the first held still, turns nothing.
  Down(0, Vec2(300, 900));
  Down(1, Vec2(600, 900));
  Move(1, Vec2(700, 900));
  Up(1);
  Up(0);
  EXPECT_NEAR(Find("Swipe").eulerAngles().y, 355, 0.5f);
}

}  // namespace
}  // namespace kk::clickers
