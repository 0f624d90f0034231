/*
 * Drives two visual helpers frame by frame on a small canvas: a number that rolls towards its
 * target in a text, and a control that pulses chosen blocks and spawns coloured bursts. Step runs
 * a single frame and RunFor a stretch of time, and the expectations then read back texts, scales,
 * colours and node lifetimes. The counter moves by a step fixed when its target is set, so each of
 * its tests sets a start, then a target, then rolls. The pulse is a remembered state that both
 * play and stop can flip, so the order of those calls matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/ui/ui.h"
#include "kit/theme.h"
#include "puzzle_pack/core/effects.h"
#include "support/engine_test.h"

namespace kk::puzzle_pack {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class PackEffectsTest : public EngineTest {
 protected:
  ui::Canvas& canvas = ui::AddCanvas(scene(), "Canvas");
  Node& screen = canvas.node().Add("Screen");

  OverlayNumber& Counter() {
    ui::Text& text = ui::AddText(screen, "Score", "");
    return text.node().With<OverlayNumber>();
  }
  /// What the counter shows on each of the next frames, until it rests.
  std::vector<std::string> Roll(OverlayNumber& counter) {
    std::vector<std::string> shown;
    // The cap of 200 frames ends the loop even when the target is never reached, so a counter that
    // sticks gives a wrong list and not a hang.
    while (counter.StartNumber() != counter.endNumber && shown.size() < 200) {
      Step();
      shown.push_back(counter.node().Get<ui::Text>()->text());
    }
    return shown;
  }
};

TEST_F(PackEffectsTest, TheCounterRisesWithinThirtyFramesAndFallsByItsRoundedUpStep) {
  OverlayNumber& counter = Counter();
  counter.Reset();
  EXPECT_EQ(counter.node().Get<ui::Text>()->text(), "0");
  counter.setNum(45);
  // The step is the distance over thirty, rounded up: 45 / 30 = 1.5 gives 2. The even numbers 2 to
  // 44 take 22 frames, and the last frame is cut short at 45 so as not to pass the target.
  EXPECT_EQ(counter.step, 2);
  std::vector<std::string> rise;
  for (int n = 2; n <= 44; n += 2) rise.push_back(std::to_string(n));
  rise.push_back("45");
  EXPECT_THAT(Roll(counter), ElementsAreArray(rise));

  // Down by less than thirty: a step of nothing, so it lands at once. Down by more: one at a time.
  counter.SetStartNumber(100);
  counter.setNum(80);
  // Rounding up works towards zero for a fall: -20 / 30 is about -0.67 and becomes 0, while -45 /
  // 30 = -1.5 below becomes -1 and needs 45 frames.
  EXPECT_EQ(counter.step, 0);
  EXPECT_THAT(Roll(counter), ElementsAre("80"));
  counter.SetStartNumber(45);
  counter.setNum(0);
  EXPECT_EQ(counter.step, -1);
  EXPECT_EQ(Roll(counter).size(), 45u);

  // From a thousand on, the scene's format.
  counter.m_formatString = "{0}!";
  counter.Reset();
  counter.setNum(1500);
  EXPECT_EQ(counter.step, 50);
  const std::vector<std::string> shown = Roll(counter);
  // 1500 / 30 = 50 a frame. Index 18 is the nineteenth frame, 19 * 50 = 950, still plain; the next
  // reaches 1000, the first value to take the format.
  ASSERT_EQ(shown.size(), 30u);
  EXPECT_EQ(shown[18], "950");
  EXPECT_EQ(shown[19], "1000!");
  EXPECT_EQ(shown.back(), "1500!");

  // A new target mid-roll steps from what shows.
  counter.Reset();
  counter.setNum(300);
  Step(10);
  counter.setNum(400);
  // Ten frames of 300 / 30 = 10 have brought the display to 100, so the new step is (400 - 100) /
  // 30 = 10. Measured from zero it would be 14, and from the old target 4.
  EXPECT_EQ(counter.step, 10);
}

TEST_F(PackEffectsTest, ACounterWithoutATextTakesNoTarget) {
  OverlayNumber& bare = screen.Add("Bare").With<OverlayNumber>();
  bare.setNum(30);
  EXPECT_EQ(bare.endNumber, 0);
  bare.SetStartNumber(7);
  EXPECT_EQ(bare.StartNumber(), 7);
}

TEST_F(PackEffectsTest, ThePulseFlipsOnEachStartOrStopOfAChoiceOfKindOneToThree) {
  auto& effects = screen.Add("Effects").With<ParticlesControl>();
  EXPECT_EQ(ParticlesControl::GetInstance().get(), &effects);
  std::vector<Ref<Node>> row;
  for (int i = 0; i < 3; ++i) row.push_back(screen.Add(fmt::format("Block {}", i)));

  effects.StopChooseAllEffic();
  EXPECT_FALSE(effects.isRunninig);
  // A choice of another kind is remembered, and pulses nothing.
  effects.PlayChooseAllEffic(row, 4);
  EXPECT_FALSE(effects.isRunninig);
  effects.StopChooseAllEffic();
  EXPECT_FALSE(effects.isRunninig);

  effects.PlayChooseAllEffic(row, 2);
  EXPECT_TRUE(effects.isRunninig);
  EXPECT_EQ(effects.m_actions.size(), 3u);
  // Half a second in, the blocks are at their smallest, and by 0.95 seconds they are back at full
  // width. The pulse holds z at 0.5 throughout; only the stop further down brings it back to 1.
  RunFor(0.5s);
  for (const Ref<Node>& block : row)
    EXPECT_THAT(block->localScale(), IsNear(Vec3(0.95f, 0.95f, 0.5f), 0.01f));
  RunFor(0.45s);
  EXPECT_THAT(row[1]->localScale(), IsNear(Vec3(1, 1, 0.5f), 0.01f));
  RunFor(0.3s);
  effects.StopChooseAllEffic();
  EXPECT_FALSE(effects.isRunninig);
  EXPECT_TRUE(effects.m_actions.empty());
  RunFor(0.3s);
  for (const Ref<Node>& block : row) EXPECT_THAT(block->localScale(), IsNear(Vec3(1)));
  // A second stop starts it again.
  effects.StopChooseAllEffic();
  EXPECT_TRUE(effects.isRunninig);

  // Nothing to pulse: nothing changes, not even the state.
  effects.PlayChooseAllEffic({}, 1);
  // The pulse was running, so a flip would show here as false. The kind is stored all the same, as
  // the next line checks.
  EXPECT_TRUE(effects.isRunninig);
  EXPECT_EQ(effects.currentChooseType, 1);
}

TEST_F(PackEffectsTest, EachBurstTakesItsColourBesideTheScreenAndIsGoneTwoSecondsLater) {
  Node& board = screen.Add("Board");
  auto& effects = board.Add("Effects").With<ParticlesControl>();
  // Positions and colours are paired by index, so the blue burst belongs at (3, 4, 0).
  effects.PlayExplodeEffic(std::vector<Vec3>{{1, 2, 0}, {3, 4, 0}},
                           std::vector<Color>{kit::kPink, kit::kBlue});
  Step();
  // The bursts are looked for among the children of the board, beside the node that carries the
  // control and not below it.
  const auto bursts = board.children();
  std::vector<Ref<Node>> made;
  for (Node& child : bursts) {
    if (child.name() == "eff_comp(Clone)") made.push_back(child);
  }
  ASSERT_EQ(made.size(), 2u);
  // The last entry first.
  EXPECT_THAT(made[0]->position(), IsNear(Vec3(3, 4, 0)));
  EXPECT_EQ(made[0]->Find("child")->Get<ParticleSystem>()->color(), kit::kBlue);
  EXPECT_EQ(made[1]->Find("child")->Get<ParticleSystem>()->color(), kit::kPink);
  EXPECT_TRUE(made[1]->Get<ParticleSystem>()->playing());
  RunFor(1.9s);
  // These references turn false once their node is destroyed, which places the end of the bursts
  // between 1.9 and about 2.05 seconds.
  EXPECT_TRUE(made[0]);
  RunFor(0.15s);
  EXPECT_FALSE(made[0]);
  EXPECT_FALSE(made[1]);
}

}  // namespace
}  // namespace kk::puzzle_pack
