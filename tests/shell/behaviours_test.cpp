/*
 * Puts small scene behaviours through simulated touches, tilts, keys and physics, and checks the
 * positions, events and logs that result. Most tests open a scene of their own, through OpenWith
 * for one square or Open for a fuller set, then step frames at 60 a second and look things up by
 * node name. Several checks bracket a time or a distance, with one reading just before the limit
 * and one just after. State outside the scene, such as the time scale, multi-touch and static
 * counters, outlasts a scene and is set or put back by hand. The last two tests need no scene at
 * all.
 */
#include "engine/input/input.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/physics2d/effectors.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/data_files.h"
#include "engine/tween/animator.h"
#include "engine/tween/preset.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "kit/effects.h"
#include "shell/behaviours/contacts.h"
#include "shell/behaviours/dev_tools.h"
#include "shell/behaviours/drags.h"
#include "shell/behaviours/followers.h"
#include "shell/behaviours/game_data.h"
#include "shell/behaviours/indicators.h"
#include "shell/behaviours/motion.h"
#include "shell/behaviours/relays.h"
#include "shell/behaviours/sprite_button.h"
#include "shell/behaviours/type_writer.h"
#include "shell/gates.h"
#include "shell/haptics.h"
#include "shell/scene_names.h"
#include "shell/sound/sound_switch.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::shell {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Fixture for the behaviours that need a running scene. It adds a one-object scene builder and a
// list for noting events in order to what PlayTest offers.
class Behaviours : public PlayTest {
 protected:
  // Opens a scene with one square in the middle.
  void OpenWith(const std::function<void(Node&)>& build) {
    // Capturing by value copies build into the scene's builder, so it can still run after OpenWith
    // has returned, as when a test reloads its scene. What build itself captures by reference has
    // to live as long.
    Open("Behaviours", [=](Scene& scene) {
      scene.Add("Camera").At(0, 0, -10).With<Camera>();
      build(scene.Add("Thing").With<SpriteRenderer>(Sprite::Square()).node());
    });
  }

  // Events in the order they were heard, starting empty for each test. A callback that can still
  // fire while the app is torn down needs storage that it shares in owning, as the relay test
  // below has.
  std::vector<std::string> heard;
};

TEST_F(Behaviours, ASpriteButtonCompletesOnlyWhenTheFingerLiftsOnIt) {
  OpenWith([&](Node& thing) {
    auto& button = thing.With<SpriteButton>();
    button.itemNumber = 7;
    button.targetObject = thing;
    button.ButtonDownEvent.Add(thing, [&] { heard.push_back("down"); });
    button.ButtonUpEvent.Add(thing, [&] { heard.push_back("up"); });
    button.ActionUp.Add(thing, [&](int item) { heard.push_back(fmt::format("item {}", item)); });
  });
  const Vec2 on = ScreenPointOf(Vec3(0)), off = ScreenPointOf(Vec3(3, 0, 0));
  // The finger goes on, off, on and off again before it lifts. Each crossing of the edge gives a
  // down or an up, but no item, since the lift happens outside.
  Stroke({on, off, on, off}, 2s);
  Wait(1s);
  // The exchange empties the list as it is checked, so the tap below starts from nothing.
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("down", "up", "down", "up"));

  // Lifted on the button, the same touch also reports its item number, and does so before the up
  // event.
  Tap(on);
  Wait(1s);
  EXPECT_THAT(heard, ElementsAre("down", "item 7", "up"));
  EXPECT_EQ(Find("Thing").localScale(), Vec3(1));
}

TEST_F(Behaviours, ASpriteButtonBehindAnotherIgnoresTheTouchAndOneInFrontRestsAfterItsPress) {
  int fired = 0, downs = 0, presses = 0;
  Ref<SpriteButton> button;
  OpenWith([&](Node& thing) {
    button = thing.With<SpriteButton>();
    button->buttonPressedSprite = Sprite::Disc();
    button->buttonUpSprite = Sprite::Square();
    // No target: the press still raises its events but sends no message.
    button->ActionDown.Add(thing, [&] { heard.push_back("message"); });
    button->ButtonAutoFireEvent.Add(thing, [&] { ++fired; });
    button->ButtonDownEvent.Add(thing, [&] { ++downs; });
    button->ButtonPressedEvent.Add(thing, [&] { ++presses; });
    // At z -1 the cover lies between the camera at z -10 and the button at z 0, so a touch at the
    // middle meets it first.
    thing.Add("Cover").At(0, 0, -1).With<BoxCollider3D>(Vec3(1));
  });
  Tap(ScreenPointOf(Vec3(0)));
  Wait(0.5s);
  EXPECT_EQ(downs, 0) << "the cover is in front";

  Find("Thing/Cover").SetActive(false);
  Down(0, ScreenPointOf(Vec3(0)));
  // Nine held frames leave room for the button's growth, during which it does not fire, and still
  // for the four shots asked for below.
  Step(9);
  Up(0);
  Step(4);
  EXPECT_EQ(downs, 1);
  EXPECT_GE(fired, 4) << "every held frame, the frames of its growth aside";
  EXPECT_EQ(presses, 1);
  // Four frames after the lift the button still rests in its pressed state, picture included. Only
  // the wait below lets it come up again.
  EXPECT_EQ(button->sprite, Sprite::Disc());
  EXPECT_TRUE(button->buttonDown);
  Wait(0.4s);
  EXPECT_FALSE(button->buttonDown);
  EXPECT_EQ(button->sprite, Sprite::Square());
  // The button's own sprite field and the renderer's picture are checked separately, since they
  // have to change together.
  EXPECT_EQ(Find("Thing").Get<SpriteRenderer>()->sprite(), Sprite::Square());
  EXPECT_TRUE(heard.empty());

  // With one finger allowed, the press comes through the pointer.
  input::SetMultiTouch(false);
  Tap(ScreenPointOf(Vec3(0)));
  Wait(0.5s);
  // Multi-touch is an input setting and not part of the scene, so it is put back by hand.
  input::SetMultiTouch(true);
  EXPECT_EQ(presses, 2);
}

