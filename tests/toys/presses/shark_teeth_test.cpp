#include <set>
#include <string>

#include "engine/core/scene.h"
#include "engine/tween/animator.h"
#include "support/play_test.h"
#include "toys/presses/shark_teeth.h"

namespace kk::presses {
namespace {

using SharkTeethTest = PlayTest;

/// The secret tooth, as the scene logs it when it starts.
int LoggedTrigger(const playtest::Driver& test) {
  for (const std::string& line : test.Logged("log")) {
    if (line.ends_with("random")) return std::stoi(line);
  }
  return -1;
}

std::vector<Ref<Node>> Teeth() { return playtest::FindAll("Tooth"); }

// Teeth pushed one by one go in and stay in, and the jaw snaps on the secret one, with the chomp and a pulse;
// then the shark offers to start again, and Replay brings it back with every tooth out.
TEST_F(SharkTeethTest, TheSecretToothSnapsTheJawAndReplayStartsAfresh) {
  Open("Shark Teeth");
  const int trigger = LoggedTrigger(*this);
  ASSERT_GE(trigger, 1);
  ASSERT_LE(trigger, 6);
  const std::vector<Ref<Node>> teeth = Teeth();
  ASSERT_EQ(teeth.size(), 7u);
  std::vector<float> standing;
  for (const Ref<Node>& tooth : teeth) standing.push_back(tooth->localPosition().y);
  auto& head = *Find("Shark/Head").Get<Animator>();
  for (int pushed = 1; pushed <= trigger; ++pushed) {
    EXPECT_TRUE(head.IsIn("Open")) << "before push " << pushed;
    Tap(*teeth[pushed - 1]);
    Wait(0.25s);
    EXPECT_NEAR(teeth[pushed - 1]->localPosition().y, standing[pushed - 1] - 0.03f, 1e-4f);
  }
  EXPECT_TRUE(head.IsIn("Fell"));
  EXPECT_EQ(Count("sound", "presses/tooth"), trigger);
  EXPECT_EQ(Count("sound", "presses/chomp"), 1);
  EXPECT_EQ(static_cast<int>(Logged("haptic").size()), 1);
  EXPECT_LT(Find("Shark/Head").position().y, Find("Shark").position().y + 1.5f) << "the jaw is shut";
  WaitFor("Bitten");
  // The last tooth, still out, lies under the card, which holds the shark still.
  Tap(*teeth.back());
  EXPECT_EQ(Count("sound", "presses/tooth"), trigger);
  Tap("Replay Teeth");
  WaitForScene("Shark Teeth");
  Wait(0.5s);
  EXPECT_TRUE(Find("Shark/Head").Get<Animator>()->IsIn("Open"));
  const std::vector<Ref<Node>> fresh = Teeth();
  for (std::size_t i = 0; i < fresh.size(); ++i) EXPECT_NEAR(fresh[i]->localPosition().y, standing[i], 1e-4f);
}

// A pushed tooth takes no second push, and teeth pushed after the snap bite no more.
TEST_F(SharkTeethTest, APushedToothStaysInAndTheSnapComesOnce) {
  Open("Shark Teeth");
  const std::vector<Ref<Node>> teeth = Teeth();
  Tap(*teeth[0]);
  Wait(0.25s);
  Tap(*teeth[0]);
  EXPECT_EQ(Count("sound", "presses/tooth"), 1);
  for (const Ref<Node>& tooth : teeth) Tap(*tooth);
  EXPECT_EQ(Count("sound", "presses/tooth"), 7);
  EXPECT_EQ(Count("sound", "presses/chomp"), 1);
}

// With five teeth the snap comes with one of the first four, each of which happens, and never the fifth.
TEST_F(SharkTeethTest, TheSnapNeverComesWithTheLastTooth) {
  std::set<int> triggers;
  for (int run = 0; run < 40; ++run) {
    Open("Five Teeth", [](Scene& scene) { scene.Add("Shark").With<SharkController>().toothNumbers = 5; });
    triggers.insert(Find("Shark").Get<SharkController>()->trigger);
  }
  EXPECT_EQ(triggers, (std::set<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace kk::presses
