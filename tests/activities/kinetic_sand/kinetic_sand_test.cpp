/*
 * Drives the Kinetic Sand scene with scripted touches and simulated time, then reads back node
 * positions, logged sounds and the level manager's counters. After Begin a test must take the
 * blade with Down before it calls Cut, which only slides finger 0 and leaves it pressed, so one
 * press can span many cuts. The chain test skips the cutting and calls the manager directly. The
 * last tests check the stored sound setting and what remains after leaving.
 */
#include "activities/kinetic_sand/sand.h"
#include "engine/audio/audio_source.h"
#include "engine/physics3d/physics3d.h"
#include "shell/ads/scene_ad_manager.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::kinetic_sand {
namespace {

using testing::Contains;
using testing::Not;

class KineticSandTest : public PlayTest {
 protected:
  void Begin() {
    SetAdsAvailable(false);
    Open("Kinetic Sand");
    Wait(0.5s);
  }

  Node& Knife() { return Find("Knife"); }
  /// The middle of the blade, where a finger takes hold of it.
  WorldPoint Blade() { return WorldPoint(Knife().position() + Vec3(0, 1.35f, 0)); }

  /// One cut with the knife in hand: down to the board, then up into the band where it slides on.
  void Cut() {
    // Screen y grows upwards: 200 drives the blade down through the sand and 1000 lifts it into
    // the sliding band.
    Slide(0, Vec2(420, 600), 0.1s);
    Slide(0, Vec2(420, 200), 0.3s);
    Slide(0, Vec2(420, 600), 0.1s);
    Slide(0, Vec2(420, 1000), 0.1s);
    // The finger stays at 1000 while the knife slides. At the 1.2 units a second asserted further
    // down, the 0.8 to the next cut takes about 0.67 s, so 0.9 s covers it.
    Wait(0.9s);
  }