TEST_F(Behaviours, AStoneStaysInItsGardenAndCanBeDraggedBack) {
  OpenWith([](Node& thing) {
    thing.With<BoxCollider2D>();
    // The qualified name is needed because plain Drag, inside a test, finds the fixture's method
    // of that name.
    thing.With<shell::Drag>().isStoneScene = true;
  });
  Drag("Thing", ScreenPointOf(Vec3(5, 0, 0)));
  EXPECT_FLOAT_EQ(Find("Thing").position().x, 3.7f);
  // The second drag takes hold at the limit, x 3.7, and ends near 0, so the limit stops the stone
  // without trapping it there.
  Drag("Thing", ScreenPointOf(Vec3(0)));
  EXPECT_NEAR(Find("Thing").position().x, 0, 0.05f);
}

TEST_F(Behaviours, AJumpLandsWhereTheScenePlacedTheObject) {
  OpenWith([&](Node& thing) {
    auto& jump = thing.At(2, 1).With<JumpOver>();
    jump.JumpFrom = {-4, 0, 0};
    jump.delay = 0.5s;
    jump.TargetObject = thing;
    jump.Message.Add(thing, [&] { heard.push_back("landed"); });
  });
  // The place given in the scene, (2, 1), is the landing point. Once the scene is open the object
  // already waits at JumpFrom.
  EXPECT_EQ(Find("Thing").position().x, -4);
  // One second covers the half second of delay and the whole jump, after which the landing place
  // is met exactly.
  Wait(1s);
  EXPECT_EQ(Find("Thing").position(), Vec3(2, 1, 0));
  EXPECT_THAT(heard, ElementsAre("landed"));
}

TEST_F(Behaviours, TheTypeWriterTypesWholeCharactersAndEndsOnce) {
  Ref<TypeWriter> writer;
  OpenWith([&](Node& thing) {
    writer = thing.With<TypeWriter>();
    writer->txt = ui::AddText(ui::AddCanvas(scene()), "Speech", "old");
    // The empty line must pass without showing or blocking anything. The Cyrillic letters take two
    // bytes each in UTF-8, so typing byte by byte would show half a letter.
    writer->dialogues = {"Hi", "", "Да"};
  });
  int completions = 0;
  writer->TextCompletedEvent.Add(*writer, [&] { ++completions; });
  writer->Start(writer->PlayText());
  // 120 frames are two seconds. A text is noted only when it differs from the last one noted, so
  // the list holds one entry per change and would also catch the old text or an empty one.
  for (int frame = 0; frame < 120; ++frame, Step()) {
    if (heard.empty() || heard.back() != writer->txt->text()) heard.push_back(writer->txt->text());
  }
  EXPECT_THAT(heard, ElementsAre("H", "Hi", "Д", "Да"));
  // Completion is raised once for the whole set of lines, not once per line.
  EXPECT_EQ(completions, 1);
}

TEST_F(Behaviours, AnEscapedBallComesBackToTheMiddleAndGrowsBackWithABounce) {
  Open("Walls", [](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    Node& wall = scene.Add("Wall").At(0, -3);
    wall.With<BoxCollider2D>(Vec2(10, 1));
    wall.With<BordersScript>();
    Node& ball = scene.Add("Ball").At(0, -1.5f);
    ball.Scaled(1.5f).With<Body2D>();
    ball.With<CircleCollider2D>(0.5f);
    ball.With<Out>();
    ball.With<AudioSource>("kit/coin");
    ball.Add("Glow").With<SpriteRenderer>(Sprite::Square());
    ball.With<Out2>().defScale = Vec3(1.5f);
  });
  Step();
  EXPECT_EQ(Find("Ball/Glow").Get<SpriteRenderer>()->color().a, 0) << "its glow starts unseen";
  // The ball starts at y -1.5 and falls, so rising above -0.1 can only mean that it was put back
  // in the middle.
  ASSERT_TRUE(WaitUntil([] { return Find("Ball").position().y > -0.1f; }, 2s));
  EXPECT_THAT(Logged("log"), Contains("Collided"));
  EXPECT_LT(glm::length(Find("Ball").position()), 0.05f);
  // It comes back small and needs time to grow. The exact size, defScale, is checked 0.35 s later,
  // once the bounce is over.
  EXPECT_LT(Find("Ball").localScale().x, 0.5f);
  EXPECT_THAT(Logged("haptic"), Contains("medium"));
  EXPECT_EQ(Count("sound", "kit/coin"), 1);
  Wait(0.35s);
  EXPECT_EQ(Find("Ball").localScale(), Vec3(1.5f));
}

