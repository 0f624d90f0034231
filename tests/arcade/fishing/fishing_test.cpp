#include <fmt/format.h>

#include <limits>

#include "arcade/fishing/fishing.h"
#include "arcade/fishing/swimming_body.h"
#include "engine/physics/body_settings.h"
#include "engine/physics2d/body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/store.h"
#include "engine/ui/image.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::fishing {
namespace {

using testing::Contains;
using testing::Not;

constexpr const char* kCaught = "Wanted/Tally/Caught";

class FishingTest : public PlayTest {
 protected:
  /// The kind that the card shows, as its copies are named: "Goldie" for the picture "fish_goldie".
  static std::string WantedKind() {
    std::string kind = Find("Wanted/Wanted Fish").Get<ui::Image>()->sprite().name().substr(5);
    kind[0] = static_cast<char>(std::toupper(kind[0]));
    return kind;
  }

  static float Fill() { return Find("Wanted/Bar/Fill").Get<ui::Image>()->fillAmount(); }

  /// The swimming fish of a kind that is well within the screen, nearest the hook.
  static Ref<Node> FishToAimAt(const std::string& kind) {
    Ref<Node> best;
    float nearest = 1e9f;
    const Vec3 hook = Find("Hook").position();
    for (const Ref<Node>& fish : FindAll(kind + "(Clone)")) {
      if (!fish || fish->parent()->name() == "Hook") continue;
      const Vec3 at = fish->position();
      if (at.x < -3.5f || at.x > 3.2f) continue;
      const float distance = glm::distance(at, hook);
      if (distance < nearest) nearest = distance, best = fish;
    }
    return best;
  }

  /// Takes the hook and follows a fish of the wanted kind with it until that fish is on the hook, then
  /// lets go. Tries again with another fish if one gets away.
  void CatchOne() {
    const std::string kind = WantedKind();
    const std::string before = TextOf(kCaught);
    for (int attempt = 0; attempt < 40; ++attempt) {
      const Ref<Node> fish = FishToAimAt(kind);
      if (!fish) {
        Wait(0.25s);
        continue;
      }
      Down(0, "Hook");
      for (int frame = 0; frame < 120 && fish && fish->parent()->name() != "Hook"; ++frame)
        Move(0, ScreenPointOf(fish->position() + Vec3(1.1f, 0, 0)));
      Up(0);
      Wait(1.2s);
      if (TextOf(kCaught) != before) return;
    }
    FAIL() << "no " << kind << " was caught";
  }

  /// Catches the level's quota, checking the card after each catch. A fish may also swim into the hook at
  /// rest and be caught without a finger.
  void WinLevel(int level) {
    EXPECT_EQ(TextOf("Wanted/Level"), fmt::format("Level {}", level));
    for (int guard = 0; guard < 10 && TextOf(kCaught) != "05"; ++guard) {
      CatchOne();
      const int caught = std::stoi(TextOf(kCaught));
      EXPECT_EQ(TextOf(kCaught), fmt::format("{:02}", caught));
      EXPECT_FLOAT_EQ(Fill(), caught / 5.f);
    }
    ASSERT_EQ(TextOf(kCaught), "05");
  }
};

// Three levels by touch: each asks for the next kind, ends with the win and the ad's countdown, and comes
// back as the next level; the stored level outlives a restart, while the wanted kind starts over.
TEST_F(FishingTest, ThreeLevelsWonByTouchEachAskForTheNextKind) {
  store::SetInt("FishLevel", 1);
  Open("Fishing");
  WaitForAds(*this);
  const std::vector<std::string> kinds = {"Goldie", "Tang", "Perch"};
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(WantedKind(), kinds[level - 1]);
    ClearLog();
    const int before = std::stoi(TextOf(kCaught));
    WinLevel(level);
    EXPECT_EQ(Count("analytics", fmt::format("Fishing_LC_{}", level)), 1);
    EXPECT_EQ(store::GetInt("FishLevel"), level + 1);
    Wait(1.1s);
    EXPECT_TRUE(IsShowing("Win"));
    EXPECT_FALSE(IsShowing("Hook"));
    EXPECT_EQ(Count("sound", "fishing/win"), 1);
    // A fish may swim into the hook at rest, so a catch may come without a grab.
    EXPECT_GE(Count("sound", "fishing/reel"), 1);
    EXPECT_EQ(Count("sound", "fishing/catch_splash") + Count("sound", "fishing/catch_flip"), 5 - before);
    CloseAd(*this);
    Wait(3s);
    EXPECT_EQ(Count("analytics", fmt::format("Fishing_LS_{}", level + 1)), 1);
    EXPECT_FALSE(IsShowing("Win"));
  }
  EXPECT_EQ(WantedKind(), "Puffer");

