/*
 * Plays the shaving scene by touch and checks what it counts, sounds and shows: one face giving
 * way to the next, the ad after the second, the rasp over the skin, the razor's way home, and
 * leaving in the middle of a countdown. The fixture's sweep aims at whichever face is current, so
 * it serves for face after face. Strokes are counted as children of one node and sounds through
 * the play log. Where an ad is expected, WaitForAds runs before the scene opens.
 */
#include "activities/shaving/shaving.h"
#include "engine/audio/audio_source.h"
#include "engine/input/key.h"
#include "engine/render/sprite_renderer.h"
#include "shell/gates.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::shaving {
namespace {

using testing::Contains;

class ShavingTest : public PlayTest {
 protected:
  /// Takes the razor by its handle and runs it over the lower half of the face, row by row.
  void ShaveFace() {
    // Read afresh on every call, because myObj1 turns to another face once one has been shaven.
    const Vec2 face = ScreenPointOf(Find("Shaving").Get<Shaving>()->myObj1->position());
    Down(0, "Razor");
    bool rightwards = true;
    // Screen y grows upwards and the face's position lies near its chin, so the seven rows run
    // from 230 to 500 pixels above it. Turning round at each row's end keeps the jump to the next
    // row at 45 pixels.
    for (float y = face.y + 230; y < face.y + 530; y += 45, rightwards = !rightwards) {
      for (float x = -280; x <= 280; x += 40) Move(0, Vec2(face.x + (rightwards ? x : -x), y));
    }
    Up(0);
  }

  int Strokes() { return Find("Strokes").childCount(); }
};

TEST_F(ShavingTest, EachShavenFaceMakesWayForTheNextAndEverySecondBringsAnAd) {
  WaitForAds(*this);
  Open("52 shaving");
  Wait(0.5s);

  ShaveFace();
  EXPECT_EQ(Count("sound", "shaving/fresh"), 1);
  EXPECT_GE(Count("sound", "shaving/rasp"), 1);
  EXPECT_FALSE(Logged("haptic").empty());
  EXPECT_GT(Strokes(), 0);
  EXPECT_FALSE(IsShowing("Ad Overlay")) << "the first face brings no ad";
  const int shaven = Strokes();
  Drag("Razor", WorldPoint(0, 0));
  EXPECT_GT(Strokes(), shaven) << "a stroke while the shaven face is admired";

  Wait(1.8s);
  const Ref<Node> second = Find("Shaving").Get<Shaving>()->myObj1;
  EXPECT_EQ(Strokes(), 0) << "the last face's strokes are gone";
  EXPECT_EQ(Vec2(second->position()), Vec2(0, -4.03f));
  // The newcomer carries the clone's name, so the face on its way out can still be looked for as
  // "Face".
  EXPECT_EQ(FindAll("Face(Clone)").size(), 1u);
  Wait(0.6s);
  EXPECT_EQ(FindAll("Face").size(), 0u) << "the shaven face has left";

  ShaveFace();
  EXPECT_EQ(Count("sound", "shaving/fresh"), 2);
  EXPECT_TRUE(IsShowing("Ad Overlay")) << "the second face brings one";
  EXPECT_FALSE(shell::GatesOpen());
  const int strokes = Strokes();
  Drag("Razor", WorldPoint(0, 0));
  EXPECT_EQ(Strokes(), strokes) << "the razor rests during the countdown";

  Wait(3.5s);
  CloseAd(*this);
  Wait(1s);
  EXPECT_TRUE(shell::GatesOpen());
  ShaveFace();
  EXPECT_EQ(Count("sound", "shaving/fresh"), 3);
}

TEST_F(ShavingTest, TheRazorRaspsOnlyOnTheFace) {
  Open("52 shaving");
  Down(0, "Razor");
  for (float x = 3; x > -3; x -= 0.4f) Move(0, WorldPoint(x, -4.5f));
  EXPECT_EQ(Count("sound", "shaving/rasp"), 0) << "below the chin";
  for (float x = -2; x < 2; x += 0.4f) Move(0, WorldPoint(x, 0));
  Up(0);
  // Some ten moves give one rasp, so the sound belongs to the sweep and not to the move.
  EXPECT_EQ(Count("sound", "shaving/rasp"), 1) << "one sweep over the face";
}

TEST_F(ShavingTest, TheRazorGlidesBackToItsRestAndAPressStopsIt) {
  Open("52 shaving");
  const Vec2 rest = ScreenPointOf(Find("Razor").position());
  Drag("Razor", WorldPoint(0, 0));
  Wait(0.2s);
  Down(0, "Razor");
  const Vec2 caught = ScreenPointOf(Find("Razor").position());
  Move(0, caught + Vec2(0, 30));
  // As long as the released razor needs to get home below; a glide that the press had not stopped
  // would be over by now.
  Wait(0.6s);
  EXPECT_NE(ScreenPointOf(Find("Razor").position()), rest);
  Up(0);
  Wait(0.6s);
  EXPECT_LT(glm::distance(ScreenPointOf(Find("Razor").position()), rest), 0.5f);
}

}  // namespace
}  // namespace kk::shaving

namespace kk::shaving {
namespace {

TEST_F(ShavingTest, LeavingDuringTheCountdownLeavesNothingBehind) {
  WaitForAds(*this);
  Open("52 shaving");
  ShaveFace();
  Wait(2.1s);
  ShaveFace();
  ASSERT_TRUE(IsShowing("Ad Overlay"));
  Down(0, "Razor");
  Move(0, WorldPoint(0, 0));
  // Back comes while the finger still holds the razor, and the release follows it.
  Press(Key::Back);
  Up(0);
  WaitForScene("NewSelectionMenu");
  // Outlasts the countdown, so anything it would still set off has happened before the checks.
  Wait(4s);
  CloseAd(*this);
  Wait(0.5s);

  EXPECT_TRUE(shell::GatesOpen());
  EXPECT_FALSE(IsShowing("Ad Overlay"));
  for (const Ref<AudioSource>& source : scene().FindAll<AudioSource>(Search::All)) {
    EXPECT_FALSE(source->playing() && source->clip.name().starts_with("shaving/")) << source->clip.name();
  }
}

}  // namespace
}  // namespace kk::shaving