TEST_F(Behaviours, AKnockWhileItsSoundPlaysPulsesWithoutRestartingIt) {
  Ref<AudioSource> sound;
  Open("Floor", [&](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    scene.Add("Floor").At(0, -3).With<BoxCollider2D>(Vec2(10, 1));
    Node& ball = scene.Add("Ball").At(0, -1);
    ball.With<Body2D>();
    ball.With<CircleCollider2D>(0.5f);
    ball.With<Out>();
    sound = ball.With<AudioSource>("kit/music");
  });
  sound->Play();
  // Cleared after Play, so that a sound entry below could only come from the knock restarting it.
  ClearLog();
  ASSERT_TRUE(WaitUntil([this] { return Count("haptic", "medium") > 0; }, 2s));
  EXPECT_EQ(Count("sound", "kit/music"), 0);
  EXPECT_TRUE(sound->playing());
}

TEST_F(Behaviours, EveryFifthRevealInTheRunAsksForAnAdAcrossReloads) {
  const auto open = [this] {
    OpenWith([](Node& thing) {
      auto& reveal = thing.With<ObjectsOpen>();
      for (int i = 0; i < 3; ++i) reveal.Open.emplace_back(thing.Add(fmt::format("Prize {}", i)).Hidden());
    });
  };
  open();
  // An ad has to be ready before the clicks begin, or the fifth one would have nothing to show.
  WaitForAds(*this);
  // The counter is static and outlives scenes and tests. Without this reset the ads would fall on
  // clicks other than 5, 10 and 15.
  ObjectsOpen::clickCount = 0;
  const auto prizesShown = [] {
    int shown = 0;
    for (int i = 0; i < 3; ++i) shown += IsShowing(fmt::format("Thing/Prize {}", i));
    return shown;
  };
  EXPECT_EQ(prizesShown(), 1);
  std::vector<int> adAt;
  for (int click = 1; click <= 15; ++click) {
    // Looked up anew at each click, because the reload after the seventh replaces the node and a
    // kept reference would dangle.
    ObjectsOpen& reveal = *Find("Thing").Get<ObjectsOpen>();
    reveal.Click();
    EXPECT_EQ(prizesShown(), 1);
    // X is the index of the prize now open, and together with the count of one it shows that the
    // earlier prize was hidden.
    EXPECT_TRUE(IsShowing(*reveal.Open[reveal.X]));
    // A closed gate is the sign that an ad was asked for. It has to be closed before the next
    // click can be tried.
    if (!GatesOpen()) {
      adAt.push_back(click);
      CloseAd(*this);
    }
    // The reload falls between two ads on purpose. A count that began again here would bring the
    // next ad at click 12 instead of 10.
    if (click == 7) {
      Find("Thing").Add("Replay").With<Replay>().Click();
      Step(2);
    }
  }
  EXPECT_THAT(adAt, ElementsAre(5, 10, 15));
}

TEST_F(Behaviours, CatchersBelowTakeWhatTheyAreMeantFor) {
  Open("Catchers", [](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    const auto floor = [&](const char* name, float x) -> Node& {
      Node& node = scene.Add(name).At(x, -3, 0);
      node.With<BoxCollider3D>(Vec3(2, 1, 2));
      return node;
    };
    const auto drop = [&](const char* name, float x, const char* tag) {
      Node& thing = scene.Add(name).At(x, 0, 0).Tagged(tag);
      thing.With<Body3D>();
      thing.With<SphereCollider3D>(0.3f);
    };
    // The trap is two units wide around x -6, so the Bean at -6.5 and the Pebble at -5.5 both land
    // on it, and only the tag decides which one goes.
    floor("Bean Trap", -6).With<Bannner>();
    floor("Exit", 0).With<ColliderExitCheck>();
    floor("Shredder", 6).With<DestroyOnCollision>();
    drop("Bean", -6.5f, "Bean");
    drop("Pebble", -5.5f, "Untagged");
    drop("Runner", 0, "Player");
    drop("Stray", 0.6f, "Untagged");
    drop("Scrap", 6, "Untagged");
  });
  Wait(1.5s);
  EXPECT_FALSE(scene().Find("Bean"));
  EXPECT_TRUE(scene().Find("Pebble"));
  EXPECT_TRUE(scene().Find("Stray"));
  EXPECT_LT(Find("Stray").position().y, -1) << "only a Player is sent back up";
  EXPECT_FALSE(scene().Find("Scrap"));
  // Runner has a falling body and does not stay where it is sent, so the exact place is waited for
  // rather than read at a fixed time.
  EXPECT_TRUE(WaitUntil([] { return Find("Runner").position() == Vec3(0, 4.2f, 0); }, 2s));
}

TEST_F(Behaviours, ThingsThatClearThemselvesAwayGoOnTime) {
  Open("Clearing", [](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    scene.Add("Sparks").With<DestoyParticles>();
    scene.Add("Puff").With<AutoDestroy>();
    scene.Add("Done").With<destroyObj>();
    scene.Add("Faller").With<DestroyOnCollision1>();
  });
  // The limit lies at y -10: a tenth above it the object stays, and a tenth below it is gone after
  // one frame.
  Find("Faller").SetPosition({0, -9.9f, 0});
  Step();
  EXPECT_TRUE(scene().Find("Faller"));
  Find("Faller").SetPosition({0, -10.1f, 0});
  Step();
  EXPECT_FALSE(scene().Find("Faller"));

  // With the two frames stepped above, this is about 1.93 s into the scene and the next check
  // about 2.08 s, which brackets Puff's two seconds.
  Wait(1.9s);
  EXPECT_TRUE(scene().Find("Puff"));
  Wait(0.15s);
  EXPECT_FALSE(scene().Find("Puff"));
  // The same bracket for Sparks, at about 2.88 s and then 3.03 s around its three seconds.
  Wait(0.8s);
  EXPECT_TRUE(scene().Find("Sparks"));
  Wait(0.15s);
  EXPECT_FALSE(scene().Find("Sparks"));

  // The last leaves on a real-time timer, so stopped game time does not hold it.
  timing::SetScale(0);
  Find("Done").Get<destroyObj>()->DestroyOnComp();
  // Checked at 0.45 s and 0.55 s, around a delay of half a second.
  Wait(0.45s);
  EXPECT_TRUE(scene().Find("Done"));
  Wait(0.1s);
  EXPECT_FALSE(scene().Find("Done"));
  // The time scale is not part of the scene, so it is set back by hand.
  timing::SetScale(1);
}

