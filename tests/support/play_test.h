#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/storage/store.h"
#include "playtest/driver.h"

namespace kk {

/// The scene of the first game in this build's catalogue, for a test that needs a game but not a given one,
/// so that a build of a few games (`-DKK_GAMES=...`) runs it too. The menu, for a game that lives inside it.
std::string FirstGame();

// Inspecting the screen.
using playtest::Find;
using playtest::FindAll;
using playtest::IsShowing;
using playtest::MiddleOf;
using playtest::ScreenPointOf;
using playtest::ScreenRectOf;
using playtest::ShownTexts;
using playtest::TextOf;
using playtest::Tree;
using playtest::WorldPoint;

/// The whole app on a fresh data folder, played through the screen: see playtest::Driver for what a test
/// can do, and playtest/inspect.h for what it can see. Any fault that the engine catches fails the test,
/// and a failed test prints the end of its log and leaves a screenshot in build/failures/.
///
///   using PumpTest = PlayTest;
///
///   TEST_F(PumpTest, TenPumpsBurstTheBalloon) {
///     Open("Pump");
///     for (int i = 0; i < 10; ++i) Tap("Press");
///     EXPECT_FALSE(IsShowing("Balloon"));
///     EXPECT_THAT(Logged("sound"), Contains("pump/burst"));
///   }
class PlayTest : public testing::Test, public playtest::Driver {
 protected:
  /// For another seed or screen shape: `struct TallTest : PlayTest { TallTest() : PlayTest({.size = {540,
  /// 1200}}) {} };`
  explicit PlayTest(playtest::Options options = {});
  ~PlayTest() override;

  Scene& scene() { return scenes::Active(); }

  /// How often exactly this was written on a channel since the last ClearLog.
  int Count(std::string_view channel, std::string_view text) const;

  /// Leaves a game while finger 0 is down: by Home, lifting it first, or by the back key with it still held.
  /// Waits for the menu, then clears the log so that what follows is what went on behind the game.
  void LeaveHolding(bool byHome);
  /// The sounds logged since the last ClearLog, leaving out the menu's music.
  std::vector<std::string> SoundsBesideMusic() const;
  /// Saves the screen as build/showroom/NAME.png, for a test whose point is the picture.
  void Exhibit(std::string_view name);

 private:
  void ExplainFailure();
};

}  // namespace kk
