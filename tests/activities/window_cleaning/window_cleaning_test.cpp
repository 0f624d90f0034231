/*
 * Plays two window scenes with simulated touches: one where a wiper cleans the pane, and one where
 * a bottle must first cover it with foam. The fixture works out its sweeps from the pane's
 * rectangle on screen, so they follow the pane if it moves or changes size. The tests then read
 * strokes, the painted share, visible nodes and the log to see that each phase ends when it should
 * and a fresh window follows.
 */
#include "engine/audio/audio_source.h"
#include "engine/input/key.h"
#include "engine/render/line_renderer.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "shell/gates.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::window_cleaning {
namespace {

using testing::Contains;

class WindowTest : public PlayTest {
 protected:
  Rect Pane() { return ScreenRectOf(Find("Window/View")); }

  /// Takes the wiper and runs it over the whole pane, row by row.
  void WipePane() {
    // The touch starts on the wiper and stays down for the whole sweep, since lifting it sends the
    // wiper back to its place.
    Down(0, "Wiper");
    const Rect pane = Pane();
    bool rightwards = true;
    for (float y = pane.min.y + 40; y < pane.max.y; y += 110, rightwards = !rightwards) {
      for (float x = pane.min.x + 40; x < pane.max.x; x += 50) {
        // Every other row is mirrored, so the finger snakes over the pane without jumping back. On
        // a pane from 100 to 900, x = 140 becomes 860 on a leftward row.
        Move(0, Vec2(rightwards ? x : pane.min.x + pane.max.x - x, y));
      }
    }
    Up(0);
  }

  /// Holds the bottle and sweeps its spray over the pane, row by row.
  void SprayPane() {
    const Vec2 grip = ScreenPointOf(Find("Spray Bottle").position());
    // How far the spray lands from the finger. Taking it off each target puts the spray there, not
    // the grip: with an offset of (0, 200), a target at (500, 900) needs the finger at (500, 700).
    const Vec2 spray = ScreenPointOf(Find("Spray Bottle").Find("Painter")->position()) - grip;
    Down(0, grip);
    const Rect pane = Pane();
    bool rightwards = true;
    // These rows are closer together than in WipePane, 70 against 110, as the foam has to cover at
    // least 0.99 of the pane.
    for (float y = pane.min.y + 20; y < pane.max.y; y += 70, rightwards = !rightwards) {
      for (float x = pane.min.x + 20; x < pane.max.x; x += 60) {
        Move(0, Vec2(rightwards ? x : pane.min.x + pane.max.x - x, y) - spray);
      }
    }
    Up(0);
  }