TEST_F(Behaviours, RelaysPassOnAnAnimationsEndAndASwitch) {
  Ref<Node> relayNode;
  // Shared, because the relay hears its own disabling when the app is torn down after the test.
  const auto said = std::make_shared<std::vector<std::string>>();
  OpenWith([&, said](Node& thing) {
    auto& animator = thing.With<Animator>();
    // The pose does nothing. The state is there only for its length, which decides when the two
    // events at its end are raised.
    animator.State({.name = "Bounce", .duration = 0.5s, .pose = [](Node&, float) {}});
    auto& complete = thing.With<AnimationComplete>();
    complete.Receiver.Add(thing, [said] { said->push_back("complete"); });
    animator.At("Bounce", 1, complete, &AnimationComplete::Complete);
    animator.At("Bounce", 1, thing.With<StopAnim>(), &StopAnim::End);
    relayNode = thing.Add("Relay");
    auto& relay = relayNode->With<EnableDisable>();
    // This listener is added after the component, yet the first "on" is expected, so enabling is
    // announced only once the scene has been built.
    relay.oNEnable.Add(thing, [said] { said->push_back("on"); });
    relay.oNDisable.Add(thing, [said] { said->push_back("off"); });
  });
  Wait(0.6s);
  // StopAnim switched the animator off at the end of the state, which also keeps "complete" from
  // being said again.
  EXPECT_FALSE(Find("Thing").Get<Animator>()->enabled());
  relayNode->SetActive(false);
  relayNode->SetActive(true);
  // "on" comes from opening the scene and "complete" from the animation. The last two come from
  // switching the relay's node off and on by hand.
  EXPECT_THAT(*said, ElementsAre("on", "complete", "off", "on"));
}

TEST_F(Behaviours, ACalloutSlidesAwayWithItsSoundAndASwitcherLeavesByName) {
  Open("Callouts", [](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    Node& callout = scene.Add("Callout");
    callout.Add("Text");
    callout.Add("Whoosh").With<AudioSource>("kit/coin");
    Node& door = scene.Add("Door").At(0, -3, 0);
    door.With<BoxCollider3D>(Vec3(2));
    door.With<AudioSource>("kit/win");
    door.With<SceneSwitching>().SceneName = kk::shell::kMenuScene;
    scene.Add("Buttons").With<Replay>();
  });
  Replay& replay = *Find("Buttons").Get<Replay>();
  replay.ErrorMethod();
  EXPECT_EQ(Count("log", "CalloutMissing"), 1);
  replay.Click1();
  // A quarter of a second is enough for the whole slide, so the callout stands exactly at x 8.
  Wait(0.25s);
  EXPECT_FLOAT_EQ(Find("Callout").position().x, 8);
  EXPECT_EQ(Count("sound", "kit/coin"), 1);

  Tap("Door");
  // The sound is counted before the menu is waited for, so it belongs to the tap and not to the
  // change of scene.
  EXPECT_EQ(Count("sound", "kit/win"), 1);
  WaitForScene(kk::shell::kMenuScene);
  // The door's sound rings on into the scene it leads to.
  EXPECT_TRUE(Find("Interface Sounds").Get<AudioSource>()->playing());
}

TEST_F(Behaviours, AWallIsSolidOnlyNearItsPlayerAndAWindCoversTheScene) {
  Open("Near", [](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    Node& player = scene.Add("Player").At(3, 0, 0);
    Node& gate = scene.Add("Gate");
    gate.With<BoxCollider2D>(Vec2(1));
    gate.With<ObjectDetection>().Player = player;
    scene.Add("Wind").With<OverlapObjects>();
  });
  Step(2);
  EXPECT_FALSE(Find("Gate").Get<BoxCollider2D>()->enabled());
  // The distance falls from 3 to 0.9, and the collider is switched by it without the two ever
  // touching.
  Find("Player").SetPosition({0.9f, 0, 0});
  Step(2);
  EXPECT_TRUE(Find("Gate").Get<BoxCollider2D>()->enabled());

  const auto area = Find("Wind").Get<CircleCollider2D>();
  EXPECT_TRUE(area->trigger);
  EXPECT_EQ(area->radius(), 50);
  const auto wind = Find("Wind").Get<AreaEffector2D>();
  EXPECT_EQ(wind->forceMagnitude, 20);
  // The strength variation and the angle are not fixed, so only their ranges are checked, and for
  // the variation also that it is a whole number.
  EXPECT_EQ(wind->forceVariation, std::floor(wind->forceVariation));
  EXPECT_GE(wind->forceVariation, 0);
  EXPECT_LE(wind->forceVariation, 14);
  EXPECT_GE(wind->forceAngle, 0);
  EXPECT_LE(wind->forceAngle, 349);
}

