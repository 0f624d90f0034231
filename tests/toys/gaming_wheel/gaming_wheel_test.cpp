#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/physics3d.h"
#include "shell/gates.h"
#include "shell/scene_names.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::gaming_wheel {
namespace {

constexpr char kHorn[] = "Horn";
constexpr char kWheelTile[] = "Main Panel/Content/Gaming Wheel";
constexpr char kHexTile[] = "Main Panel/Content/HexaPuzzle";
constexpr char kPackTile[] = "Main Panel/Content/Colour Connect";
constexpr char kPackHome[] = "Pack Bar/Safe Area/Top Bar/Home";

class GamingWheelTest : public PlayTest {
 protected:
  void SetUp() override {
    Open("Gaming Wheel");
    Wait(0.5s);
    ClearLog();
  }

  static float Squash() { return Find(kHorn).Get<MeshRenderer>()->blendShapeWeight(0); }
  static Vec3 Local(std::string_view part) { return Find(part).localPosition(); }
  static Vec3 Turn(std::string_view part) {
    Vec3 angles = Find(part).localEulerAngles();
    for (float& angle : {std::ref(angles.x), std::ref(angles.y), std::ref(angles.z)}) {
      if (angle > 180) angle -= 360;
    }
    return angles;
  }
  /// Degrees between a part's turn and a turn about one axis.
  static float TurnFrom(std::string_view part, Vec3 angles) {
    const Quat off = glm::inverse(Quat(glm::radians(angles))) * Find(part).localRotation();
    return glm::degrees(glm::angle(off));
  }
  static bool Sounding(std::string_view holder) { return Find(holder).Get<AudioSource>()->playing(); }
  static float WheelAngle() { return Turn("Steering Wheel").z; }

  /// A quick tap by a finger of its own, two frames long, so that times count from the press.
  void Poke(std::string_view part) {
    Down(5, std::string(part));
    Up(5);
  }

