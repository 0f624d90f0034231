#include "engine/core/scene.h"
#include "shell/shared_state.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::races {
namespace {

using JumpingBeansTest = PlayTest;

constexpr int kBeans = 7;

// Every bean tapped once: each jumps with a pulse and a hop, and a second after the last the pod is full
// again. With no ads service at all the reload cannot go through an ad, so it comes at once.
TEST_F(JumpingBeansTest, TheLastBeanRefillsThePodASecondLaterEvenWithoutAnAdsService) {
  Open("Jumping Beans");
  scenes::Active().Find("AdsManager")->Destroy();
  Open("Jumping Beans");
  ASSERT_EQ(static_cast<int>(FindAll("Bean").size()), kBeans);
  ClearLog();
  for (const Ref<Node>& bean : FindAll("Bean")) Tap(*bean);
  EXPECT_EQ(Count("sound", "races/hop"), kBeans);
  EXPECT_EQ(static_cast<int>(Logged("haptic").size()), kBeans);
  Wait(0.8s);
  EXPECT_EQ(Count("scene", "Jumping Beans"), 0);
  Wait(1s);
  EXPECT_EQ(Count("scene", "Jumping Beans"), 1);
  EXPECT_EQ(shell::GameManager::Instance.Bean, 0);
  for (const Ref<Node>& bean : FindAll("Bean")) EXPECT_GT(bean->position().y, -2) << "back in the pod";
}

// A bean tapped again in mid-jump counts again, so one bean alone reaches the target; the reload is asked for
// only once, and taps past the target ask for nothing more.
TEST_F(JumpingBeansTest, OneBeanTappedInMidAirCountsEachTimeAndTheReloadComesOnce) {
  SetAdsAvailable(false);
  Open("Jumping Beans");
  ClearLog();
  Node& bean = *FindAll("Bean").front();
  for (int tap = 0; tap < kBeans + 2; ++tap) {
    Tap(bean);
    if (tap == kBeans - 1) {
      EXPECT_EQ(shell::GameManager::Instance.Bean, kBeans);
    }
  }
  EXPECT_EQ(Count("sound", "races/hop"), kBeans + 2);
  Wait(2s);
  EXPECT_EQ(Count("scene", "Jumping Beans"), 1);
  Wait(3s);
  EXPECT_EQ(Count("scene", "Jumping Beans"), 1);
}

// On the usual and on a tall phone alike, a jumped bean ends out of the picture, not in a heap at the bottom.
struct JumpingBeansAtShape : PlayTest, testing::WithParamInterface<IVec2> {
  JumpingBeansAtShape() : PlayTest({.size = GetParam()}) {}
};

TEST_P(JumpingBeansAtShape, AJumpedBeanLandsOutOfThePicture) {
  Open("Jumping Beans");
  Node& bean = *FindAll("Bean").front();
  ASSERT_TRUE(IsShowing(bean));
  Tap(bean);
  Wait(1.2s);
  EXPECT_FALSE(playtest::IsOnScreen(ScreenRectOf(bean).center()));
  EXPECT_FALSE(IsShowing(bean));
}

INSTANTIATE_TEST_SUITE_P(Shapes, JumpingBeansAtShape, testing::Values(IVec2{540, 960}, IVec2{540, 1200}));

}  // namespace
}  // namespace kk::races