TEST_F(Behaviours, TouchDragsFollowAnyFingerAndARailHoldsItsSlider) {
  Open("Drags", [](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    scene.Add("Left").At(-2, 0, 0).With<shell::Drag>();
    scene.Add("Right").At(2, 0, 0).With<shell::Drag>();
    Node& slider = scene.Add("Slider").At(0, 4, 0);
    slider.With<BoxCollider2D>(Vec2(1));
    slider.With<Drag3>();
    slider.Add("Knob");
  });
  // Far from both, and the two go with it.
  Down(0, WorldPoint(0, -6));
  Slide(0, WorldPoint(1, -5), 0.2s);
  Up(0);
  Step();
  // The drag passes on the finger's movement and not its place. A shift of (1, 1) takes Left from
  // x -2 to -1 and Right from y 0 to 1, and neither jumps to the finger.
  EXPECT_NEAR(Find("Left").position().x, -1, 0.01f);
  EXPECT_NEAR(Find("Right").position().y, 1, 0.01f);

  // A finger that the app takes away, as a pause does, lets go as a lifted one does.
  int letGo = 0;
  auto& left = *Find("Left").Get<shell::Drag>();
  left.ActionUpEvent.Add(left, [&letGo] { ++letGo; });
  Down(0, WorldPoint(0, -6));
  Slide(0, WorldPoint(1, -6), 0.2s);
  // No Up is sent. The pause alone ends the touch, and the release must be heard once, not again
  // on resuming.
  Pause();
  Step();
  Resume();
  Step(2);
  EXPECT_EQ(letGo, 1);

  ClearLog();
  Drag(WorldPoint(0, 4), WorldPoint(7, 9));
  // Both axes stop at the rail's limits: x 7 becomes 2.4 and y 9 becomes -3.4. The slider began at
  // y 4, above that limit, so it is brought down even though the finger moved up.
  EXPECT_EQ(Find("Slider").position(), Vec3(2.4f, -3.4f, 0));
  EXPECT_EQ(Find("Slider/Knob").position(), Vec3(2.4f, -3.4f, 0));
  EXPECT_EQ(Find("Slider").Get<Drag3>()->Name, "Slider");
  // The cursor is hidden on taking hold and given back on letting go, once each.
  EXPECT_THAT(Logged("device"), ElementsAre("hide cursor", "show cursor"));
}

TEST_F(Behaviours, FollowersAndSwipesAnswerThePointer) {
  Open("Followers", [](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    scene.Add("Follower").With<MouseMove2D>().moveSpeed = 2;
    Node& swiper = scene.Add("Swiper");
    // Without gravity, any velocity read later comes from the swipes alone.
    swiper.With<Body2D>().gravityScale = 0;
    swiper.With<SwipingSystem>().CurrentA = 100;
  });
  Down(0, WorldPoint(3, 1));
  Step(2);
  EXPECT_LT(glm::distance(Find("Follower").position(), Vec3(3, 1, 0)), 0.001f)
      << "a speed past 1 goes all the way";
  Up(0);

  ClearLog();
  Drag(WorldPoint(0, -2), WorldPoint(-3, -2));
  Step(2);
  EXPECT_LT(Find("Swiper").Get<Body2D>()->velocity().y, 0) << "a leftward swipe pushes it down";
  Drag(WorldPoint(0, -2), WorldPoint(3, -2));
  Drag(WorldPoint(0, -2), WorldPoint(3, -2));
  // The tap lifts where it came down. It must add no line to the log and leave the upward velocity
  // as it is.
  Tap(WorldPoint(0, -2));
  Step(3);
  std::vector<std::string> swipes = Logged("log");
  // Notices of loaded ads share this log and arrive at times of their own, so they are taken out
  // before the order is compared.
  std::erase_if(swipes, [](const std::string& line) { return line.find("ad loaded") != std::string::npos; });
  EXPECT_THAT(swipes, ElementsAre("Downvalue", "Swipping Done 23 ", "Upvalue", "Swipping Done 23 ", "Upvalue",
                                  "Swipping Done 23 "));
  EXPECT_GT(Find("Swiper").Get<Body2D>()->velocity().y, 0);
  // Sideways swipes move the body only up or down, so its x velocity stays exactly 0.
  EXPECT_EQ(Find("Swiper").Get<Body2D>()->velocity().x, 0);

  // Switched on while a finger is down, it takes that finger's lift for no swipe.
  auto& swiping = *Find("Swiper").Get<SwipingSystem>();
  swiping.SetEnabled(false);
  Down(0, WorldPoint(-3, -2));
  Step();
  swiping.SetEnabled(true);
  ClearLog();
  Slide(0, WorldPoint(3, -2), 0.2s);
  Up(0);
  Step();
  EXPECT_THAT(Logged("log"), Not(Contains("Upvalue")));
}

