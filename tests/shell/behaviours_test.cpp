#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/physics2d/effectors.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animator.h"
#include "engine/ui/ui.h"
#include "shell/behaviours/contacts.h"
#include "shell/behaviours/dev_tools.h"
#include "shell/behaviours/drags.h"
#include "shell/behaviours/game_data.h"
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

class Behaviours : public PlayTest {
 protected:
  // Opens a scene with one square in the middle.
  void OpenWith(const std::function<void(Node&)>& build) {
    Open("Behaviours", [=](Scene& scene) {
      scene.Add("Camera").At(0, 0, -10).With<Camera>();
      build(scene.Add("Thing").With<SpriteRenderer>(Sprite::Square()).node());
    });
  }

  std::vector<std::string> heard;
};

TEST_F(Behaviours, ASpriteButtonCompletesOnlyWhenTheFingerLiftsOnIt) {
  OpenWith([&](Node& thing) {
    auto& button = thing.With<SpriteButton>();
    button.itemNumber = 7;
    button.ButtonDownEvent.Add(thing, [&] { heard.push_back("down"); });
    button.ButtonUpEvent.Add(thing, [&] { heard.push_back("up"); });
    button.ActionUp.Add(thing, [&](int item) { heard.push_back(fmt::format("item {}", item)); });
  });
  const Vec2 on = ScreenPointOf(Vec3(0)), off = ScreenPointOf(Vec3(3, 0, 0));
  Stroke({on, off, on, off}, 2s);
  Wait(1s);
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("down", "up", "down", "up"));

  Tap(on);
  Wait(1s);
  EXPECT_THAT(heard, ElementsAre("down", "item 7", "up"));
  EXPECT_EQ(Find("Thing").localScale(), Vec3(1));
}

TEST_F(Behaviours, AStoneStaysInItsGardenAndCanBeDraggedBack) {
  OpenWith([](Node& thing) {
    thing.With<BoxCollider2D>();
    thing.With<shell::Drag>().isStoneScene = true;
  });
  Drag("Thing", ScreenPointOf(Vec3(5, 0, 0)));
  EXPECT_FLOAT_EQ(Find("Thing").position().x, 3.7f);
  Drag("Thing", ScreenPointOf(Vec3(0)));
  EXPECT_NEAR(Find("Thing").position().x, 0, 0.05f);
}

TEST_F(Behaviours, AJumpLandsWhereTheScenePlacedTheObject) {
  OpenWith([&](Node& thing) {
    auto& jump = thing.At(2, 1).With<JumpOver>();
    jump.JumpFrom = {-4, 0, 0};
    jump.delay = 0.5s;
    jump.Message.Add(thing, [&] { heard.push_back("landed"); });
  });
  EXPECT_EQ(Find("Thing").position().x, -4);
  Wait(1s);
  EXPECT_EQ(Find("Thing").position(), Vec3(2, 1, 0));
  EXPECT_THAT(heard, ElementsAre("landed"));
}