  int Strokes() { return Find("Window/Strokes").childCount(); }
  float Foamed() { return Find("Grime").Get<Paintable>()->paintedShare(); }
};

using CleanWindowsTest = WindowTest;
using SprayWindowTest = WindowTest;

TEST_F(CleanWindowsTest, AWipedPaneShinesAndTheNextWindowFollows) {
  SetAdsAvailable(false);
  Open("05 CleanWindows");
  const Vec2 rest = ScreenPointOf(Find("Wiper").position());
  WipePane();

  EXPECT_EQ(Count("sound", "window_cleaning/shine"), 1);
  EXPECT_GE(Count("sound", "window_cleaning/squeak"), 1);
  EXPECT_FALSE(Logged("haptic").empty());
  EXPECT_TRUE(IsShowing("Glints"));
  // No time passes between lifting the finger and this check, so the wiper must be back at once,
  // unlike the bottle, which takes a while.
  EXPECT_EQ(ScreenPointOf(Find("Wiper").position()), rest) << "the wiper goes back to its place when let go";

  // Opening the scene may be in the log already; once cleared, an entry can only come from the
  // window that follows.
  ClearLog();
  Wait(3s);
  EXPECT_THAT(Logged("scene"), Contains("05 CleanWindows"));
  EXPECT_EQ(Strokes(), 0);
  EXPECT_FALSE(IsShowing("Glints"));
}

TEST_F(CleanWindowsTest, EachPassOverTheGlassIsAStrokeOfItsOwn) {
  Open("05 CleanWindows");
  const Rect pane = Pane();
  const Vec2 middle = (pane.min + pane.max) / 2.f;
  Down(0, "Wiper");
  for (float x : {-200.f, 0.f, 200.f}) Move(0, middle + Vec2(x, 0));
  // Out over the sill and back in: a second stroke.
  Move(0, Vec2(middle.x, pane.min.y - 150));
  for (float x : {200.f, 0.f, -200.f}) Move(0, middle + Vec2(x, -200));
  Up(0);

  ASSERT_EQ(Strokes(), 2);
  for (const Ref<Node>& stroke : FindAll("Stroke(Clone)")) {
    // One point for each move over the glass; neither the touch on the wiper nor the move over the
    // sill adds any.
    EXPECT_EQ(stroke->Get<LineRenderer>()->points.size(), 3u);
  }
}

TEST_F(CleanWindowsTest, TheWiperSqueaksOnlyOnTheGlass) {
  Open("05 CleanWindows");
  const Rect pane = Pane();
  Down(0, "Wiper");
  for (float x = pane.min.x; x < pane.max.x; x += 60) Move(0, Vec2(x, pane.min.y - 120));
  EXPECT_EQ(Count("sound", "window_cleaning/squeak"), 0) << "along the sill";
  for (float x = pane.min.x + 40; x < pane.max.x; x += 60) Move(0, Vec2(x, pane.min.y + 200));
  Up(0);
  // The many moves of the sweep share one squeak.
  EXPECT_EQ(Count("sound", "window_cleaning/squeak"), 1) << "one sweep over the glass";
}

TEST_F(CleanWindowsTest, TheWiperRestsWhileTheGatesAreClosed) {
  Open("05 CleanWindows");
  const Vec2 rest = ScreenPointOf(Find("Wiper").position());
  shell::StaticScript::canTouchItem = false;
  Drag("Wiper", Vec2(540, 1200));
  EXPECT_EQ(Strokes(), 0);
  EXPECT_EQ(ScreenPointOf(Find("Wiper").position()), rest);
  EXPECT_EQ(Count("sound", "window_cleaning/squeak"), 0);
  // The flag is static and outlasts the scene, so it is set back here. The checks above do not
  // stop the test when they fail, so this line is still reached.
  shell::StaticScript::canTouchItem = true;
}

TEST_F(SprayWindowTest, FoamedPaneIsWipedAndAFreshWindowFollows) {
  SetAdsAvailable(false);
  Open("Spray Window");
  EXPECT_FALSE(IsShowing("Foam"));
  SprayPane();
  EXPECT_GE(Foamed(), 0.99f);
  EXPECT_FALSE(IsShowing("Foam Gauge"));
  EXPECT_GE(Count("sound", "window_cleaning/spray"), 1);

  Wait(1.6s);
  EXPECT_TRUE(IsShowing("Foam"));
  EXPECT_FALSE(IsShowing("Spray Bottle"));
  EXPECT_FALSE(IsShowing("Grime"));

  ClearLog();
  WipePane();
  // The shine and the next scene are expected one step after the wiping ends.
  Step();
  EXPECT_THAT(Logged("log"), Contains("MyLog:SceneAdManager"));
  EXPECT_EQ(Count("sound", "window_cleaning/shine"), 1);
  EXPECT_THAT(Logged("scene"), Contains("Spray Window"));
  EXPECT_FALSE(IsShowing("Foam")) << "a fresh window begins grimy";
}

TEST_F(SprayWindowTest, TheBottleSpraysOnlyOnceItIsBack) {
  Open("Spray Window");
  const Vec2 grip = ScreenPointOf(Find("Spray Bottle").position());
  Drag(grip, grip + Vec2(-300, 500), 0.2s);
  const float sprayed = Foamed();
  // Without some foam here, the check below that nothing was added would prove little.
  ASSERT_GT(sprayed, 0);

  // Still on its way back: no spray.
  Down(0, "Spray Bottle");
  Move(0, grip + Vec2(-400, 600));
  Up(0);
  EXPECT_EQ(Foamed(), sprayed);

  Wait(0.7s);
  // This drag reaches further than the first, so it can foam glass that is still bare.
  Drag(grip, grip + Vec2(-400, 700), 0.2s);
  EXPECT_GT(Foamed(), sprayed);
}

TEST_F(SprayWindowTest, ATapAnywhereSendsTheBottleBackAndOnlySprayingEndsThePhase) {
  Open("Spray Window");
  const Vec2 grip = ScreenPointOf(Find("Spray Bottle").position());
  Tap(Vec2(540, 1300));
  EXPECT_EQ(Foamed(), 0) << "only the bottle sprays";
  Drag(grip, grip + Vec2(-300, 500), 0.2s);
  EXPECT_EQ(Foamed(), 0) << "still on its way back from the tap";

  // A full gauge is noticed only while the bottle sprays.
  Wait(0.7s);
  // Filling the gauge by hand sets it apart from spraying: a second later it still shows, and the
  // next drag ends the phase.
  Find("Foam Gauge/Fill").Get<ui::Image>()->SetFillAmount(1);
  Wait(1s);
  EXPECT_TRUE(IsShowing("Foam Gauge"));
  Drag(grip, grip + Vec2(-300, 500), 0.2s);
  EXPECT_FALSE(IsShowing("Foam Gauge"));
  // The tag changes as soon as the phase ends, while the bottle itself is checked as gone only
  // after a further wait.
  EXPECT_EQ(Find("Spray Bottle").tag(), "Untagged");
  Wait(1.1s);
  EXPECT_FALSE(IsShowing("Spray Bottle"));
  EXPECT_TRUE(IsShowing("Foam"));
}

TEST_F(SprayWindowTest, LeavingInMidSprayLeavesNothingBehind) {
  Open("Spray Window");
  const Vec2 grip = ScreenPointOf(Find("Spray Bottle").position());
  Down(0, grip);
  Move(0, grip + Vec2(-200, 400));
  Move(0, grip + Vec2(-300, 500));
  // Back is pressed with the finger still down, so the scene is left in the middle of a spray.
  Press(Key::Back);
  Up(0);
  WaitForScene("NewSelectionMenu");

  EXPECT_TRUE(shell::GatesOpen());
  for (const Ref<AudioSource>& source : scene().FindAll<AudioSource>(Search::All)) {
    // A source fails only if it is playing a clip of this activity, so the menu may have sounds of
    // its own.
    EXPECT_FALSE(source->playing() && source->clip.name().starts_with("window_cleaning/"))
        << source->clip.name();
  }
}

}  // namespace
}  // namespace kk::window_cleaning
