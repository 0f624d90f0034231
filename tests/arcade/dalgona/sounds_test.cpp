/*
 * Counts the entries on the log's sound channel to check how often scratches and cracks are
 * started. The fixture puts the sounds component into a small scene of its own, and the tests then
 * drive it through the static Instance.
 */
#include "arcade/dalgona/sounds.h"
#include "support/play_test.h"

namespace kk::dalgona {
namespace {

using testing::StartsWith;

class DalgonaSoundsTest : public PlayTest {
 protected:
  void SetUp() override {
    Open("Sounds", [](Scene& scene) { AddDalgonaSounds(scene.Add("Candy")); });
  }
  static int Scratches(const std::vector<std::string>& sounds) {
    // Matched by prefix, so a scratch counts whichever number it ends in.
    return static_cast<int>(std::ranges::count_if(
        sounds, [](const std::string& s) { return s.starts_with("dalgona/scratch_"); }));
  }
};

TEST_F(DalgonaSoundsTest, AScratchIsNotCutOffByTheNextStroke) {
  ASSERT_TRUE(DalgonaSounds::Instance);
  ClearLog();
  DalgonaSounds::Instance->Rubbing();
  Step();
  for (int i = 0; i < 3; ++i) {
    DalgonaSounds::Instance->Rubbing();
    Step();
  }
  EXPECT_EQ(Scratches(Logged("sound")), 1);

  // A scratch still playing swallows further strokes, so the second one can be heard only after
  // MainSound has run out.
  ASSERT_TRUE(WaitUntil([] { return !DalgonaSounds::Instance->MainSound->playing(); }, 2s));
  DalgonaSounds::Instance->Rubbing();
  Step();
  EXPECT_EQ(Scratches(Logged("sound")), 2);
}

TEST_F(DalgonaSoundsTest, EveryBreakIsHeard) {
  ClearLog();
  for (int i = 0; i < 2; ++i) {
    DalgonaSounds::Instance->Breaking();
    Wait(1s);
  }
  EXPECT_EQ(Count("sound", "dalgona/crack"), 2);
}

TEST_F(DalgonaSoundsTest, TheInstanceIsTheLatestMade) {
  Open("Again", [](Scene& scene) { AddDalgonaSounds(scene.Add("Candy"), "Second"); });
  ASSERT_TRUE(DalgonaSounds::Instance);
  EXPECT_EQ(DalgonaSounds::Instance->node().name(), "Second");
}

}  // namespace
}  // namespace kk::dalgona
