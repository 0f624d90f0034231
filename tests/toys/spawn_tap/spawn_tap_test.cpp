#include <algorithm>

#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "shell/shared_state.h"
#include "shell/toy_frame.h"
#include "support/play_test.h"
#include "toys/spawn_tap/holders.h"
#include "toys/spawn_tap/streams.h"

namespace kk::spawn_tap {
namespace {

using testing::IsEmpty;

class SpawnTapTest : public PlayTest {
 protected:
  /// Copies of that name whose middle is on the screen, lowest first: the ones a player would go for.
  static std::vector<Ref<Node>> OnScreen(std::string_view name) {
    std::vector<Ref<Node>> shown;
    for (const Ref<Node>& node : playtest::FindAll(name)) {
      const Rect place = playtest::ScreenRectOf(*node);
      if (playtest::IsOnScreen(place.center()) && place.center().y > 200 && place.center().y < 1600)
        shown.push_back(node);
    }
    std::ranges::sort(shown, {},
                      [](const Ref<Node>& node) { return playtest::ScreenRectOf(*node).center().y; });
    return shown;
  }

  /// Taps whatever of that name comes on screen, until `done` or the time runs out; how many taps it took.
  int TapUntil(std::string_view name, const std::function<bool()>& done, Seconds limit = 40s) {
    int taps = 0;
    for (Seconds spent = 0s; !done() && spent < limit; spent += 0.35s) {
      if (const auto shown = OnScreen(name); !shown.empty()) {
        Tap(*shown.front());
        ++taps;
      }
      Wait(0.35s);
    }
    return taps;
  }
};

TEST_F(SpawnTapTest, FallingBulbsShatterWhenTappedAndOnlyOnce) {
  Open("Falling Bulbs");
  EXPECT_TRUE(IsShowing("Touch Hint"));
  int shattered = 0;
  TapUntil("Bulb(Clone)", [&] {
    shattered = Count("sound", "spawn_tap/bulb_shatter");
    return shattered >= 10;
  });
  ASSERT_GE(shattered, 10);
  EXPECT_GE(static_cast<int>(Logged("haptic").size()), 10);

  // Just broken: the shards are out, the light is off and the glass is one of the two broken pictures.
  Ref<Node> bulb;
  ASSERT_TRUE(WaitUntil(
      [&] {
        for (const Ref<Node>& shown : OnScreen("Bulb(Clone)")) {
          if (!shown->child(2).activeSelf()) bulb = shown;
        }
        return bool(bulb);
      },
      2s));
  Tap(*bulb);
  Step();
  EXPECT_TRUE(bulb->child(2).activeSelf());
  EXPECT_FALSE(bulb->child(0).activeSelf());
  EXPECT_FALSE(bulb->child(1).child(0).activeSelf());
  EXPECT_THAT(bulb->child(1).Get<ui::Image>()->sprite().name(),
              testing::AnyOf("bulb_broken_a", "bulb_broken_b"));

  // A second tap on it does nothing, and it has dropped out of sight 2 s later.
  const int before = Count("sound", "spawn_tap/bulb_shatter");
  Tap(*bulb);
  EXPECT_EQ(Count("sound", "spawn_tap/bulb_shatter"), before);
  Wait(2.1s);
  EXPECT_FALSE(bulb);

  // The broken bulbs that were still in the line hold back none of the whole ones that reach the bottom.
  Wait(3s);
  EXPECT_LE(playtest::FindAll("Bulb(Clone)").size(), 8u);
}

// Every tenth bulb makes the fall 0.2 s shorter, until it is under 2 s; the bulbs that land are cleared.
TEST_F(SpawnTapTest, TheBulbsFallFasterEveryTenAndNoneIsLeftBelow) {
  Open("Falling Bulbs");
  const auto& controller = *Find("Bulb Controller").Get<BulbNewController>();
  // The tenth bulb comes 3.8 s in and still falls in 3 s; the eleventh is the first to fall faster.
  Wait(0.2s + 9 * 0.4s - 0.05s);
  EXPECT_FLOAT_EQ(controller.BulbMoveTimer, 3) << "nine bulbs, at the old pace";
  Wait(0.1s);
  EXPECT_FLOAT_EQ(controller.BulbMoveTimer, 2.8f);
  Wait(60s);
  EXPECT_LT(controller.BulbMoveTimer, 2);
  EXPECT_GE(controller.BulbMoveTimer, 1.79f);
  // At most the bulbs of one fall are alive at once.
  EXPECT_LE(playtest::FindAll("Bulb(Clone)").size(), 6u);
}

TEST_F(SpawnTapTest, NearBalloonsScoreAndFarOnesOnlyBurst) {
  Open("19 Ballon");
  EXPECT_EQ(TextOf("Score"), "Score: 0");
  TapUntil("Balloon(Clone)", [] { return TextOf("Score") == "Score: 10"; });
  ASSERT_EQ(TextOf("Score"), "Score: 10");
  EXPECT_GE(Count("sound", "spawn_tap/balloon_pop"), 5);
  // A pop flings a few scraps of rubber that are soon gone, not a party's worth of confetti.
  auto& scraps = *Find("Pop Effect").Get<ParticleSystem>();
  EXPECT_GT(scraps.particles().size(), 0u);
  EXPECT_LE(scraps.particles().size(), 80u);
  Wait(1.3s);
  EXPECT_FALSE(scraps.playing());

  // A far balloon swells and shrinks for half a second, with its collider already off, and gives no point.
  Wait(1s);
  Ref<Node> far;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto shown = OnScreen("Sky Balloon(Clone)");
        if (!shown.empty()) far = shown.front();
        return bool(far);
      },
      10s));
  Tap(*far);
  EXPECT_FALSE(far->Get<Collider>()->enabled());
  Wait(0.3s);
  EXPECT_TRUE(far);
  Wait(0.3s);
  EXPECT_FALSE(far);
  EXPECT_EQ(TextOf("Score"), "Score: 10");
  EXPECT_FALSE(Logged("haptic").empty());
}