TEST_F(Behaviours, TiltAndTapFollowersGoWhereTheDeviceAndTheFingerSay) {
  Open("Followers", [](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    for (const bool neg : {false, true}) {
      auto& slider = scene.Add(neg ? "Against" : "With").At(0, 2, 1).With<AccelerationScript>();
      // At this speed three seconds are more than enough to reach either end of the range, so the
      // places below can be compared exactly.
      slider.speed = 60;
      slider.neg = neg;
      slider.minimum = -2;
      slider.maximum = 2;
    }
    // Turned a quarter, as a spinning star is at times: it still slides straight across.
    auto& turned = scene.Add("Turned").At(0, 2, 0).Turned(90).With<AccelerationScript>();
    turned.speed = 60;
    turned.minimum = -2;
    turned.maximum = 2;
    scene.Add("Snow").With<SnowTilt>();
    Node& floor = scene.Add("Floor").At(0, -3, 0).Tagged("Finish");
    floor.With<BoxCollider3D>(Vec3(10, 2, 1));
    scene.Add("Marker").At(0, 5, 0).With<MoveWithFinger>();
    scene.Add("Clicker").With<ClickMove>();
    Node& sparkle = scene.Add("Click_Particale");
    sparkle.With<ParticleSystem>(kit::OnDemand(kit::Confetti()));
    sparkle.With<AudioSource>("kit/coin");
  });
  EXPECT_EQ(Count("log", "Yield"), 3);
  Tilt({0.5f, -1, 0});
  Wait(3s);
  EXPECT_EQ(Find("With").position(), Vec3(2, 2, 0)) << "clamped, and brought to z 0";
  EXPECT_EQ(Find("Against").position(), Vec3(-2, 2, 0));
  EXPECT_EQ(Find("Turned").position(), Vec3(2, 2, 0)) << "along the world's x, not its own";
  // Gravity is the tilt times five on each axis: 0.5 gives 2.5 and -1 gives -5.
  EXPECT_EQ(physics2d::gravity(), Vec2(2.5f, -5));

  // The tap falls on the tagged floor. Marker takes over only its x and keeps its height of 5,
  // while the sparkle goes to the tapped point itself and starts to play.
  Tap(WorldPoint(3, -3));
  EXPECT_NEAR(Find("Marker").position().x, 3, 0.01f);
  EXPECT_EQ(Find("Marker").position().y, 5);
  EXPECT_LT(glm::distance(Find("Click_Particale").localPosition(), Vec3(3, -3, 0)), 0.01f);
  EXPECT_TRUE(Find("Click_Particale").Get<ParticleSystem>()->playing());
  EXPECT_EQ(Count("sound", "kit/coin"), 1);
}

TEST_F(Behaviours, TurnersAimAtTheirTargetsAndTheSlowKnobTurnsInSmallSteps) {
  Open("Turners", [](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    Node& target = scene.Add("Target").At(0, -3, 0);
    scene.Add("Watcher").With<LookAtScript>().target = target;
    scene.Add("Idle Watcher").Turned(30).With<LookAtScript>();  // Given nothing to watch yet.
    scene.Add("Pointer").At(-3, -3, 0).With<RotateIntoMouse>().Target = target;
    Node& knob = scene.Add("Knob").At(0, 3, 0);
    knob.With<BoxCollider3D>(Vec3(2, 2, 1));
    knob.With<rotate_object>();
  });
  Step();
  // From (-3, -3) the target at (0, -3) lies straight to the right, which is 0 degrees. The
  // pointer gets there within one frame, while the watcher below is given time to turn.
  EXPECT_NEAR(Find("Pointer").eulerAngles().z, 0, 0.01f);
  Wait(2s);
  // From the middle the target lies straight down, which reads as 270 degrees and not as -90.
  EXPECT_NEAR(Find("Watcher").eulerAngles().z, 270, 0.5f);
  EXPECT_NEAR(Find("Idle Watcher").eulerAngles().z, 30, 0.01f);

  // Risen to y = 1, the target is no longer followed.
  Find("Target").SetPosition({3, 1, 0});
  Wait(1s);
  EXPECT_NEAR(Find("Watcher").eulerAngles().z, 270, 0.5f);
  // The pointer has no such height limit. From (-3, -3) to (3, 1) is (6, 4), about 33.7 degrees.
  EXPECT_NEAR(Find("Pointer").eulerAngles().z, AngleOf(Vec2(6, 4)), 0.01f);

  // 200 pixels leftwards, at the default speed: 200 × 0.1 × 3 × 0.017453292 degrees.
  Drag(WorldPoint(0, 3), ScreenPointOf(Vec3(0, 3, 0)) - Vec2(200, 0), 0.5s);
  EXPECT_NEAR(Find("Knob").eulerAngles().y, 1.047f, 0.01f);
}

