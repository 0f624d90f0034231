#include "engine/core/timing.h"
#include "shell/ads/scene_ad_manager.h"
#include "shell/gates.h"
#include "support/ads.h"
#include "support/play_test.h"
#include "toys/popcorn/corn_manager.h"

namespace kk::popcorn {
namespace {

class PopcornTest : public PlayTest {
 protected:
  std::size_t KernelsLeft() { return scene().FindAllTagged(kBeanTag).size(); }

  int Pops() const {
    return Count("sound", "popcorn/pop_small") + Count("sound", "popcorn/pop_big") +
           Count("sound", "popcorn/pop_crisp");
  }

  /// Sweeps the heat up and down the standing cob, a column at a stroke, until none of its kernels is left.
  void SweepTheCob() {
    const Ref<Node> kernels = Find("Cob(Clone)/Kernels");
    for (int pass = 0; pass < 4; ++pass) {
      for (int column = 0; column <= 10; ++column) {
        if (!kernels || kernels->childCount() == 0) return;
        const float x = -2.5f + 0.5f * float(column);
        const bool up = (column + pass) % 2 == 0;
        Stroke({ScreenPointOf(Vec3(x, up ? -5 : 5.6f, 0)), ScreenPointOf(Vec3(x, up ? 5.6f : -5, 0))}, 0.25s);
      }
    }
  }

  /// Pops a whole cob and waits for the next to stand ready.
  void PopACob() {
    SweepTheCob();
    Wait(3.2s);
  }
};

TEST_F(PopcornTest, EveryKernelPopsOnceAndABareCobMakesWayForAFreshOne) {
  Open("Corn");
  ASSERT_EQ(KernelsLeft(), 340u);
  EXPECT_EQ(TextOf("Touch Hint"), "Drag the heat over the corn");
  EXPECT_EQ(TextOf("Cobs"), "0");
  const Ref<Node> cob = Find("Cob(Clone)");

  SweepTheCob();
  EXPECT_EQ(KernelsLeft(), 0u);
  EXPECT_EQ(Pops(), 340);
  EXPECT_EQ(static_cast<int>(Logged("haptic").size()), 340);
  EXPECT_FALSE(IsShowing("Touch Hint"));
  Step(2);
  EXPECT_EQ(TextOf("Cobs"), "1");
  // The bare cob drops out of sight, into the bucket.
  Wait(0.9s);
  ASSERT_TRUE(cob);
  EXPECT_LT(cob->position().y, -20);

  Wait(1.2s);
  EXPECT_FALSE(cob);
  EXPECT_EQ(KernelsLeft(), 340u);
  Wait(1.1s);
  const Ref<Node> fresh = Find("Cob(Clone)");
  ASSERT_TRUE(fresh);
  EXPECT_NEAR(fresh->position().y, 0.22f, 1e-3);

  // The heat waited in front of the cob as it rose, and popped nothing.
  EXPECT_EQ(Pops(), 340);
  ClearLog();
  SweepTheCob();
  EXPECT_EQ(Pops(), 340);
  Step(2);
  EXPECT_EQ(TextOf("Cobs"), "2");
}

TEST_F(PopcornTest, WithTheSoundOffKernelsPopInSilence) {
  Open("Corn");
  Tap("Sound");
  ClearLog();
  SweepTheCob();
  EXPECT_EQ(KernelsLeft(), 0u);
  EXPECT_EQ(Pops(), 0);
  EXPECT_EQ(static_cast<int>(Logged("haptic").size()), 340);
}

// The ads come after the 2nd cob of the run and then every third, also across visits.
TEST_F(PopcornTest, TheSecondCobOfARunAndEveryThirdAfterAskForAnAd) {
  SetAdsAvailable(true);
  Open("Corn");
  WaitForAds(*this);
  PopACob();
  EXPECT_TRUE(shell::StaticScript::canTouchItem) << "an ad after the first cob";

  Open("Corn");  // A new visit keeps the count.
  SweepTheCob();
  Wait(2.1s);
  EXPECT_FALSE(shell::StaticScript::canTouchItem) << "no countdown after the second cob";
  // The heat stays put under a finger while the countdown holds the toy.
  const Vec3 parked = Find("Heat").position();
  Drag(WorldPoint(-3, -4), WorldPoint(3, 3), 0.5s);
  EXPECT_EQ(Find("Heat").position(), parked);
  CloseAd(*this);
  Wait(1.5s);
  EXPECT_TRUE(shell::StaticScript::canTouchItem);
  EXPECT_EQ(KernelsLeft(), 340u);

  for (int cob = 3; cob <= 5; ++cob) {
    PopACob();
    EXPECT_EQ(shell::StaticScript::canTouchItem, cob != 5) << "cob " << cob;
  }
}

// Leaving while the bare cob drops or waits asks for no ad over the menu.
TEST_F(PopcornTest, LeavingBeforeTheNextCobAsksForNoAd) {
  SetAdsAvailable(true);
  Open("Corn");
  WaitForAds(*this);
  PopACob();
  SweepTheCob();  // The second, whose end would ask.
  Wait(1.2s);
  Tap("Home");
  WaitForScene("NewSelectionMenu");
  Wait(4s);
  EXPECT_TRUE(shell::StaticScript::canTouchItem);
  EXPECT_FALSE(AdOnScreen());
  EXPECT_FALSE(shell::SceneAdManager::instance->loadingAdGameObject->activeSelf());
  // Its turn comes with the next cob instead.
  Open("Corn");
  SweepTheCob();
  Wait(2.1s);
  EXPECT_FALSE(shell::StaticScript::canTouchItem);
}

TEST_F(PopcornTest, TheToysOwnCountdownFreezesPlayAndGivesItBack) {
  SetAdsAvailable(true);
  Open("Corn");
  WaitForAds(*this);
  CornManager& corn = *CornManager::Instance;
  ClearLog();
  corn.ShowAd();
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("Corn Ad Countdown"));
  EXPECT_EQ(timing::Scale(), 0);
  EXPECT_EQ(TextOf("Count"), "3");
  Wait(2.7s);
  EXPECT_EQ(timing::Scale(), 1);
  EXPECT_TRUE(AdOnScreen());
  CloseAd(*this);

  // With no interstitial it reports the failure and counts nothing down.
  SetAdsAvailable(false);
  Open("Corn");
  CornManager::Instance->ShowAd();
  Wait(0.5s);
  EXPECT_EQ(timing::Scale(), 1);
  EXPECT_FALSE(IsShowing("Corn Ad Countdown"));
  EXPECT_EQ(Count("analytics", "Interstitial_Ad_Fail_"), 1);

  // Leaving in mid-count lets the time run again.
  SetAdsAvailable(true);
  WaitForAds(*this);
  CornManager::Instance->ShowAd();
  Wait(1s);
  Open("Corn");
  EXPECT_EQ(timing::Scale(), 1);
}

}  // namespace
}  // namespace kk::popcorn