  Restart();
  Open("Fishing");
  EXPECT_EQ(TextOf("Wanted/Level"), "Level 4");
  EXPECT_EQ(WantedKind(), "Goldie");
  EXPECT_THAT(Logged("analytics"), Contains("Fishing_LS_4"));
}

// A fish of another kind on the hook is only a sound: nothing is counted.
TEST_F(FishingTest, AnotherKindOnTheHookCountsNothing) {
  Open("Fishing");
  Wait(2.5s);
  Ref<Node> other;
  for (const char* kind : {"Tang", "Perch", "Puffer"})
    if (!other) other = FishToAimAt(kind);
  ASSERT_TRUE(other);
  Down(0, "Hook");
  for (int frame = 0; frame < 120 && other && other->parent()->name() != "Hook"; ++frame)
    Move(0, ScreenPointOf(other->position() + Vec3(1.1f, 0, 0)));
  Up(0);
  Wait(1s);
  EXPECT_GE(Count("sound", "fishing/wrong"), 1);
  EXPECT_EQ(TextOf(kCaught), "00");
}

// Each step spawns one fish, and every third one a wanted fish besides; each swims two legs, to x 0 and then
// -9 in its spawn point's space, at whole heights from -4 to 2, each leg in 0.3 to 1.5 s.
TEST_F(FishingTest, SpawnStepsAndWayPoints) {
  Open("Fishing");
  const auto swimming = [] {
    int count = 0;
    for (const char* kind : {"Goldie", "Tang", "Perch", "Puffer"})
      count += FindAll(fmt::format("{}(Clone)", kind)).size();
    return count;
  };
  Wait(1.75s);
  EXPECT_EQ(swimming(), 2);
  Wait(0.5s);
  EXPECT_EQ(swimming(), 4);
  for (const char* kind : {"Goldie", "Tang", "Perch", "Puffer"}) {
    for (const Ref<Node>& fish : FindAll(fmt::format("{}(Clone)", kind))) {
      const FishMovement& swim = *fish->Get<FishMovement>();
      ASSERT_EQ(swim.fishRandomPosition.size(), 2u);
      EXPECT_EQ(swim.fishRandomPosition[0].x, 0);
      EXPECT_EQ(swim.fishRandomPosition[1].x, -9);
      for (const Vec3& point : swim.fishRandomPosition) {
        EXPECT_GE(point.y, -4);
        EXPECT_LE(point.y, 2);
        EXPECT_EQ(point.y, std::round(point.y));
      }
      EXPECT_GE(swim.fishMovementSpeed, 0.3f);
      EXPECT_LE(swim.fishMovementSpeed, 1.5f);
    }
  }
}

// A fish bends as it swims: a wave that grows along the body beats its tail from side to side, while its
// head hardly moves.
TEST_F(FishingTest, AFishBeatsItsTailAsItSwims) {
  Open("Fishing");
  Wait(1.1s);
  const std::vector<Ref<Node>> fish = FindAll("Body");
  ASSERT_FALSE(fish.empty());
  const Ref<SwimmingBody> body = fish.front()->Get<SwimmingBody>();
  ASSERT_TRUE(body);
  float head = 0, highest = 0, lowest = 0;
  for (int frame = 0; frame < 40 && body; ++frame) {
    Step(1);
    head = std::max(head, std::abs(body->Offset(0)));
    highest = std::max(highest, body->Offset(1));
    lowest = std::min(lowest, body->Offset(1));
  }
  EXPECT_GT(highest, 0.1f);
  EXPECT_LT(lowest, -0.1f);
  EXPECT_LT(head, 0.1f * highest);
}