TEST_F(Behaviours, HeldThingsStopWhenLetGoAndAListScrollsItselfOnce) {
  Open("Held", [](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    Node& box = scene.Add("Box").At(-3, 0, 0);
    box.With<Body2D>().gravityScale = 0;
    box.With<BoxCollider2D>(Vec2(1));
    box.With<Drag4>();
    Node& fan = scene.Add("Fan").At(3, 0, 0);
    fan.With<BoxCollider3D>(Vec3(1));
    fan.With<AudioSource>("kit/music");
    // The preset turns without end, so only letting go can stop it.
    fan.With<TweenPreset>("Spin", [](Node& node) {
      return tween::RotateBy(node, {0, 0, 360}, 1s).Ease(Ease::Linear).Forever();
    });
    fan.With<RotateObject>();
    auto& list = ui::AddScrollView(ui::AddCanvas(scene), "Panel1").Size(600, 600);
    list.content().Height(3000);
    scene.Add("Fridge").With<Fridge>();
  });
  const Ref<ui::ScrollView> list = Find("Panel1").Get<ui::ScrollView>();
  // The starting value is read rather than assumed, and the later check compares against it.
  const float top = list->normalizedPosition().y;
  Down(0, WorldPoint(-3, 0));
  Step();
  EXPECT_TRUE(Find("Box").Get<Body2D>()->kinematic) << "physics leaves it to the finger";
  Up(0);
  Step();
  EXPECT_FALSE(Find("Box").Get<Body2D>()->kinematic);
  // Switched off in mid-drag, it lets the body fall free again and gives the cursor back.
  Down(0, WorldPoint(-3, 0));
  Step();
  // Drops the entry for hiding the cursor, so that only the one for giving it back remains.
  ClearLog();
  Find("Box").Get<Drag4>()->SetEnabled(false);
  EXPECT_FALSE(Find("Box").Get<Body2D>()->kinematic);
  EXPECT_THAT(Logged("device"), ElementsAre("show cursor"));
  Up(0);
  Find("Box").Get<Drag4>()->SetEnabled(true);
  // Only a few frames have passed by now, far less than the half second for which the list waits.
  EXPECT_EQ(list->normalizedPosition().y, top) << "the list waits half a second";

  Down(0, WorldPoint(3, 0));
  Wait(0.5s);
  EXPECT_TRUE(Find("Fan").Get<TweenPreset>()->playing());
  EXPECT_TRUE(Find("Fan").Get<AudioSource>()->playing());
  Up(0);
  Step();
  EXPECT_FALSE(Find("Fan").Get<TweenPreset>()->playing());
  EXPECT_FALSE(Find("Fan").Get<AudioSource>()->playing());
  // Compared again more than a second later, to show that the fan truly stands still and is not
  // just marked as stopped.
  const float turned = Find("Fan").eulerAngles().z;
  // The steps above have used up part of the time, so the wait is measured from the scene's
  // loading. At 1.5 s the list has scrolled for one of its two seconds, which gives 0.5.
  Wait(1.5s - Seconds(timing::SinceSceneLoad()));
  EXPECT_NEAR(list->normalizedPosition().y, 0.5f, 0.02f) << "halfway through its two seconds";
  Wait(1.1s);
  EXPECT_EQ(Find("Fan").eulerAngles().z, turned);
  EXPECT_NEAR(list->normalizedPosition().y, 1, 0.001f);
}

TEST_F(Behaviours, IndicatorsKeepTheirTimes) {
  const std::vector<Sprite> pictures = {"kit/coin", "kit/gem", "kit/star_full", "kit/star_empty"};
  Open("Indicators", [&](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    Node& flipbook = scene.Add("Flipbook");
    flipbook.With<SpriteRenderer>();
    // The flipbook gets only the first three pictures, while the spinner below goes through all
    // four.
    flipbook.With<BlinkAnimation>().animArray = {pictures.begin(), pictures.begin() + 3};
    auto& canvas = ui::AddCanvas(scene);
    ui::AddText(canvas, "Tap to start", "Tap to start", 64).node().With<FadeOut>();
    auto& loading = canvas.node().With<Loading>();
    loading.Load = ui::AddImage(canvas, "Spinner", "kit/coin");
    loading.FilImg = ui::AddImage(canvas, "Bar", "kit/rounded").Filled(ui::Fill::FromLeft, 0);
    loading.loadimg = pictures;
  });
  const auto flipbook = [] { return Find("Flipbook").Get<SpriteRenderer>()->sprite().name(); };
  const auto spinner = [] { return Find("Spinner").Get<ui::Image>()->sprite().name(); };
  std::vector<std::string> flipped{flipbook()}, spun{spinner()};
  // 150 frames are 2.5 s. Each list takes a new entry only when the picture differs from the last,
  // so it shows the order of the changes and not the frames.
  for (int frame = 0; frame < 150; ++frame) {
    Step();
    if (flipbook() != flipped.back()) flipped.push_back(flipbook());
    if (spinner() != spun.back()) spun.push_back(spinner());
    if (frame == 96) {
      EXPECT_GT(Find("Tap to start").Get<ui::Text>()->color().a, 0) << "at 1.62 s";
    }
  }
  // The first entry is whatever the empty renderer began with, and its name does not matter. After
  // the third picture no further change is seen, whereas the spinner starts over.
  EXPECT_THAT(flipped, ElementsAre(testing::_, "coin", "gem", "star_full"));
  EXPECT_THAT(spun, ElementsAre("coin", "gem", "star_full", "star_empty", "coin", "gem", "star_full",
                                "star_empty", "coin"));
  EXPECT_EQ(Find("Tap to start").Get<ui::Text>()->color().a, 0);
  EXPECT_FLOAT_EQ(Find("Bar").Get<ui::Image>()->fillAmount(), 0.9f);
  // The flag belongs to the class and not to one object, so other code can read it without having
  // the component.
  EXPECT_TRUE(Loading::IsLoadingOn);
}

