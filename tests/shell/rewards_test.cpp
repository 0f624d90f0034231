/*
 * Plays the reward prompt and the locked tiles by touch in the scene from OpenToy, with ads that a
 * test may finish, close early or make unavailable. Outcomes are read from what is showing, from
 * the store and from a count of payouts. A whole ad pays or opens a lock, while one closed early
 * changes neither the count nor the store.
 */
#include "shell/rewards/reward_panels.h"
#include "shell/rewards/watch_ad_panel.h"
#include "shell/scene_names.h"
#include "shell/shell_test.h"

namespace kk::shell {
namespace {

class RewardsTest : public ShellTest {
 protected:
  void Offer() {
    // Counts payouts instead of setting a flag, so a second payment for one ad would show.
    OfferReward("Watch an Ad to Get Undo", Find("Canvas"), [this] { ++rewards; });
    Wait(0.4s);
  }

  void OpenLockedToy() {
    OpenToy([this](const Frame& frame) {
      AddLock(kit::AddTileButton(frame.hud, "Gold Glass", {})).rewardItem = {scene().Add("Prize").Hidden()};
    });
  }

  void WatchForLock() {
    Tap("Gold Glass");
    Wait(0.4s);
    Tap("Watch");
  }

  int rewards = 0;
};

TEST_F(RewardsTest, ThePromptPaysOnceAndOnlyForAWholeAd) {
  OpenToy();
  std::vector<bool> toggles;
  WatchAdPanel::Toggled.Add(Find("Canvas"), [&](bool open) { toggles.push_back(open); });
  Offer();
  EXPECT_EQ(TextOf("Reward Prompt/Card/Title"), "Watch an Ad to Get Undo");

  Tap("Watch");
  CloseAd(*this);
  EXPECT_EQ(rewards, 0);
  // An ad closed early leaves the prompt up, so Watch can be tapped again without a new offer.
  Tap("Watch");
  FinishAd(*this);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(IsShowing("Reward Prompt"));

  Offer();
  Tap("Close");
  Wait(0.3s);
  // The paid offer gives true, false and the dismissed one true, false; the ad closed early in
  // between adds nothing.
  EXPECT_THAT(toggles, testing::ElementsAre(true, false, true, false));
}

TEST_F(RewardsTest, TheBackKeyTakesThePromptAwayWithItsScene) {
  OpenToy();
  Offer();
  Press(Key::Back);
  EXPECT_EQ(SceneName(), kMenuScene);
  EXPECT_FALSE(IsShowing("Reward Prompt"));
}

TEST_F(RewardsTest, ALockOpensOnlyForAWholeAdAndStaysOpen) {
  OpenLockedToy();
  WatchForLock();
  CloseAd(*this);
  EXPECT_TRUE(IsShowing("Lock"));
  EXPECT_FALSE(store::Has("Gold Glass"));

  WatchForLock();
  FinishAd(*this);
  EXPECT_TRUE(scene().Find("Prize"));

  // Replay furnishes the scene anew with a hidden prize and a fresh lock, so only the stored key
  // can open it at once.
  Tap("Replay");
  EXPECT_FALSE(IsShowing("Lock"));
  EXPECT_TRUE(scene().Find("Prize"));
}

// Only the drink scene's lock pours its liquid; elsewhere a lock given one leaves it as it was.
TEST_F(RewardsTest, OnlyTheDrinkSceneLockTurnsOnItsLiquid) {
  OpenToy([this](const Frame& frame) {
    auto& liquid = scene().Add("Liquid").With<AudioSource>();
    liquid.SetEnabled(false);
    AddLock(kit::AddTileButton(frame.hud, "Gold Glass", {})).liquidManager = liquid;
  });
  WatchForLock();
  FinishAd(*this);
  Wait(0.4s);
  EXPECT_FALSE(IsShowing("Lock"));
  EXPECT_FALSE(scene().Find("Liquid")->Get<AudioSource>()->enabled());
}

TEST_F(RewardsTest, ThePromptTakesAwayWhatASceneHandsIt) {
  OpenToy();
  WatchAdPanel::instance->prefab = scene().Add("Notice");
  WatchAdPanel::instance->DelayDestroy();
  Step();
  EXPECT_FALSE(scene().Find("Notice"));
}

TEST_F(RewardsTest, ALockOpensItsOwnItemWhateverASecondFingerTouches) {
  OpenToy([this](const Frame& frame) {
    for (const auto& [name, x] : {std::pair{"Gold Glass", -250.f}, std::pair{"Bulb Glass", 250.f}}) {
      auto& item = kit::AddTileButton(frame.hud, name, {});
      item.Anchor(ui::Center, {x, 0});
      AddLock(item).rewardItem = {scene().Add(std::string(name) + " Prize").Hidden()};
    }
  });
  // A second finger lands on the bare table, then on the other lock, while the first is still down.
  for (const auto& [elsewhere, watched] :
       {std::pair{playtest::Target(Vec2(540, 300)), false}, {"Bulb Glass", true}}) {
    Down(0, "Gold Glass");
    Down(1, elsewhere);
    Up(0);
    Wait(0.4s);
    ASSERT_TRUE(IsShowing("Reward Panel"));
    Tap("Watch");
    watched ? FinishAd(*this) : CloseAd(*this);
    // Slides off Bulb Glass before lifting, so that this release is not a click on it.
    Move(1, Vec2(540, 300));
    Up(1);
  }
  EXPECT_EQ(store::GetInt("Gold Glass"), 1);
  EXPECT_FALSE(store::Has("Bulb Glass"));
}

TEST_F(RewardsTest, WithNoAdThePlayerIsToldSo) {
  OpenLockedToy();
  // Comes after the scene is open, because OpenToy waits for ads to load.
  SetAdsAvailable(false);
  WatchForLock();
  Wait(0.4s);
  EXPECT_THAT(ShownTexts(), testing::Contains("No ad right now"));
  EXPECT_TRUE(IsShowing("Lock"));
}

TEST_F(RewardsTest, AnUnsavedLockIsBackAfterAReload) {
  OpenToy([](const Frame& frame) {
    auto& lock = kit::AddTileButton(frame.hud, "Lock", {});
    // The click asks for the ad directly, with no panel or Watch button between.
    lock.OnClick(lock.With<ItemLockStatus_personal>(), &ItemLockStatus_personal::ShowRewardAd);
  });
  Tap("Lock");
  FinishAd(*this);
  EXPECT_FALSE(IsShowing("Lock"));
  Tap("Replay");
  EXPECT_TRUE(IsShowing("Lock"));
}

}  // namespace
}  // namespace kk::shell
