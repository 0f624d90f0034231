/*
 * Checks the singleton base and the coroutine helper on tiny scenes built in place, with none of
 * the game's own screens. The singleton test opens two scenes in a row, so the first manager has
 * to outlive its scene. The coroutine tests advance frames with Step and then read what the
 * callbacks recorded.
 */
#include <gmock/gmock.h>

#include "puzzles/water_sort/shared_bases.h"
#include "support/play_test.h"

namespace kk::water_sort {
namespace {

using testing::ElementsAre;

class Keeper final : public SingletonWater<Keeper> {
 public:
  int inits = 0;
  int score = 0;

 private:
  void OnInit() override { ++inits; }
};

class SharedBasesTest : public PlayTest {};

TEST_F(SharedBasesTest, ASecondManagerFromALaterSceneRemovesItselfAndTheFirstKeepsItsState) {
  Open("First", [](Scene& scene) { scene.Add("Keeper").With<Keeper>(); });
  ASSERT_TRUE(Keeper::Instance);
  const Ref<Keeper> first = Keeper::Instance;
  first->score = 7;
  // The newcomer gets a score of 1 so that it can be told from the survivor, which must still hold
  // 7; the steps give it frames to remove itself.
  Open("Second", [](Scene& scene) { scene.Add("Keeper").With<Keeper>().score = 1; });
  Step(2);
  EXPECT_EQ(Keeper::Instance, first);
  EXPECT_EQ(first->score, 7);
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(scene().FindAll<Keeper>().size(), 1u);
}

TEST_F(SharedBasesTest, MovingTowardsAValueReportsEveryFrameAndEndsExactlyOnIt) {
  struct Case {
    float start, end, speed;
    std::vector<float> reported;
  };
  // Frames of 0.1 s of game time.
  const float scale = 6;
  // At speed 4 a 0.1 s frame moves 0.4, so 0 to 1 reports 0.4, 0.8 and then 1 instead of
  // overshooting to 1.2. Equal ends report nothing, yet still finish once.
  const std::vector<Case> cases{{0, 1, 4, {0.4f, 0.8f, 1}}, {3, 3, 4, {}}, {1, 0, 5, {0.5f, 0}}};
  for (const Case& c : cases) {
    std::vector<float> reported;
    int finished = 0;
    Open("Mover", [](Scene& scene) { scene.Add("Host").With<SimpleCoroutine>(); });
    timing::SetScale(scale);
    Step(1);  // a frame of the new length, whose time the first step takes
    scene().Find("Host")->Get<SimpleCoroutine>()->Start(SimpleCoroutine::MoveTowardsEnumerator(
        c.start, c.end, [&](float value) { reported.push_back(value); }, [&] { ++finished; }, c.speed));
    Step(5);
    // Reset before the size check, because a failed ASSERT leaves the test at once.
    timing::SetScale(1);
    ASSERT_EQ(reported.size(), c.reported.size()) << c.start << " to " << c.end;
    for (std::size_t i = 0; i < reported.size(); ++i) EXPECT_NEAR(reported[i], c.reported[i], 1e-5f);
    if (!reported.empty()) {
      EXPECT_EQ(reported.back(), c.end);
    }
    EXPECT_EQ(finished, 1);
  }
}

TEST_F(SharedBasesTest, AHostOfItsOwnGoesWithItsObjectOnceItsActionHasRun) {
  bool ready = false;
  std::vector<std::string> done;
  Open("Hosts", [](Scene& scene) { scene.Add("Panel"); });
  auto& own = SimpleCoroutine::Create({}, true);
  EXPECT_TRUE(own.ownObject());
  EXPECT_EQ(own.node().name(), "SimpleCoroutine");
  own.WaitUntil([&] { return ready; }, [&] { done.push_back("own"); });
  const Ref<Node> panel = scene().Find("Panel");
  auto& borrowed = SimpleCoroutine::Create(panel, true);
  borrowed.WaitUntil([&] { return ready; }, [&] { done.push_back("borrowed"); });
  auto& kept = SimpleCoroutine::Create(panel, false);
  // The flag comes in as a parameter, not a capture: the lambda object dies with this statement,
  // while the coroutine frame keeps its own reference to `ready`.
  kept.Start(SimpleCoroutine::CoroutineEnumerator(
      [](bool& flag) -> Routine { co_await kk::WaitUntil([&flag] { return flag; }); }(ready),
      [&] { done.push_back("nested"); }));
  Step(3);
  EXPECT_TRUE(done.empty());
  EXPECT_TRUE(scene().Find("SimpleCoroutine"));
  ready = true;
  Step(2);
  EXPECT_THAT(done, ElementsAre("own", "borrowed", "nested"));
  EXPECT_FALSE(scene().Find("SimpleCoroutine"));
  ASSERT_TRUE(panel);
  // The one left is `kept`, created with false; `borrowed` removed itself but left the panel
  // standing.
  EXPECT_EQ(panel->GetAll<SimpleCoroutine>().size(), 1u);
}

}  // namespace
}  // namespace kk::water_sort