  /// A point on the rim, at `degrees` round from its right.
  static WorldPoint OnRim(float degrees) {
    const Vec3 centre = Find("Steering Wheel").position();
    const float angle = glm::radians(degrees);
    return WorldPoint(centre + 3.85f * Vec3(std::cos(angle), std::sin(angle), 0) - Vec3(0, 0, 0.5f));
  }
};

TEST_F(GamingWheelTest, AFingerRoundTheRimSteersWheelAndButtonsAndAnyLiftedFingerStraightensIt) {
  Down(0, OnRim(0));
  Step();
  for (int step = 1; step <= 12; ++step) {
    Move(0, OnRim(5.f * step));
    Step();
  }
  EXPECT_NEAR(WheelAngle(), 60, 3) << "it follows the finger round";
  EXPECT_NEAR(Turn("Wheel Face").z, WheelAngle(), 0.01f) << "the buttons turn with it";
  EXPECT_EQ(Logged("haptic").size(), 1u);

  // A second finger taps a button while the first steers on: lifting it straightens the wheel.
  Tap("Button A");
  EXPECT_NEAR(WheelAngle(), 0, 0.01f);
  Move(0, OnRim(80));
  Step(2);
  EXPECT_GT(WheelAngle(), 5) << "the steering finger turns it again";
  Up(0);
  Step();
  EXPECT_NEAR(WheelAngle(), 0, 0.01f);
  EXPECT_NEAR(Turn("Wheel Face").z, 0, 0.01f);

  // A finger that lands on a button and slides does not steer.
  Down(0, "Button Y");
  Slide(0, OnRim(120), 0.3s);
  EXPECT_NEAR(WheelAngle(), 0, 0.01f);
  Up(0);
}

TEST_F(GamingWheelTest, TheHornSquashesAndSoundsForHalfASecondAndAgainWhenPressedMidway) {
  Poke(kHorn);
  Wait(0.2s);
  EXPECT_NEAR(Squash(), 47, 5);
  EXPECT_TRUE(Sounding(kHorn));
  EXPECT_EQ(Count("sound", "gaming_wheel/horn"), 1);
  Wait(0.3s);
  EXPECT_FALSE(Sounding(kHorn)) << "it falls silent as the pad comes back";
  EXPECT_GT(Squash(), 60);
  Wait(0.2s);
  EXPECT_FLOAT_EQ(Squash(), 0);

  // A second press halfway squashes it afresh, and it still ends at rest.
  Poke(kHorn);
  Wait(0.25s);
  Poke(kHorn);
  Wait(0.45s);
  EXPECT_GT(Squash(), 85);
  EXPECT_TRUE(Sounding(kHorn));
  Wait(0.3s);
  EXPECT_FLOAT_EQ(Squash(), 0);

  // A button pressed while the horn squashes leaves the horn to finish its own way.
  Poke(kHorn);
  Wait(0.2s);
  Poke("Button X");
  Wait(0.3s);
  EXPECT_GT(Squash(), 60);
  Wait(0.3s);
  EXPECT_FLOAT_EQ(Squash(), 0);
  EXPECT_EQ(Count("sound", "gaming_wheel/horn"), 4);
  EXPECT_EQ(Logged("haptic").size(), 5u);
}

// A finger wide on the screen each, and a finger near a button's edge, on the side of its neighbours, presses
// that button and no other.
TEST_F(GamingWheelTest, EachButtonIsAFingerWideAndTakesTheFingersCloseToItsEdge) {
  const std::vector<std::string> buttons = {"Button A",     "Button B",      "Button X", "Button Y",
                                            "Button Start", "Button Select", "Gear Up",  "Gear Down"};
  std::vector<Rect> boxes;
  for (const std::string& button : buttons) {
    boxes.push_back(ScreenRectOf(Find(button)));
    EXPECT_GE(std::min(boxes.back().width(), boxes.back().height()), 130) << button;
  }
  // Boxes that touch meet at their fronts; their backs, farther off, stand a little out on the screen.
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_FALSE(boxes[i].Expanded(-6).Overlaps(ScreenRectOf(Find(kHorn)))) << buttons[i];
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      EXPECT_FALSE(boxes[i].Expanded(-6).Overlaps(boxes[j])) << buttons[i] << " and " << buttons[j];
    }
  }
  const Vec2 cluster = ScreenRectOf(Find("Button Pad")).center();
  for (const char* button : {"Button A", "Button B", "Button X", "Button Y"}) {
    const Rect box = ScreenRectOf(Find(button));
    const Vec3 rest = Local(button);
    Down(5, box.center() + 0.4f * box.size() * glm::sign(cluster - box.center()));
    EXPECT_NEAR(Local(button).z, rest.z + 0.16f, 1e-4f) << button;
    Up(5);
    Wait(0.6s);
  }
  EXPECT_EQ(Count("sound", "gaming_wheel/button"), 4);
}

// Each part keeps its own animation: a second finger on another part, or on the same sunk part, moves
// neither to the other's place, and every part ends where it began.
TEST_F(GamingWheelTest, ButtonsSitPressedForHalfASecondAndEachKeepsItsOwnPlace) {
  const Vec3 a = Local("Button A"), b = Local("Button B"), up = Local("Gear Up"), down = Local("Gear Down");
  Poke("Button A");
  EXPECT_NEAR(Local("Button A").z, a.z + 0.16f, 1e-4f) << "it sinks at once";
  Wait(0.2s);
  Poke("Button B");
  Poke("Gear Up");
  EXPECT_NEAR(Local("Button A").z, a.z + 0.16f, 1e-4f);
  EXPECT_NEAR(Local("Button B").z, b.z + 0.16f, 1e-4f);
  EXPECT_NEAR(Local("Gear Up").y, up.y - 0.22f, 1e-4f) << "a gear button slides down";
  EXPECT_EQ(Local("Gear Up").z, up.z);
  EXPECT_EQ(Local("Button B").x, b.x) << "nothing of A's is written onto B";
  Wait(0.3s);
  EXPECT_EQ(Local("Button A"), a) << "back after 0.5 s, in one jump";
  EXPECT_NEAR(Local("Button B").z, b.z + 0.16f, 1e-4f);

  // Pressed again while sunk, it stays down for a whole press from the second, then comes back.
  Poke("Button B");
  Wait(0.4s);
  EXPECT_NEAR(Local("Button B").z, b.z + 0.16f, 1e-4f);
  Poke("Gear Down");
  Wait(1s);
  EXPECT_EQ(Local("Button B"), b);
  EXPECT_EQ(Local("Gear Up"), up);
  EXPECT_EQ(Local("Gear Down"), down);
  EXPECT_EQ(Count("sound", "gaming_wheel/button"), 3);
  EXPECT_EQ(Count("sound", "gaming_wheel/gear"), 2);
}