TEST_F(Behaviours, TheTypeWriterTypesWholeCharactersAndEndsOnce) {
  Ref<TypeWriter> writer;
  OpenWith([&](Node& thing) {
    writer = thing.With<TypeWriter>();
    writer->txt = ui::AddText(ui::AddCanvas(scene()), "Speech", "old");
    writer->dialogues = {"Hi", "", "Да"};
  });
  int completions = 0;
  writer->TextCompletedEvent.Add(*writer, [&] { ++completions; });
  writer->Start(writer->PlayText());
  for (int frame = 0; frame < 120; ++frame, Step()) {
    if (heard.empty() || heard.back() != writer->txt->text()) heard.push_back(writer->txt->text());
  }
  EXPECT_THAT(heard, ElementsAre("H", "Hi", "Д", "Да"));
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
  ASSERT_TRUE(WaitUntil([] { return Find("Ball").position().y > -0.1f; }, 2s));
  EXPECT_THAT(Logged("log"), Contains("Collided"));
  EXPECT_LT(glm::length(Find("Ball").position()), 0.05f);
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
  WaitForAds(*this);
  ObjectsOpen::clickCount = 0;
  const auto prizesShown = [] {
    int shown = 0;
    for (int i = 0; i < 3; ++i) shown += IsShowing(fmt::format("Thing/Prize {}", i));
    return shown;
  };
  EXPECT_EQ(prizesShown(), 1);
  std::vector<int> adAt;
  for (int click = 1; click <= 15; ++click) {
    ObjectsOpen& reveal = *Find("Thing").Get<ObjectsOpen>();
    reveal.Click();
    EXPECT_EQ(prizesShown(), 1);
    EXPECT_TRUE(IsShowing(*reveal.Open[reveal.X]));
    if (!GatesOpen()) {
      adAt.push_back(click);
      CloseAd(*this);
    }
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
  Find("Faller").SetPosition({0, -9.9f, 0});
  Step();
  EXPECT_TRUE(scene().Find("Faller"));
  Find("Faller").SetPosition({0, -10.1f, 0});
  Step();
  EXPECT_FALSE(scene().Find("Faller"));

  Wait(1.9s);
  EXPECT_TRUE(scene().Find("Puff"));
  Wait(0.15s);
  EXPECT_FALSE(scene().Find("Puff"));
  Wait(0.8s);
  EXPECT_TRUE(scene().Find("Sparks"));
  Wait(0.15s);
  EXPECT_FALSE(scene().Find("Sparks"));

  // The last leaves on a real-time timer, so stopped game time does not hold it.
  timing::SetScale(0);
  Find("Done").Get<destroyObj>()->DestroyOnComp();
  Wait(0.45s);
  EXPECT_TRUE(scene().Find("Done"));
  Wait(0.1s);
  EXPECT_FALSE(scene().Find("Done"));
  timing::SetScale(1);
}

TEST_F(Behaviours, RelaysPassOnAnAnimationsEndAndASwitch) {
  Ref<Node> relayNode;
  // Shared, because the relay hears its own disabling when the app is torn down after the test.
  const auto said = std::make_shared<std::vector<std::string>>();
  OpenWith([&, said](Node& thing) {
    auto& animator = thing.With<Animator>();
    animator.State({.name = "Bounce", .duration = 0.5s, .pose = [](Node&, float) {}});
    auto& complete = thing.With<AnimationComplete>();
    complete.Receiver.Add(thing, [said] { said->push_back("complete"); });
    animator.At("Bounce", 1, complete, &AnimationComplete::Complete);
    animator.At("Bounce", 1, thing.With<StopAnim>(), &StopAnim::End);
    relayNode = thing.Add("Relay");
    auto& relay = relayNode->With<EnableDisable>();
    relay.oNEnable.Add(thing, [said] { said->push_back("on"); });
    relay.oNDisable.Add(thing, [said] { said->push_back("off"); });
  });
  Wait(0.6s);
  EXPECT_FALSE(Find("Thing").Get<Animator>()->enabled());
  relayNode->SetActive(false);
  relayNode->SetActive(true);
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
  Wait(0.25s);
  EXPECT_FLOAT_EQ(Find("Callout").position().x, 8);
  EXPECT_EQ(Count("sound", "kit/coin"), 1);

  Tap("Door");
  EXPECT_EQ(Count("sound", "kit/win"), 1);
  WaitForScene(kk::shell::kMenuScene);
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
  Find("Player").SetPosition({0.9f, 0, 0});
  Step(2);
  EXPECT_TRUE(Find("Gate").Get<BoxCollider2D>()->enabled());

  const auto area = Find("Wind").Get<CircleCollider2D>();
  EXPECT_TRUE(area->trigger);
  EXPECT_EQ(area->radius(), 50);
  const auto wind = Find("Wind").Get<AreaEffector2D>();
  EXPECT_EQ(wind->forceMagnitude, 20);
  EXPECT_EQ(wind->forceVariation, std::floor(wind->forceVariation));
  EXPECT_GE(wind->forceVariation, 0);
  EXPECT_LE(wind->forceVariation, 14);
  EXPECT_GE(wind->forceAngle, 0);
  EXPECT_LE(wind->forceAngle, 349);
}

TEST(AspectRatios, AreTheSmallestWholeOnesAndZeroWithNoHeight) {
  const std::pair<Vec2, Vec2> cases[] = {{{1280, 720}, {16, 9}},
                                         {{1080, 1920}, {9, 16}},
                                         {{1000, 1000}, {1, 1}},
                                         {{0, 0}, {0, 0}},
                                         {{5, 0}, {0, 0}}};
  for (const auto& [size, ratio] : cases) EXPECT_EQ(AspectRatio::GetAspectRatio(size), ratio);
}

TEST(Boosters, NeverRunBelowZero) {
  GameData data;
  data.UseBooster(BoosterType::CTool);
  data.UseBooster(BoosterType::CTool);
  data.AddBooster({BoosterType::CTool, 3});
  EXPECT_EQ(data.Boosters[1].number, 3);
}

}  // namespace
}  // namespace kk::shell
