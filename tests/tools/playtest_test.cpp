/*
 * Tests the play test's own tools on the sandbox scene: taps, visibility, scrolling, restarts, the
 * monkey, pinches and scripts. The fixture opens the sandbox before each test, and Script runs a
 * text through the same driver and returns what it printed. Results are read back from the screen,
 * the log and the store, where the number of drops is kept under "Drops".
 */
#include <sstream>

#include "app/sandbox.h"
#include "engine/core/calendar.h"
#include "engine/input/input.h"
#include "engine/ui/group.h"
#include "playtest/monkey.h"
#include "playtest/script.h"
#include "support/play_test.h"

namespace kk {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

class DriverTest : public PlayTest {
 protected:
  DriverTest() { Open("Sandbox", BuildSandbox); }

  std::string Script(const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out;
    playtest::RunScript(*this, in, out);
    return out.str();
  }
};

TEST_F(DriverTest, EveryKindOfTargetReachesTheButtonThroughTheScreen) {
  // Five ways to name one button: by name, by path, by node, by screen point and by world point.
  // The count and the haptics must both come to five.
  Tap("Drop");
  Tap("Canvas/Drop");
  Tap(Find("Drop"));
  Tap({540, 100});
  Tap(WorldPoint(0, -8.6f));
  EXPECT_EQ(TextOf("Count"), "5");
  EXPECT_EQ(Count("haptic", "light"), 5);

  // The button is still there, but its canvas no longer takes touches, so the tap must leave the
  // count alone.
  Find("Canvas").With<ui::Group>().blocksTouches = false;
  Tap("Drop");
  EXPECT_EQ(TextOf("Count"), "5");
}

TEST_F(DriverTest, ShowingMeansThatAPlayerCouldSeeIt) {
  const std::function<void(Node&)> waysToHide[] = {
      [](Node& node) { node.SetActive(false); },
      [](Node& node) { node.SetLocalScale(0); },
      [](Node& node) {
        // The node stays active and at full size; only its place hides it.
        node.Translate({5000, 0, 0});
      },
      [](Node& node) { node.parent()->With<ui::Group>(0); },
  };
  for (const auto& hide : waysToHide) {
    // Opening the scene afresh undoes the last way of hiding, so each is tried alone.
    Open("Sandbox");
    Step();
    EXPECT_THAT(ShownTexts(), Contains("0"));
    hide(Find("Count"));
    EXPECT_FALSE(IsShowing("Count"));
    EXPECT_THAT(ShownTexts(), testing::Not(Contains("0")));
  }
}

TEST_F(DriverTest, ARowOutOfViewCanBeTappedOnlyAfterScrollingToIt) {
  EXPECT_THROW(Tap("Row 29"), playtest::Error);
  ClearLog();
  // The far row comes first, so the list must also scroll back.
  for (const char* row : {"Row 29", "Row 12", "Row 0"}) {
    ScrollTo(row);
    Tap(row);
    EXPECT_EQ(Count("log", row), 1);
  }
  // Three entries in all show that no neighbouring row was hit on the way.
  EXPECT_EQ(std::ranges::count_if(Logged("log"), [](auto& text) { return text.starts_with("Row"); }), 3);
}

TEST_F(DriverTest, ARestartKeepsTheDataAndMovesTheCalendar) {
  Tap("Drop");
  const calendar::Time left = calendar::Now();
  Restart(24h);
  EXPECT_EQ(calendar::Now(), left + 24h);
  Open("Sandbox", BuildSandbox);
  Step();
  // The count comes back from the store, while the dropped ball went with the old scene.
  EXPECT_EQ(TextOf("Count"), "1");
  EXPECT_THAT(FindAll("Ball"), IsEmpty());
}

TEST_F(DriverTest, TheMonkeyFindsSmallButtonsAndComesBackToItsScene) {
  Find("List").SetActive(false);
  playtest::Monkey(*this, 1).Play(60s);
  EXPECT_GT(store::GetInt("Drops"), 0);
  // Taking the faults also matters for the fixture, whose destructor would fail the test over any
  // left behind.
  EXPECT_THAT(TakeFaults(), Contains(HasSubstr("Break")));
  // More than one entry means that the scene was opened again after the fixture opened it.
  EXPECT_GT(Count("scene", "Sandbox"), 1);
  EXPECT_EQ(SceneName(), "Sandbox");
}

TEST_F(DriverTest, AScriptPlaysAndReports) {
  const playtest::TemporaryFolder folder;
  // The folder "new" does not exist yet, so taking the picture has to create it.
  const std::filesystem::path picture = folder.path() / "new/a.png", sound = folder.path() / "a.wav";
  const std::filesystem::path around = folder.path() / "b.wav";
  const std::string out = Script(fmt::format(R"(
      set Drops 40  # A comment.
      record "{}"
      tap "Drop"
      wait 0.5
      record end
      down 3 540 100
      up 3
      record "{}" 0.5
      shot "{}"
      get Drops
      set "Player's Apple" "7"
      get "Player's Apple"
      set Fill 2.0
      get Fill
      get Nothing
      tree Count
      stats)",
                                             around.string(), sound.string(), picture.string()));
  // Drops starts at 40 and is pressed twice, by the tap and by finger 3, which makes 42. The
  // quoted 7 stays a text and 2.0 keeps its decimal.
  EXPECT_THAT(out,
              HasSubstr("get Drops = 42\nget Player's Apple = \"7\"\nget Fill = 2.0\nget Nothing = unset\n"));
  EXPECT_THAT(out, testing::ContainsRegex(
                       "Count @ 540 .* \"42\"\nstats scene=\"Sandbox\" objects=[1-9].* draw_calls=[1-9]"));
  EXPECT_TRUE(std::filesystem::exists(picture));
  // Half a second of 16-bit stereo is 22050 * 4 = 88200 bytes; the tolerance leaves room for the
  // header.
  EXPECT_NEAR(std::filesystem::file_size(sound), 44100 * 2, 100);
  EXPECT_GT(std::filesystem::file_size(around), 44100 * 2) << "the tap and the wait were recorded";
}