TEST_F(GamingWheelTest, EachJoystickAreaTiltsTheHousingItsOwnWayAndBack) {
  const std::vector<std::pair<const char*, Vec3>> areas = {
      {"Up", {-5, 0, 0}}, {"Down", {5, 0, 0}}, {"Left", {0, 5, 0}}, {"Right", {0, -5, 0}}};
  for (const auto& [area, tilt] : areas) {
    SCOPED_TRACE(area);
    ClearLog();
    Poke(std::string("Housing/") + area);
    Wait(0.25s);
    EXPECT_NEAR(TurnFrom("Housing", tilt * 0.94f), 0, 0.3f);
    Wait(0.15s);
    EXPECT_NEAR(TurnFrom("Housing", Vec3(0)), 0, 0.01f);
    EXPECT_EQ(Count("sound", "gaming_wheel/stick"), 1);
  }
}

TEST_F(GamingWheelTest, TheLeverShakesForASecondAndDiesOut) {
  Tap("Lever/Knob");
  float widest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    widest = std::max(widest, std::abs(Turn("Lever").x));
  }
  EXPECT_GT(widest, 8);
  EXPECT_LE(widest, 15.01f);
  Wait(0.6s);
  EXPECT_NEAR(Turn("Lever").x, 0, 0.01f);
  EXPECT_EQ(Count("sound", "gaming_wheel/lever"), 1);
}

TEST_F(GamingWheelTest, AHeldPedalTipsThenRunsItsEngineUntilAnyFingerLifts) {
  struct Case {
    Seconds held;
    bool loops;
  };
  // Lifted while tipping, once down but before the engine, and after.
  for (const Case c : {Case{0.3s, false}, Case{0.7s, false}, Case{1.2s, true}}) {
    SCOPED_TRACE(c.held.count());
    ClearLog();
    Down(0, "Throttle/Pad");
    Wait(c.held);
    EXPECT_NEAR(Turn("Throttle").x, std::max(-25.f, -25 * float(c.held / 0.5s)), 1.5f);
    EXPECT_EQ(Count("sound", "gaming_wheel/pedal"), 1) << "it creaks as it goes down";
    EXPECT_EQ(Sounding("Throttle/Engine"), c.loops);
    Up(0);
    Wait(0.25s);
    EXPECT_NEAR(Turn("Throttle").x, 0, 0.01f);
    EXPECT_FALSE(Sounding("Throttle"));
    Wait(1s);
    EXPECT_FALSE(Sounding("Throttle/Engine")) << "no engine starts after the foot is off";
  }

  // Both pedals held: each runs its own engine. A tap on the horn lets both up as it lifts.
  Down(0, "Throttle/Pad");
  Wait(0.2s);
  Down(1, "Brake/Pad");
  Wait(1.2s);
  EXPECT_TRUE(Sounding("Throttle/Engine"));
  EXPECT_TRUE(Sounding("Brake/Engine"));
  Poke(kHorn);
  Wait(0.25s);
  EXPECT_FALSE(Sounding("Throttle/Engine"));
  EXPECT_FALSE(Sounding("Brake/Engine"));
  EXPECT_NEAR(Turn("Brake").x, 0, 0.01f);
  Up(0);
  Up(1);

  // Going to the background takes every finger away: the pedal comes up and its engine stops.
  Down(0, "Throttle/Pad");
  Wait(1.2s);
  ASSERT_TRUE(Sounding("Throttle/Engine"));
  Pause();
  Resume();
  Wait(0.25s);
  EXPECT_FALSE(Sounding("Throttle/Engine"));
  EXPECT_NEAR(Turn("Throttle").x, 0, 0.01f);
  Up(0);
}