// The first level of a run, whose kind index has not wrapped, tags the first kind alone; and a run that has
// gone through every kind, its last level won by touch, starts again at the first.
TEST_F(FishingTest, OnlyTheWantedKindCarriesTheTag) {
  const auto tagsAreRight = [](const std::string& wanted) {
    for (const char* kind : {"Goldie", "Tang", "Perch", "Puffer"}) {
      for (const Ref<Node>& fish : FindAll(fmt::format("{}(Clone)", kind)))
        EXPECT_EQ(fish->tag(), kind == wanted ? "Fish" : "Untagged") << kind;
    }
  };
  SetAdsAvailable(false);
  Open("Fishing");
  Wait(3s);
  EXPECT_EQ(WantedKind(), "Goldie");
  tagsAreRight("Goldie");

  FishActivityController::fishSpawn = 3;
  scenes::Reload();
  Wait(3s);
  EXPECT_EQ(WantedKind(), "Puffer");
  tagsAreRight("Puffer");
  WinLevel(1);
  Wait(6s);
  EXPECT_EQ(WantedKind(), "Goldie");
  tagsAreRight("Goldie");
}

// A wanted fish caught after the quota is ignored: one completion, one step of the level and of the kind.
TEST_F(FishingTest, ACatchAfterCompletionIsIgnored) {
  SetAdsAvailable(false);
  Open("Fishing");
  Wait(1s);
  ClearLog();
  for (int i = 0; i < 7; ++i) FishActivityController::Instance->OnFishCaptured();
  EXPECT_EQ(TextOf(kCaught), "05");
  EXPECT_EQ(Count("analytics", "Fishing_LC_1"), 1);
  EXPECT_THAT(Logged("analytics"), Not(Contains("Fishing_LC_2")));
  EXPECT_EQ(store::GetInt("FishLevel"), 2);
  Wait(2.2s);
  EXPECT_EQ(Count("analytics", "InterstitialAd_Failed"), 1);
  Wait(3.5s);
  EXPECT_EQ(TextOf("Wanted/Level"), "Level 2");
  EXPECT_EQ(WantedKind(), "Tang");
}

// The hook's body also hears of the fish that hangs from it; that fish, swum into by another, catches
// nothing.
TEST_F(FishingTest, AFishOnTheHookCatchesNoOther) {
  Open("Hook", [](Scene& scene) {
    Node& hook = scene.Add("Hook");
    hook.With<BoxCollider2D>(Vec2(1, 1)).trigger = true;
    hook.With<Body2D>(BodySettings{.kinematic = true, .gravityScale = 0});
    hook.With<AudioSource>();
    hook.With<FishHook>();
    // Like the game's fish: the mouth at the origin, the body to its right.
    for (const char* name : {"Caught", "Passing"}) {
      Node& fish = scene.Add(name).At(6, 4);
      auto& body = fish.With<BoxCollider2D>(Vec2(2, 0.9f));
      body.offset = {1.15f, 0, 0};
      body.trigger = true;
      fish.With<FishMovement>();
    }
  });
  Node& caught = Find("Caught");
  Node& passing = Find("Passing");
  caught.SetPosition({0.2f, 0, 0});
  Wait(0.1s);
  ASSERT_EQ(caught.parent()->name(), "Hook");
  // Hooked, it turns head up, its body hanging below the hook's grip.
  Wait(0.3s);
  passing.SetPosition({0, -1.8f, 0});
  Wait(0.05s);
  EXPECT_EQ(Count("log", "Fish Captured..."), 1);
  EXPECT_FALSE(passing.parent()) << "the passing fish is not on the hook";
}

// A stored level that no game could have written, or one past which no level could be counted, starts the
// game at level 1, with a line in the log.
TEST_F(FishingTest, ABadStoredLevelStartsAtOne) {
  for (const int stored : {-3, 0, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(stored);
    Restart();
    store::SetInt("FishLevel", stored);
    Open("Fishing");
    EXPECT_EQ(TextOf("Wanted/Level"), "Level 1");
    EXPECT_THAT(Logged("analytics"), Contains("Fishing_LS_1"));
    EXPECT_EQ(Count("warning", fmt::format("FishLevel held {}, which is no level; starting from 1", stored)),
              1);
  }
}

}  // namespace
}  // namespace kk::fishing