// The balloons that reach the top go, tapped ones in the stream or not.
TEST_F(SpawnTapTest, TheSkyStreamKeepsNoBalloonPastTheTop) {
  Open("19 Ballon");
  Wait(30s);
  const auto& holder = *Find("Balloons").Get<GameManagerBallon>();
  EXPECT_LE(holder.AllBulloons.size(), 24u);
  for (const Ref<Node>& balloon : playtest::FindAll("Sky Balloon(Clone)"))
    EXPECT_LT(balloon->localPosition().y, 9);
  EXPECT_LE(playtest::FindAll("Balloon(Clone)").size(), 6u);
}

// A holder that only keeps a score has no balloons, and sends nothing up.
TEST_F(SpawnTapTest, AHolderWithNoBalloonsSendsNothingUp) {
  Open("Score Only", [](Scene& scene) {
    shell::AddToyFrame(scene);
    auto& holder = scene.Add("Holder").With<GameManagerBallon>();
    holder.BalloonParent = scene.Add("Sky");
  });
  Wait(5s);
  EXPECT_EQ(Find("Sky").childCount(), 0);
  EXPECT_THAT(Find("Holder").Get<GameManagerBallon>()->AllBulloons, IsEmpty());
}

struct Tapper {
  const char* scene;
  const char* thing;
  const char* sound;
  bool scoreShown;
};

TEST_F(SpawnTapTest, EachTappingToyScoresTenByTouch) {
  for (const Tapper& toy : {Tapper{"53 Brick", "Brick(Clone)", "spawn_tap/brick_crack", true},
                            Tapper{"20 BathTub", "Bubble(Clone)", "spawn_tap/bath_pop", true},
                            Tapper{"56 Ants", "Ant(Clone)", "spawn_tap/ant_crunch", false}}) {
    Open(toy.scene);
    ClearLog();
    if (toy.scoreShown) {
      EXPECT_EQ(TextOf("Score"), "Score: 0") << toy.scene;
    }
    const int taps = TapUntil(toy.thing, [&] { return Count("sound", toy.sound) >= 10; });
    EXPECT_GE(Count("sound", toy.sound), 10) << toy.scene;
    Step();
    if (toy.scoreShown) {
      EXPECT_EQ(TextOf("Score"), fmt::format("Score: {}", taps)) << toy.scene;
    }
    EXPECT_EQ(shell::GameManager::Instance.Score, taps) << toy.scene;
  }
}

// A second bubble burst while the first one's sound still rings makes no new sound, but counts.
TEST_F(SpawnTapTest, ATappedBathBubbleShowsItsBurstForAMoment) {
  Open("20 BathTub");
  Wait(2.5s);
  const auto shown = OnScreen("Bubble(Clone)");
  ASSERT_GE(shown.size(), 2u);
  const Ref<Node> bubble = shown.front();
  Tap(*bubble);
  ASSERT_TRUE(bubble);
  EXPECT_EQ(bubble->Get<SpriteRenderer>()->sprite().name(), "bubble_burst");
  Tap(*shown.back());
  EXPECT_EQ(Count("sound", "spawn_tap/bath_pop"), 1);
  Step();
  EXPECT_EQ(TextOf("Score"), "Score: 2");
  Wait(0.15s);
  EXPECT_FALSE(bubble);
}

TEST_F(SpawnTapTest, LeavingInMidPlayLeavesNothingBehind) {
  for (const char* scene : {"Falling Bulbs", "19 Ballon", "56 Ants", "20 BathTub", "53 Brick"}) {
    Open(scene);
    Wait(2s);
    Down(0, {540, 900});
    LeaveHolding(true);
    Wait(8s);
    EXPECT_FALSE(GameManagerBallon::Instance) << scene;
    EXPECT_FALSE(GameManagerBathtub::Instance) << scene;
    EXPECT_FALSE(BulbNewController::Instance) << scene;
    for (const char* thing : {"Bulb(Clone)", "Balloon(Clone)", "Sky Balloon(Clone)", "Ant(Clone)",
                              "Bubble(Clone)", "Brick(Clone)"}) {
      EXPECT_THAT(playtest::FindAll(thing), IsEmpty()) << scene << " " << thing;
    }
    EXPECT_THAT(SoundsBesideMusic(), IsEmpty()) << scene;
    EXPECT_TRUE(Logged("scene").empty()) << scene;
  }
}

}  // namespace
}  // namespace kk::spawn_tap