// The wheel follows the game pad's remote switch, and only that one.
TEST_F(GamingWheelTest, TheGamePadSwitchOpensTheAdCountdownEveryFortySevenSeconds) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    SetRemoteConfig(on ? R"({"gamePadAd": "true", "eatingAd": "false"})"
                       : R"({"gamePadAd": "false", "eatingAd": "true"})");
    SetAdsAvailable(false);
    Open("Gaming Wheel");
    ClearLog();
    Wait(44s);
    EXPECT_EQ(Count("log", "Show Ad"), 0);
    Wait(2s);
    EXPECT_EQ(Count("log", "Show Ad"), on ? 1 : 0);
    Wait(47s);
    EXPECT_EQ(Count("log", "Show Ad"), on ? 2 : 0);
  }
}

// The hex puzzle and the puzzle pack take multi-touch away while they are open; the wheel, opened from the
// menu after either, still takes a finger on each part, and leaving it in mid-press, by Home or by the back
// key, leaves multi-touch, gravity and the gates as they were.
TEST_F(GamingWheelTest, SeveralFingersWorkAfterThePuzzlesAndLeavingInMidPressLeavesNothing) {
  SetAdsAvailable(false);  // No interstitial stands between the menu and a game.
  Open(shell::kMenuScene);
  const auto toMenu = [this] {
    WaitForScene(shell::kMenuScene, 20s);
    ASSERT_TRUE(WaitUntil([] { return IsShowing("Menu Canvas") && !IsShowing("Loading"); }, 6s));
    Wait(2s);  // The menu's ask for an ad on the way back comes and goes.
  };
  const auto tapTile = [this](const char* tile) {
    ScrollTo(tile);
    Wait(0.5s);  // The list comes to rest.
    Tap(tile);
  };
  struct Visit {
    const char* name;
    std::function<void()> go;
  };
  const Visit visits[] = {
      {"hex puzzle",
       [&] {
         tapTile(kHexTile);
         WaitForScene("HexaPuzzle", 10s);
         Wait(1s);
         EXPECT_FALSE(input::MultiTouch());
         Tap("Home");
       }},
      // The pack opens inside the menu and closes again by its own Home: the menu is not loaded afresh.
      {"puzzle pack",
       [&] {
         tapTile(kPackTile);
         ASSERT_TRUE(WaitUntil([] { return IsShowing("Pack Main") && !IsShowing("Loading"); }, 5s));
         Wait(0.1s);
         // A first visit shows the level map; its back arrow leads to the groups and then off the map.
         for (int back = 0; back < 2 && IsShowing("Level Map"); ++back) {
           Tap("Level Map/Safe Area/Bar/Back");
           Wait(0.3s);
         }
         EXPECT_FALSE(input::MultiTouch());
         Tap(kPackHome);
       }},
  };
  toMenu();
  for (const Visit& visit : visits) {
    SCOPED_TRACE(visit.name);
    const bool byHome = &visit == &visits[0];
    visit.go();
    toMenu();
    tapTile(kWheelTile);
    WaitForScene("Gaming Wheel", 10s);
    Wait(1s);
    ClearLog();

    const Vec3 a = Local("Button A");
    Down(0, "Throttle/Pad");
    Step();
    Down(1, "Button A");
    Down(2, "Gear Up");
    Step();
    EXPECT_NEAR(Local("Button A").z, a.z + 0.16f, 1e-4f);
    EXPECT_LT(Local("Gear Up").y, Find("Gear Down").localPosition().y);
    EXPECT_EQ(Logged("haptic").size(), 3u);
    Wait(0.3s);
    EXPECT_LT(Turn("Throttle").x, -10);
    Up(2);
    Up(1);
    Up(0);
    Wait(0.5s);
    EXPECT_NEAR(Turn("Throttle").x, 0, 0.01f);

    Down(0, "Throttle/Pad");
    Wait(1.2s);
    EXPECT_TRUE(Sounding("Throttle/Engine"));
    // Out with the pedal still held and its engine running.
    LeaveHolding(byHome);
    Wait(1s);
    EXPECT_TRUE(input::MultiTouch());
    EXPECT_TRUE(shell::GatesOpen());
    EXPECT_EQ(physics3d::gravity(), Vec3(0, -9.81f, 0));
    EXPECT_EQ(Count("sound", "gaming_wheel/engine_rev"), 0);
    toMenu();
  }
  EXPECT_TRUE(TakeFaults().empty());
}

}  // namespace
}  // namespace kk::gaming_wheel
