#include "engine/tween/animator.h"
#include "engine/tween/preset.h"
#include "support/engine_test.h"

namespace kk {
namespace {

class Tweens : public EngineTest {
 protected:
  float X() const { return box.position().x; }

  Node& box = scene().Add("Box");
  Node& owner = scene().Add("Owner");
  int calls = 0;
  std::function<void()> count = [this] { ++calls; };
};

TEST(Eases, AllRunFromZeroToOneWithoutAJump) {
  for (int ease = 0; ease <= static_cast<int>(Ease::InOutBounce); ++ease) {
    float last = 0;
    for (int i = 0; i <= 1000; ++i) {
      const float value = Eased(static_cast<Ease>(ease), static_cast<float>(i) / 1000);
      ASSERT_NEAR(std::exchange(last, value), value, 0.05f) << "ease " << ease << " at " << i;
    }
    EXPECT_EQ(last, 1);
  }
}

TEST_F(Tweens, TheStartValueIsTakenAfterTheDelayAndTheLaterTweenWins) {
  tween::MoveX(box, 100, 2s).Delay(1s);
  tween::MoveX(box, 4, 1s).Relative().Ease(Ease::Linear).Delay(0.5s).OnComplete(owner, count);
  box.At(6, 1).Hidden();
  RunFor(1.5s);
  EXPECT_THAT(box.position(), IsNear(Vec3(10, 1, 0)));
  EXPECT_EQ(calls, 1);
  RunFor(1.5s);
  EXPECT_EQ(X(), 100);
}

TEST_F(Tweens, KillingOrTheEndOfTargetOrOwnerSkipsCompletion) {
  Node& doomed = scene().Add("Doomed");
  tween::MoveX(box, 1, 1s).OnComplete(owner, count).Kill();
  tween::MoveX(doomed, 1, 1s).OnComplete(owner, count);
  tween::MoveY(box, 1, 1s).OnComplete(doomed, count);
  doomed.Destroy(0.5s);
  RunFor(2s);
  EXPECT_EQ(calls, 0);
  EXPECT_THAT(box.position(), IsNear(Vec3(0, 1, 0)));
}

TEST_F(Tweens, LoopsEndWhereTheirKindSays) {
  for (const auto& [loop, end] : {std::pair{Loop::Restart, 2.f}, {Loop::Yoyo, 0.f}, {Loop::Onward, 8.f}}) {
    tween::MoveX(box.At(0, 0), 2, 0.11s).Loops(4, loop);
    RunFor(1s);
    EXPECT_FLOAT_EQ(X(), end);
  }
}

TEST_F(Tweens, ALoopingSequenceRunsItsStepsInOrderOnEveryPass) {
  std::vector<float> seen;
  const auto look = [&] { seen.push_back(X()); };
  Sequence(owner)
      .Call(owner, look)
      .Then(tween::MoveX(box, 1, 0.1s))
      .With(tween::MoveY(box, 5, 0.2s))
      .Call(owner, look)
      .Wait(0.1s)
      .Then(tween::MoveX(box, 2, 0.1s).Relative())
      .Call(owner, look)
      .Loops(2)
      .OnComplete(owner, count);
  RunFor(0.8s);
  EXPECT_THAT(seen, testing::ElementsAre(0, 1, 3, 0, 1, 3));
  EXPECT_EQ(calls, 1);
}

TEST_F(Tweens, AnEmptySequenceCompletesOnALaterFrame) {
  box.With<Component>().After(0s, [&] { Sequence(owner).OnComplete(owner, count); });
  Step();
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(Tweens, TurnsTakeTheShortWayUnlessAskedNotTo) {
  const auto halfway = [&](Vec3 from, Vec3 to, tween::Turn turn) {
    box.Turned(from);
    tween::Rotate(box, to, 1s, turn).Ease(Ease::Linear);
    RunFor(0.5s);
    tween::Kill(box);
    return box.rotation();
  };
  EXPECT_LT(Angle(halfway({0, 0, 350}, {0, 0, 30}, tween::Turn::Shortest), Euler(0, 0, 10)), 0.1f);
  EXPECT_LT(Angle(halfway({0, 0, 0}, {0, 0, 400}, tween::Turn::Past360), Euler(0, 0, 200)), 0.1f);
  EXPECT_LT(Angle(halfway({120, 0, 0}, {160, 0, 0}, tween::Turn::Shortest), Euler(140, 0, 0)), 0.1f);
}

TEST_F(Tweens, OverlappingWobblesLeaveNoDrift) {
  tween::MoveLocalX(box, 3, 0.4s);
  for (int i = 0; i < 5; ++i) {
    tween::PunchScale(box, Vec3(0.3f), 0.3s);
    tween::ShakePosition(box, {1, 1, 0}, 0.5s);
    RunFor(0.1s);
  }
  EXPECT_NE(box.localScale(), Vec3(1));
  RunFor(1s);
  EXPECT_THAT(box.localScale(), IsNear(Vec3(1)));
  EXPECT_THAT(box.position(), IsNear(Vec3(3, 0, 0)));
}

TEST_F(Tweens, APresetRestartsFromItsFirstStartAndPlaysBack) {
  auto& preset = box.With<TweenPreset>("In", [](Node& node) { return tween::MoveX(node, 2, 1s).Relative(); });
  for (int i = 0; i < 2; ++i) {
    TweenPreset::RestartAll("In");
    RunFor(2s);
    EXPECT_EQ(X(), 2);
  }
  preset.PlayBackwards();
  RunFor(1.1s);
  EXPECT_EQ(X(), 0);
  EXPECT_FALSE(preset.playing());
}

TEST_F(Tweens, AnAnimatorFollowsTriggersAndFiresEachCueOnceAPass) {
  auto& animator =
      box.With<Animator>()
          .State({.name = "Idle"})
          .State(
              {.name = "Open", .duration = 1s, .next = "Spin", .pose = [](Node& n, float t) { n.At(t, 0); }})
          .State({.name = "Spin", .duration = 0.5s, .loops = true})
          .OnTrigger("open", "Open", "Idle")
          .At("Open", 0, owner, count)
          .At("Spin", 0.5f, owner, count);
  animator.speed = 2;
  animator.SetTrigger("open");
  RunFor(1.05s);
  EXPECT_EQ(animator.state(), "Spin");
  EXPECT_EQ(X(), 1);
  EXPECT_EQ(calls, 3);

  box.Hidden().SetActive(true);
  EXPECT_EQ(animator.state(), "Idle");
}

}  // namespace
}  // namespace kk
