/*
 * Runs strings of launches through the two ad rules, which share one count of spared launches, and
 * compares each answer and the final count.
 */
#include "shell/menu/launch_ads.h"

#include <gtest/gtest.h>

#include <string>

namespace kk::shell {
namespace {

TEST(LaunchAds, FollowTheRemoteStateAndTheSharedCount) {
  struct Case {
    AdState state;
    int sparedBefore;
    std::string launches;  // g: a game, e: an editor activity
    std::string ads;       // +: allowed
    int sparedAfter;
  };
  // An editor launch needs one spared launch fewer than a game. In "eegg" under TwoTap the first e
  // is spared (count 1) and the second allowed, yet the first g is still spared (count 2) before
  // the last is allowed.
  const Case cases[] = {
      {AdState::NoAdd, 0, "gge", "--+", 0},        {AdState::NoAdd, 3, "ge", "++", 3},
      {AdState::Direct, 0, "ge", "++", 0},         {AdState::TwoTap, 0, "gggg", "--++", 2},
      {AdState::ThreeTap, 0, "ggggg", "---++", 3}, {AdState::TwoTap, 0, "eegg", "-+-+", 2},
      {AdState::ThreeTap, 0, "eee", "--+", 2},     {AdState{7}, 0, "ge", "++", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.state) << ", " << c.launches);
    int spared = c.sparedBefore;
    std::string ads;
    for (const char launch : c.launches) {
      ads += (launch == 'g' ? GameLaunchAllowsAd : EditorLaunchAllowsAd)(c.state, spared) ? '+' : '-';
    }
    EXPECT_EQ(ads, c.ads);
    EXPECT_EQ(spared, c.sparedAfter);
  }
}

}  // namespace
}  // namespace kk::shell
