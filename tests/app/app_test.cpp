/*
 * Plays scenes through playtest::Driver and judges them from outside: by log, picture, heap size,
 * stored values and reported faults. The seed test compares complete runs in fresh drivers, the
 * memory test compares rounds within one fixture, and the save test gives its driver a data folder
 * that cannot be made. Display size parsing is checked alone, with no driver.
 */
#include <fstream>

#include "app/display_size.h"
#include "app/sandbox.h"
#include "playtest/monkey.h"
#include "playtest/process.h"
#include "support/play_test.h"

namespace kk {
namespace {

struct Outcome {
  std::vector<std::string> log;
  Bitmap picture;
};

Outcome PlayWithSeed(std::uint64_t seed) {
  playtest::Driver driver({.seed = seed});
  driver.Open("Sandbox", BuildSandbox);
  playtest::Monkey(driver, 5).Play(8s);
  for (int i = 0; i < 4; ++i) driver.Tap("Drop");
  driver.Wait(1s);

  Outcome outcome{.picture = driver.Picture()};
  for (const LogRecord& record : driver.log()) outcome.log.push_back(Format(record));
  return outcome;
}

TEST(App, TheSameSeedAndInputGiveTheSameLogAndPicture) {
  const Outcome first = PlayWithSeed(7);
  const Outcome other = PlayWithSeed(8);
  // Seed 7 comes back after seed 8, so something the other run left behind in the process could
  // show here too.
  const Outcome again = PlayWithSeed(7);
  EXPECT_EQ(again.log, first.log);
  EXPECT_TRUE(again.picture == first.picture);
  // Without this, a picture that ignores the seed would pass the test.
  EXPECT_FALSE(other.picture == first.picture);
}

using AppTest = PlayTest;

TEST_F(AppTest, AHundredVisitsToASceneDoNotGrowMemory) {
  const auto heapAfterVisits = [this] {
    for (int i = 0; i < 100; ++i) {
      Open("Sandbox", BuildSandbox);
      Tap("Drop");
      if (i % 5 == 0) Draw();
      Open("Empty", [](Scene&) {});
    }
    Draw();
    store::Flush();
    ClearLog();
    return static_cast<std::int64_t>(playtest::HeapBytes());
  };
  Boot();
  Wait(10s);  // The services settle.
  // A braced list is evaluated from left to right, so the rounds run in index order.
  const std::array heap{heapAfterVisits(), heapAfterVisits(), heapAfterVisits()};
  // A cache may fill once, but a leak shows in every round.
  constexpr int kSlack = 100 * 32;
  // The smaller growth counts: 50,000 bytes once and then 0 passes, while 32 bytes a visit makes
  // 3200 in both rounds and fails.
  EXPECT_LT(std::min(heap[1] - heap[0], heap[2] - heap[1]), kSlack);
}

TEST(App, AFolderThatCannotBeSavedInGivesOneWarningAndTheAppRuns) {
  const playtest::TemporaryFolder parent;
  std::ofstream(parent.path() / "file") << "a file, where a folder is needed";
  playtest::Driver driver({.dataFolder = parent.path() / "file/data"});
  driver.Open(FirstGame());
  store::SetInt("coins", 5);
  playtest::Monkey(driver, 3).Play(6s);
  driver.Pause();
  driver.Resume();
  driver.Open("NewSelectionMenu");

  std::vector<std::string> troubles = driver.Logged("warning");
  // Matches both "Cannot" and "cannot"; other warnings are dropped.
  std::erase_if(troubles, [](const std::string& text) { return text.find("annot") == text.npos; });
  EXPECT_THAT(troubles, testing::ElementsAre(testing::HasSubstr("Cannot save")));
  EXPECT_EQ(store::GetInt("coins"), 5);
  EXPECT_THAT(driver.TakeFaults(), testing::IsEmpty());
}

TEST(DisplaySize, AcceptsOnlyTwoSensibleSides) {
  EXPECT_EQ(ParseDisplaySize("540x960"), IVec2(540, 960));
  for (const char* text :
       {"", "540", "540x", "x960", "540x960x2", "0x960", "-540x960", "540x99999999999", "a x b"}) {
    EXPECT_THROW(ParseDisplaySize(text), std::invalid_argument) << text;
  }
}

}  // namespace
}  // namespace kk