TEST_F(Behaviours, TheDevelopmentAidsMeasureShiftLookUpAndSave) {
  Open("Aids", [](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    scene.Add("Meter").With<FPSDisplay>();
    scene.Add("Keys").With<Screenshot>();
    scene.Add("Even").At(0, 0, -10).With<CameraAspectRatioScaler>().ReferenceResolution = {1080, 1920};
    scene.Add("Taller").At(0, 0, -10).With<CameraAspectRatioScaler>().ReferenceResolution = {1080, 2400};
    auto& strings = scene.Add("Strings").With<StringTesting>();
    strings.Pnumbers = {"11111111", "12345678", "55555555"};
    strings.ChNames = {"Ann", "Bo", "Cy"};
    strings.Dates = {"1 May", "2 May", "3 May"};
    auto& canvas = ui::AddCanvas(scene);
    strings.PNumber = ui::AddTextField(canvas, "Number");
    strings.ChName = ui::AddTextField(canvas, "Name");
    strings.Date = ui::AddTextField(canvas, "Date");
  });
  EXPECT_THAT(Logged("log"), Contains("1"));
  Wait(3s);
  const FPSDisplay& meter = *Find("Meter").Get<FPSDisplay>();
  // At 60 frames a second a frame lasts 1000 / 60 = 16.67 ms.
  EXPECT_NEAR(meter.MSec, 16.67f, 0.01f);
  EXPECT_NEAR(meter.FPS, 60, 0.05f);

  // The shot's screen is 9:16: a reference of 9:20 is narrower, and moves its camera along all three axes.
  EXPECT_EQ(Find("Even").position(), Vec3(0, 0, -10));
  // The reference ratio is 1080 / 2400 = 0.45 and the screen's is 0.5625. Their quotient, 0.8, is
  // 0.2 short of 1, and 0.2 is the shift expected on each axis.
  EXPECT_LT(glm::distance(Find("Taller").position(), Vec3(0.2f, 0.2f, -9.8f)), 0.001f);

  StringTesting& strings = *Find("Strings").Get<StringTesting>();
  // Number and date are the second of their lists in each row, so the name decides. Bo is second
  // too and matches, Cy is known but third, and Di is in no list.
  const std::tuple<const char*, const char*, const char*, const char*> lookups[] = {
      {"12345678", "Bo", "2 May", "I Found it"},
      {"12345678", "Cy", "2 May", "Inner Not Found"},
      {"12345678", "Di", "2 May", "Not Found"}};
  for (const auto& [number, name, date, said] : lookups) {
    strings.PNumber->SetText(number);
    strings.ChName->SetText(name);
    strings.Date->SetText(date);
    ClearLog();
    strings.OkCheck();
    EXPECT_THAT(Logged("log"), ElementsAre(said));
  }

  Press(Key::A);
  // The shots are numbered, and the first press writes 59. A second shot would be 60, so its
  // absence shows that one press takes one picture.
  EXPECT_TRUE(files::Exists("SomeLevel59.png"));
  EXPECT_FALSE(files::Exists("SomeLevel60.png")) << "the press lasted a frame";
}

TEST_F(Behaviours, ACardFlipsBackThroughItsFourteenPicturesAndTheLoadingScreenFades) {
  std::vector<Sprite> pictures;
  // Picture i is 10 + i pixels wide, from 10 to 23, so the size alone tells which one the card is
  // showing.
  for (int i = 0; i < 14; ++i) pictures.push_back(Sprite::Square().WithPixelSize(Vec2(10 + i)));
  Open("Cards", [&](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    scene.Add("Card").With<SpriteRenderer>(Sprite::Disc());
    Node& deck = scene.Add("Deck").At(3, 0, 0);
    deck.With<SpriteRenderer>();
    deck.With<BlinkAnimation>().animArray = pictures;
    auto& canvas = ui::AddCanvas(scene, "Loading");
    auto& panel = ui::AddBox(canvas, "Panel");
    ui::AddImage(ui::AddImage(panel, "LoadingImg", "kit/rounded"), "Image", "kit/coin");
    canvas.node().With<FadeScreen>();
  });
  // The deck owns the pictures but plays them on another object, which it is given by name.
  Find("Deck").Get<BlinkAnimation>()->repeatAnimation("Card");
  Find("Loading").Get<FadeScreen>()->FadeOutLoadingScreen(1s);
  std::vector<float> shown;
  // Half a second, or 30 frames, is allowed for each of the fourteen pictures, with 30 frames to
  // spare. That also leaves ample time for the one-second fade.
  for (int frame = 0; frame < 14 * 30 + 30; ++frame, Step()) {
    const float size = Find("Card").Get<SpriteRenderer>()->sprite().pixelSize().x;
    if (shown.empty() || shown.back() != size) shown.push_back(size);
  }
  // Fifteen sizes are the card's own disc and then the fourteen pictures, each seen once.
  ASSERT_EQ(shown.size(), 15u);
  EXPECT_EQ(shown[1], 23) << "the last picture first";
  EXPECT_EQ(shown.back(), 10);
  // Each image has its own alpha, so the inner one has to be faded as well as the one that holds
  // it.
  for (const char* path : {"Loading/Panel/LoadingImg", "Loading/Panel/LoadingImg/Image"}) {
    EXPECT_EQ(Find(path).Get<ui::Image>()->color().a, 0) << path;
  }
}

TEST(AspectRatios, AreTheSmallestWholeOnesAndZeroWithNoHeight) {
  // Both sides are divided by their greatest common divisor: 1280 and 720 share 80, which leaves
  // 16 and 9. A height of 0 gives (0, 0) whatever the width is.
  const std::pair<Vec2, Vec2> cases[] = {{{1280, 720}, {16, 9}},
                                         {{1080, 1920}, {9, 16}},
                                         {{1000, 1000}, {1, 1}},
                                         {{0, 0}, {0, 0}},
                                         {{5, 0}, {0, 0}}};
  for (const auto& [size, ratio] : cases) EXPECT_EQ(AspectRatio::GetAspectRatio(size), ratio);
}

TEST(Boosters, NeverRunBelowZero) {
  GameData data;
  // With none in stock, both uses must be ignored. Had they been counted, adding 3 would leave 1
  // instead of 3.
  data.UseBooster(BoosterType::CTool);
  data.UseBooster(BoosterType::CTool);
  data.AddBooster({BoosterType::CTool, 3});
  EXPECT_EQ(data.Boosters[1].number, 3);
}

}  // namespace
}  // namespace kk::shell