  KineticSandLevelManager& manager() { return *KineticSandLevelManager::ins; }
};

TEST_F(KineticSandTest, CuttingEverySliceBringsTheNextBlock) {
  Begin();
  EXPECT_NEAR(Find("Main Camera").position().x, 66.2f, 1e-3f);
  // Held as a Ref because the node is destroyed later in the test; the Ref then tests false, where
  // a plain reference would dangle.
  const Ref<Node> first = Find("Berry Block(Clone)");
  Down(0, Blade());
  const float zBefore = Knife().position().z;
  Cut();
  const Ref<SpongePieces> slice = Find("Slice 1").Get<SpongePieces>();
  EXPECT_EQ(slice->spongeState, SpongeState::Falling);
  EXPECT_NEAR(Knife().position().z, zBefore + 0.8f, 0.05f) << "the knife slides on to the next cut";
  EXPECT_LT(Find("Slice 1").position().z, zBefore - 0.3f) << "the slice topples away from the block";
  EXPECT_THAT(Logged("sound"), Contains("kinetic_sand/cut"));
  EXPECT_THAT(Logged("sound"), Contains("kinetic_sand/thunk"));
  EXPECT_THAT(Logged("sound"), Contains("kinetic_sand/land"));
  Cut();
  EXPECT_EQ(slice->spongeState, SpongeState::Grounded);
  // Runs for 2 and 3, which with the two cuts above makes the four that finish the block.
  for (int i = 2; i < 4; ++i) Cut();
  Up(0);
  Wait(2.5s);

  EXPECT_EQ(manager().positionFactor, 2);
  EXPECT_EQ(Count("sound", "kit/chime"), 1) << "a block cut through is cheered";
  EXPECT_FALSE(first) << "the block left behind is cleared away";
  EXPECT_TRUE(IsShowing("Sunset Block(Clone)"));
  EXPECT_NEAR(Find("Main Camera").position().x, 126.2f, 1e-3f);
  EXPECT_FALSE(manager().GameWin);
  Down(0, Blade());
  Cut();
  EXPECT_EQ(Find("Sunset Block(Clone)/Slice 1").Get<SpongePieces>()->spongeState, SpongeState::Falling);
  Up(0);
}

TEST_F(KineticSandTest, HeldHighTheKnifeSlidesOnAndDippedItGoesBack) {
  Begin();
  const KineticSandLogic& carriage = *Find("Berry Block(Clone)").Get<KineticSandLogic>();
  Down(0, Blade());
  // The same strokes as Cut without its closing wait, so that the knife is caught while it is
  // still sliding.
  Slide(0, Vec2(420, 600), 0.1s);
  Slide(0, Vec2(420, 200), 0.3s);
  Slide(0, Vec2(420, 600), 0.1s);
  Slide(0, Vec2(420, 1000), 0.1s);
  ASSERT_TRUE(Knife().Get<KnifeController>()->updatePos);
  ASSERT_GT(Knife().position().y, 7);
  ASSERT_LT(Knife().position().y, 10);

  const float z = Knife().position().z;
  Wait(0.25s);
  EXPECT_NEAR(Knife().position().z - z, 1.2f * 0.25f, 0.03f) << "a finger held still keeps it sliding";
  Slide(0, Vec2(420, 750), 0.1s);
  ASSERT_LT(Knife().position().y, 7);
  EXPECT_FLOAT_EQ(Knife().position().z, carriage.tempZPos) << "back to where the slide began";
  Up(0);
}

// Component level: the chain's order and the ads it asks for, without cutting four blocks by hand.
TEST_F(KineticSandTest, AfterTheLastBlockTheChainBeginsAgainFurtherAlong) {
  WaitForAds(*this);
  Open("Kinetic Sand");
  // The counter's value before each move decides: 2 is even and shows no ad, the move raises it to
  // 3, and the next move shows one.
  shell::SceneAdManager::instance->adCounter = 2;
  manager().MoveToNextLevel();
  EXPECT_FALSE(IsShowing("Ad Overlay")) << "even before the raise";
  manager().MoveToNextLevel();
  EXPECT_TRUE(IsShowing("Ad Overlay")) << "odd before the raise";
  Wait(4s);
  CloseAd(*this);
  manager().MoveToNextLevel();
  manager().MoveToNextLevel();
  // Four moves in all: the block index wraps to 0 while positionFactor goes on from 1 to 5, which
  // puts the block at 60 * 5 = 300.
  EXPECT_EQ(manager().currentLvlNum, 0);
  EXPECT_EQ(manager().positionFactor, 5);
  EXPECT_EQ(manager().currentLvl->name(), "Berry Block(Clone)");
  EXPECT_FLOAT_EQ(manager().currentLvl->position().x, 300);
  Wait(1.1s);
  EXPECT_NEAR(Find("Main Camera").position().x, 306.2f, 1e-3f);
  EXPECT_EQ(FindAll("Berry Block(Clone)").size(), 1u) << "the blocks left behind are cleared";
}

TEST_F(KineticSandTest, ASlowCutSoundsWithoutAStutter) {
  Begin();
  Down(0, Blade());
  // A first let-go, so that the next pick-up does not make the knife jump.
  Up(0);
  Down(0, Blade());
  // A finger that moves on every other frame only, from above the sand down into it.
  Vec2 finger = ScreenPointOf(Knife().position() + Vec3(0, 1.35f, 0));
  // 160 moves of 4 pixels take the finger 640 pixels down, each followed by a frame without
  // movement; the cut sound must not restart over those gaps.
  for (int i = 0; i < 160; ++i) {
    Move(0, finger -= Vec2(0, 4));
    Step();
  }
  ASSERT_LT(Knife().position().y, 6) << "the knife is in the sand";
  EXPECT_EQ(Count("sound", "kinetic_sand/cut"), 1);
  Wait(0.3s);
  EXPECT_FALSE(Knife().Get<AudioSource>()->playing()) << "a knife held still falls silent";
  Up(0);
}

TEST_F(KineticSandTest, APickUpAfterALetGoDoesNotJump) {
  Begin();
  Down(0, Blade());
  Slide(0, Vec2(420, 900), 0.2s);
  Up(0);
  const float y = Knife().position().y;
  Down(0, Blade());
  Step();
  EXPECT_FLOAT_EQ(Knife().position().y, y);
  Move(0, Vec2(ScreenPointOf(Knife().position() + Vec3(0, 1.35f, 0)).x, 300));
  Step();
  EXPECT_LT(Knife().position().y, y);
  Up(0);
}

TEST_F(KineticSandTest, OnlyAKnifeNeverLetGoJumpsAtItsFirstPickUp) {
  // Returns the change in height over the first held frame. It begins the scene anew each time,
  // since both cases need a knife not yet held.
  const auto firstHeldFrame = [this](bool tapFirst) {
    Begin();
    if (tapFirst) Tap(Vec2(900, 400));
    const float y = Knife().position().y;
    Down(0, Blade());
    Step();
    const float moved = Knife().position().y - y;
    Up(0);
    return moved;
  };
  EXPECT_GT(std::abs(firstHeldFrame(false)), 0.05f) << "measured from the middle of the screen";
  EXPECT_FLOAT_EQ(firstHeldFrame(true), 0) << "a tap anywhere is a let-go";
}

TEST_F(KineticSandTest, LettingGoOverTheTopBarLetsGoOfTheKnife) {
  Begin();
  Down(0, Blade());
  Slide(0, ScreenRectOf(Find("Home")).center(), 0.3s);
  Up(0);
  Step();
  const Vec3 before = Knife().position();
  // If the knife were still held, this touch and the move after it would drag it along.
  Down(0, Vec2(900, 400));
  Step();
  Move(0, Vec2(900, 300));
  Step();
  EXPECT_EQ(Knife().position(), before) << "a touch away from the knife does not move it";
  Up(0);
}

TEST_F(KineticSandTest, TheGameSoundSettingSilencesTheKnife) {
  // Here 1 means off and 2 means on; the change to 2 below takes effect without reopening the
  // scene.
  store::SetInt("Sound", 1);
  Begin();
  Down(0, Blade());
  Cut();
  Up(0);
  EXPECT_THAT(Logged("sound"), Not(Contains("kinetic_sand/cut")));
  EXPECT_THAT(Logged("sound"), Not(Contains("kinetic_sand/thunk")));
  ClearLog();
  Tap("Settings");
  EXPECT_EQ(Count("sound", "kit/click"), 0) << "nor do its buttons click";
  store::SetInt("Sound", 2);
  Tap("Settings");
  EXPECT_EQ(Count("sound", "kit/click"), 1);
}

TEST_F(KineticSandTest, AnUnreadableSoundSettingLeavesTheSoundOn) {
  // Text stored where a number is expected counts as on and logs a warning that names the key.
  store::SetString("Sound", "off");
  Begin();
  Down(0, Blade());
  Cut();
  Up(0);
  EXPECT_THAT(Logged("sound"), Contains("kinetic_sand/cut"));
  EXPECT_THAT(Logged("warning"), Contains(testing::HasSubstr("\"Sound\"")));
}

TEST_F(KineticSandTest, LeavingMidCutLeavesNothingBehind) {
  Begin();
  Down(0, Blade());
  Slide(0, Vec2(420, 500), 0.3s);
  Press(Key::Back);
  WaitForScene("NewSelectionMenu");
  Up(0);
  // Gravity is shared by the whole physics engine, so a changed value would carry over into the
  // next scene.
  EXPECT_EQ(physics3d::gravity(), Vec3(0, -9.81f, 0));
  EXPECT_FALSE(KineticSandLevelManager::ins);
  Open("Kinetic Sand");
  Wait(0.5s);
  EXPECT_EQ(manager().positionFactor, 1);
  EXPECT_TRUE(IsShowing("Berry Block(Clone)"));
}

}  // namespace
}  // namespace kk::kinetic_sand
