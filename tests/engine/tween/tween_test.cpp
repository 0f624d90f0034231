/*
 * Starts tweens, sequences, presets and animators on nodes, runs simulated time, and checks where
 * the values stand midway and at the end. The shared fixture offers a box to move, an owner for
 * callbacks and a counter that completions and cues raise. Linear easing is used where a midway
 * value is checked, so it can be worked out by hand; tolerances there allow for a frame more or
 * less.
 */
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animator.h"
#include "engine/tween/preset.h"
#include "engine/ui/ui.h"
#include "support/engine_test.h"

namespace kk {
namespace {

class Tweens : public EngineTest {
 protected:
  float X() const { return box.position().x; }

  Node& box = scene().Add("Box");
  Node& owner = scene().Add("Owner");
  int calls = 0;
  // Captures the fixture, so it raises the same `calls` from whichever tween, sequence or animator
  // holds it.
  std::function<void()> count = [this] { ++calls; };
};

TEST(Eases, AllRunFromZeroToOneWithoutAJump) {
  // The loop relies on InOutBounce being the last ease; one added after it would not be covered.
  for (int ease = 0; ease <= static_cast<int>(Ease::InOutBounce); ++ease) {
    float last = 0;
    for (int i = 0; i <= 1000; ++i) {
      const float value = Eased(static_cast<Ease>(ease), static_cast<float>(i) / 1000);
      // Compares with the previous sample and stores the new one in one go. At i = 0 the previous
      // value is 0, so this also checks the start.
      ASSERT_NEAR(std::exchange(last, value), value, 0.05f) << "ease " << ease << " at " << i;
    }
    EXPECT_EQ(last, 1);
  }
}

TEST_F(Tweens, TheStartValueIsTakenAfterTheDelayAndTheLaterTweenWins) {
  tween::MoveX(box, 100, 2s).Delay(1s);
  // Starts at 0.5 s, when the box has already been put at x = 6, and adds 4, so it ends on 10 at
  // 1.5 s. The first tween has been running since 1 s, but the later one wins while both run;
  // afterwards the first carries on to 100.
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
  // The target outlives the owner here, so the move still finishes at y = 1 and just its callback
  // is dropped.
  tween::MoveY(box, 1, 1s).OnComplete(doomed, count);
  // Ends both tweens' ties halfway through their second: as the target of one and as the owner of
  // the other's callback.
  doomed.Destroy(0.5s);
  RunFor(2s);
  EXPECT_EQ(calls, 0);
  EXPECT_THAT(box.position(), IsNear(Vec3(0, 1, 0)));
}

TEST_F(Tweens, LoopsEndWhereTheirKindSays) {
  // After four passes of 2, Restart stands at 2, Yoyo is back at 0 after an even number, and
  // Onward has added up 4 * 2 = 8.
  for (const auto& [loop, end] : {std::pair{Loop::Restart, 2.f}, {Loop::Yoyo, 0.f}, {Loop::Onward, 8.f}}) {
    tween::MoveX(box.At(0, 0), 2, 0.11s).Loops(4, loop);
    RunFor(1s);
    EXPECT_FLOAT_EQ(X(), end);
  }
}

TEST_F(Tweens, ALoopingSequenceRunsItsStepsInOrderOnEveryPass) {
  std::vector<float> seen;
  const auto look = [&] { seen.push_back(X()); };
  // With joins the step before it, so the second look waits for the longer of the two, 0.2 s. A
  // pass takes 0.2 + 0.1 + 0.1 = 0.4 s, and two fill the 0.8 s run below.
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
  // Each pass sees 0, then 1, then 1 + 2 = 3. The second pass begins at 0 again, so the relative
  // step does not pile up.
  EXPECT_THAT(seen, testing::ElementsAre(0, 1, 3, 0, 1, 3));
  EXPECT_EQ(calls, 1);
}

TEST_F(Tweens, AnEmptySequenceCompletesOnALaterFrame) {
  // Builds the sequence in the middle of a frame; with nothing to wait for, it must still not call
  // back within that same frame.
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
    // Stops the second half of the turn, which would otherwise run on into the next case.
    tween::Kill(box);
    return box.rotation();
  };
  // From 350 to 30 the short way is 40 degrees, through 360, with 370 = 10 halfway; the long way
  // would pass 190.
  EXPECT_LT(Angle(halfway({0, 0, 350}, {0, 0, 30}, tween::Turn::Shortest), Euler(0, 0, 10)), 0.1f);
  // Halfway to 400 is 200. Taken the short way, 400 would count as 40 and give 20.
  EXPECT_LT(Angle(halfway({0, 0, 0}, {0, 0, 400}, tween::Turn::Past360), Euler(0, 0, 200)), 0.1f);
  // Beyond 90 degrees about x, the same rotation can be written with other angles, so a tween that
  // reads angles back could start from the wrong ones.
  EXPECT_LT(Angle(halfway({120, 0, 0}, {160, 0, 0}, tween::Turn::Shortest), Euler(140, 0, 0)), 0.1f);
}

TEST_F(Tweens, AOneAxisTweenMovesThatAxisAlone) {
  struct Case {
    const char* name;
    Tween (*make)(Ref<Node>, float, Seconds);
    Vec3 position;
    Vec3 scale;
  };
  const Case cases[] = {
      {"MoveX", tween::MoveX, {9, 2, 3}, {1, 2, 3}},
      {"MoveZ", tween::MoveZ, {1, 2, 9}, {1, 2, 3}},
      {"ScaleY", tween::ScaleY, {1, 2, 3}, {1, 9, 3}},
      {"ScaleZ", tween::ScaleZ, {1, 2, 3}, {1, 2, 9}},
  };
  // The three axes differ, so a value written to the wrong axis shows. Each case takes one of them
  // to 9; MoveX, for example, passes (1 + 9) / 2 = 5 halfway.
  const Vec3 start(1, 2, 3);
  for (const Case& c : cases) {
    box.At(start).Scaled(start);
    c.make(box, 9, 1s).Ease(Ease::Linear);
    RunFor(0.5s);
    EXPECT_THAT(box.position(), IsNear((start + c.position) / 2.f, 0.1f)) << c.name;
    EXPECT_THAT(box.localScale(), IsNear((start + c.scale) / 2.f, 0.1f)) << c.name;
    RunFor(0.6s);
    EXPECT_THAT(box.position(), IsNear(c.position)) << c.name;
    EXPECT_THAT(box.localScale(), IsNear(c.scale)) << c.name;
  }
}

TEST_F(Tweens, ComponentTweensChangeTheirOwnPropertyOnly) {
  auto& panel = ui::AddBox(ui::AddCanvas(scene()), "Panel");
  panel.SetAnchoredPosition({5, 7});
  tween::MoveAnchoredX(panel, 25, 1s).Ease(Ease::Linear);
  auto& sprite = box.With<SpriteRenderer>();
  sprite.SetColor(Color{0, 0, 1, 1});
  tween::Tint(sprite, Color{1, 0, 0, 0.5f}, 1s).Ease(Ease::Linear);
  RunFor(0.5s);
  // Halfway from 5 to 25 is 15. The y of 7 belongs to no tween and has to be unchanged at the end.
  EXPECT_NEAR(panel.anchoredPosition().x, 15, 0.5f);
  EXPECT_NEAR(sprite.color().r, 0.5f, 0.05f);
  EXPECT_NEAR(sprite.color().b, 0.5f, 0.05f);
  RunFor(0.6s);
  EXPECT_THAT(panel.anchoredPosition(), IsNear(Vec2(25, 7)));
  EXPECT_THAT(Vec4(sprite.color().r, sprite.color().g, sprite.color().b, sprite.color().a),
              IsNear(Vec4(1, 0, 0, 0.5f)));
}

TEST_F(Tweens, APathRunsThroughItsPointsInTheWorldAtAnEvenPace) {
  Node& parent = scene().Add("Parent").At(10, 0);
  Node& walker = parent.Add("Walker");
  // The points are in the world: the walker starts at x = 10 because of its parent. Both legs are
  // 2 long, so at an even pace the corner comes at 0.5 s and (12, 1) at 0.75 s.
  tween::Path(walker, {{12, 0, 0}, {12, 2, 0}}, 1s, tween::PathShape::Straight).Ease(Ease::Linear);
  RunFor(0.5s);
  EXPECT_THAT(walker.position(), IsNear(Vec3(12, 0, 0), 0.05f));
  RunFor(0.25s);
  EXPECT_THAT(walker.position(), IsNear(Vec3(12, 1, 0), 0.05f));
  RunFor(0.3s);
  EXPECT_THAT(walker.position(), IsNear(Vec3(12, 2, 0)));

  // A smooth path bends through the same points and ends on the last.
  float nearestToCorner = 1e9f;
  tween::Path(walker, {{14, 2, 0}, {14, 4, 0}}, 1s).Ease(Ease::Linear);
  // The steps have to outlast the one-second path, since the final check expects the walker at its
  // end.
  for (int i = 0; i < 70; ++i) {
    Step();
    nearestToCorner = std::min(nearestToCorner, glm::distance(walker.position(), Vec3(14, 2, 0)));
  }
  EXPECT_LT(nearestToCorner, 0.05f);
  EXPECT_THAT(walker.position(), IsNear(Vec3(14, 4, 0)));
}

TEST_F(Tweens, EveryWobbleSwingsItsOwnPropertyAndRestsWhereItBegan) {
  enum Property { kPosition, kRotation, kScale };
  struct Case {
    const char* name;
    Tween (*make)(Ref<Node>, Vec3, Seconds, tween::Wobble);
    Property property;
    Vec3 amount;
  };
  const Case cases[] = {
      {"PunchPosition", tween::PunchPosition, kPosition, {0.4f, 0, 0.4f}},
      {"ShakePosition", tween::ShakePosition, kPosition, {0.4f, 0, 0.4f}},
      {"PunchRotation", tween::PunchRotation, kRotation, {0, 0, 20}},
      {"ShakeRotation", tween::ShakeRotation, kRotation, {0, 0, 20}},
      {"PunchScale", tween::PunchScale, kScale, {0.4f, 0, 0.4f}},
      {"ShakeScale", tween::ShakeScale, kScale, {0.4f, 0, 0.4f}},
  };
  // How far each property has gone from the resting pose, in units or degrees.
  const auto away = [&](Property property) {
    switch (property) {
      case kPosition: return glm::distance(box.localPosition(), Vec3(1, 2, 0));
      case kRotation: return Angle(box.localRotation(), Euler(0, 0, 30));
      case kScale: return glm::distance(box.localScale(), Vec3(2));
    }
    return 0.f;
  };
  for (const Case& c : cases) {
    // The resting pose differs from the default in position, rotation and scale, so a wobble that
    // settles at zero or at no rotation is caught.
    box.At(1, 2, 0).Turned(30).Scaled(2);
    c.make(box, c.amount, 0.5s, {});
    float most = 0;
    for (int i = 0; i < 20; ++i) {
      Step();
      for (const Property other : {kPosition, kRotation, kScale}) {
        if (other != c.property) {
          ASSERT_LT(away(other), 0.001f) << c.name << " moved property " << other;
        }
      }
      // Keeps the furthest swing, since a single sample could fall on a moment when the wobble
      // passes through rest.
      most = std::max(most, away(c.property));
    }
    EXPECT_GT(most, 0.1f) << c.name;
    RunFor(0.5s);
    EXPECT_LT(away(c.property), 0.01f) << c.name;
  }
}

TEST_F(Tweens, OverlappingWobblesLeaveNoDrift) {
  tween::MoveLocalX(box, 3, 0.4s);
  for (int i = 0; i < 5; ++i) {
    // Punches last 0.3 s and begin every 0.1 s, so new ones start on a box that is already
    // distorted. Taking that for the resting scale would leave an error behind each time.
    tween::PunchScale(box, Vec3(0.3f), 0.3s);
    tween::ShakePosition(box, {1, 1, 0}, 0.5s);
    RunFor(0.1s);
  }
  // Makes sure that wobbles are still running here, or the return to rest below would prove
  // little.
  EXPECT_NE(box.localScale(), Vec3(1));
  RunFor(1s);
  EXPECT_THAT(box.localScale(), IsNear(Vec3(1)));
  EXPECT_THAT(box.position(), IsNear(Vec3(3, 0, 0)));
}

TEST_F(Tweens, APresetRestartsFromItsFirstStartAndPlaysBack) {
  auto& preset = box.With<TweenPreset>("In", [](Node& node) { return tween::MoveX(node, 2, 1s).Relative(); });
  for (int i = 0; i < 2; ++i) {
    // The second restart must begin from the first start, 0. Beginning from where the box stands
    // would take the relative move to 4.
    TweenPreset::RestartAll("In");
    RunFor(2s);
    EXPECT_EQ(X(), 2);
  }
  preset.PlayBackwards();
  RunFor(1.1s);
  EXPECT_EQ(X(), 0);
  EXPECT_FALSE(preset.playing());
}

TEST_F(Tweens, PresetsPlayAndRewindByIdAcrossTheScene) {
  Node& twin = scene().Add("Twin");
  Node& stranger = scene().Add("Stranger");
  const auto slide = [](Node& node) { return tween::MoveX(node, 3, 1s); };
  box.With<TweenPreset>("Out", slide);
  twin.With<TweenPreset>("Out", slide);
  stranger.With<TweenPreset>("Away", slide);
  TweenPreset::PlayAll("Out");
  RunFor(1.1s);
  EXPECT_EQ(X(), 3);
  EXPECT_EQ(twin.position().x, 3);
  EXPECT_EQ(stranger.position().x, 0);

  TweenPreset::RewindAll("Out");
  // There is no step in between: rewinding puts the nodes back at once.
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(twin.position().x, 0);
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
  // At double speed, Open takes 0.5 s and each pass of Spin 0.25 s. By 1.05 s Open's cue has fired
  // once and two passes of Spin are complete, with the third barely begun: 1 + 2 = 3 calls.
  animator.speed = 2;
  animator.SetTrigger("open");
  RunFor(1.05s);
  EXPECT_EQ(animator.state(), "Spin");
  // Spin has no pose, so the box stays where the end of Open put it.
  EXPECT_EQ(X(), 1);
  EXPECT_EQ(calls, 3);

  // Switching the node off and on again puts the animator back in its first state.
  box.Hidden().SetActive(true);
  EXPECT_EQ(animator.state(), "Idle");
}

TEST_F(Tweens, ACrossFadeBlendsFromTheHeldPoseIntoTheNextState) {
  Node& lid = box.Add("Lid");
  auto& animator = box.With<Animator>()
                       .State({.name = "Shut", .pose = [](Node& n, float) { n.Find("Lid")->At(0, 0); }})
                       .State({.name = "Open", .duration = 1s, .pose = [](Node& n, float t) {
                                 // The new pose starts at 2, well away from the held 0, so a jump
                                 // at the beginning of the fade would show.
                                 n.Find("Lid")->At(0, 2 + t);
                               }});
  RunFor(0.1s);
  animator.CrossFade("Open", 0.5s);
  EXPECT_FLOAT_EQ(lid.localPosition().y, 0) << "no part of the new pose at the start";
  RunFor(0.25s);
  // Half the fade has passed, so the pose counts half: 0.5 * 2.25 = 1.125. The new state's own
  // time has run since the fade began, which is where the 0.25 comes from.
  EXPECT_NEAR(lid.localPosition().y, 0.5f * (2 + 0.25f), 0.05f);
  RunFor(0.3s);
  EXPECT_NEAR(lid.localPosition().y, 2 + 0.55f, 0.05f) << "the new state alone once the fade is over";
}

}  // namespace
}  // namespace kk