/// Notes how much closer two fingers came in each frame in which both moved.
class PinchWatcher final : public Component {
 public:
  std::vector<float> closings;

 private:
  void OnFrame() override {
    const auto touches = input::Touches();
    // Frames in which either finger rests are left out, so a pinch that moved the fingers in turn
    // would leave the list empty.
    if (touches.size() != 2 || touches[0].delta == Vec2(0) || touches[1].delta == Vec2(0)) return;
    // Position less delta is where a finger was a frame ago; the difference of the two distances
    // is positive when the fingers close.
    const float before =
        glm::distance(touches[0].position - touches[0].delta, touches[1].position - touches[1].delta);
    closings.push_back(before - glm::distance(touches[0].position, touches[1].position));
  }
};

TEST_F(DriverTest, APinchClosesBothFingersInEveryFrame) {
  Open("Pinch", [](Scene& scene) { scene.Add("Watcher").With<PinchWatcher>(); });
  // Returns a copy of the list as it stands at each call.
  const auto closings = [&] { return scene().Find("Watcher")->Get<PinchWatcher>()->closings; };
  Pinch({540, 960}, 600, 120, 0.2s);
  EXPECT_THAT(closings(), testing::Each(testing::FloatNear(40, 0.01f))) << "480 pixels in 12 frames";
  EXPECT_EQ(closings().size(), 12u);
  Step();
  EXPECT_EQ(input::TouchCount(), 0) << "both lifted";
  Script("pinch 540 960 300 100 0.1");
  // The script's 0.1 s adds 6 frames to the 12 before.
  EXPECT_EQ(closings().size(), 18u);
}

TEST_F(DriverTest, ABadCommandNamesItsLine) {
  // The commands fail in different ways: unknown words, missing, surplus or unreadable arguments,
  // absent targets, a finger that is not down, a recording that was not begun.
  for (const std::string line :
       {"dance", "tap 1", "tap 1 x", "tap \"Nobody\"", "tap \"Drop", "wait -1", "wait nan", "wait 1 2",
        "up 4", "open \"Nowhere\"", "key what", "online maybe", "shot /proc/x.png", "record end"}) {
    EXPECT_THAT([&] { Script("wait 0\n" + line); },
                ThrowsMessage<playtest::Error>(HasSubstr("line 2, `" + line)));
  }
}

}  // namespace
}  // namespace kk
