/*
 * Checks when coroutines and delayed calls of a component run, and what ends them. The actor
 * writes down the frame number at each mark, so the expected lists are frame numbers at 60 frames
 * a second.
 */
#include "support/engine_test.h"

namespace kk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Actor final : public Component {
 public:
  std::vector<std::int64_t> frames;

  void Mark() { frames.push_back(timing::Frame()); }

  Routine Tick(int times, Seconds gap) {
    for (int i = 0; i < times; ++i) {
      Mark();
      co_await Wait(gap);
    }
  }

  Routine Fail() {
    co_await NextFrame();
    throw std::runtime_error("broken");
  }
};

class Scheduling : public EngineTest {
 protected:
  Actor& actor = scene().Add("Actor").With<Actor>();
};

TEST_F(Scheduling, RoutinesRunAtOnceNestAndKeepTheirCaptures) {
  // The captures must outlive this temporary lambda, as the gap is read two frames later.
  actor.Start([this, gap = std::make_shared<Seconds>(0.2s)]() -> Routine {
    co_await actor.Tick(2, 0s);
    co_await actor.Start(actor.Tick(2, *gap));
    actor.Mark();
  });
  RunFor(1s);
  // A wait of zero still takes a frame, giving 0 and 1, and the nested routine hands over within
  // frame 2. A gap of 0.2 s is 12 frames, so the next mark is at 14 and the last wait ends at 26.
  // Awaiting a started routine costs one more frame, hence 27.
  EXPECT_THAT(actor.frames, ElementsAre(0, 1, 2, 14, 27));
}

TEST_F(Scheduling, DeactivationEndsRoutinesButNotDelayedCalls) {
  const RoutineHandle ticking = actor.Start(&Actor::Tick, 100, 0s);
  actor.After(0.1s, &Actor::Mark);
  // Disabling the component leaves the routine running, which explains the mark in frame 1; hiding
  // the node ends it.
  actor.SetEnabled(false);
  Step();
  actor.node().SetActive(false);
  EXPECT_FALSE(ticking.running());
  RunFor(1s);
  EXPECT_THAT(actor.frames, ElementsAre(0, 1, 6));
}

TEST_F(Scheduling, MemberFunctionsIdentifyWhatToCancel) {
  actor.Start(&Actor::Tick, 100, 0s);
  actor.Every(0s, 0.5s, &Actor::Mark);
  actor.Stop(&Actor::Tick);
  RunFor(1s);
  actor.Cancel(&Actor::Mark);
  RunFor(1s);
  // Tick marks frame 0 before it is stopped. The repeating call then runs in frames 1, 30 and 60
  // until it is cancelled.
  EXPECT_THAT(actor.frames, ElementsAre(0, 1, 30, 60));
}

TEST_F(Scheduling, DelayedCallsRunByDeadlineThenInTheOrderGiven) {
  std::string order;
  actor.After(0.01s, [&] { order += "b"; });
  actor.After(0.01s, [&] { order += "c"; });
  actor.After(0.005s, [&] { order += "a"; });
  // One step of about 0.0167 s passes all three deadlines at once.
  Step();
  EXPECT_EQ(order, "abc");
}

TEST_F(Scheduling, OnlyRealTimePassesWhileTheScaleIsZero) {
  timing::SetScale(0);
  actor.After(0.1s, &Actor::Mark);
  actor.After(0.5s, &Actor::Mark, Clock::Real);
  RunFor(1s);
  EXPECT_THAT(actor.frames, ElementsAre(30));
}

TEST_F(Scheduling, AnErrorInANestedRoutineEndsTheWholeOne) {
  actor.Start([this]() -> Routine {
    co_await actor.Fail();
    actor.Mark();
  });
  Step(3);
  EXPECT_THAT(actor.frames, testing::IsEmpty());
  EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("broken")));
}

TEST_F(Scheduling, ARoutineThatDestroysItsOwnerRunsOnToItsNextWait) {
  int steps = 0;
  actor.Start([&]() -> Routine {
    co_await NextFrame();
    actor.node().DestroyNow();
    // This still runs after the owner is gone, because the routine ends only at its next wait.
    ++steps;
    co_await NextFrame();
    ++steps;
  });
  Step(5);
  EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace kk
