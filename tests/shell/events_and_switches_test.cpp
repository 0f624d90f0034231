/*
 * Opens a toy through ShellTest and checks two things the shell gives out: the event names that
 * reach the "analytics" log, and the ad states and switches read from a JSON config. The event
 * tests compare names with the log entry by entry. The switch tests send a config, wait 1.5 s, and
 * only then read RemoteConfig::Instance or RemoteSwitches().
 */
#include "services/remote_config/remote_config_manager.h"
#include "shell/ads/ad_pacing.h"
#include "shell/ads/remote_config.h"
#include "shell/game_events.h"
#include "shell/scene_names.h"
#include "shell/shell_test.h"

namespace kk::shell {
namespace {

using testing::Contains;
using testing::ElementsAre;

using EventsTest = ShellTest;
using SwitchesTest = ShellTest;

TEST_F(EventsTest, NamesAreBuiltWholeAndCleanedOnTheWayOut) {
  OpenToy();
  GameFirebaseEvent::BubbleLevelStart(0);
  GameFirebaseEvent::BubbleLevelComplete(12);
  GameFirebaseEvent::SelectedGameName("01 Bubble Wrap");
  GameFirebaseEvent::FmReviveRestart("Revive");
  GameFirebaseEvent::DalgonaLevelStart();
  GameFirebaseEvent::WsPowerUp("AddBottle");
  GameFirebaseEvent::EatingItemSelect("Pan-Cake: Big");
  // "AsmrSound_Click_" and this come to 41 characters, one too many.
  GameFirebaseEvent::AsmrSoundClick("RainOnTheWindowAtNight123");
  // ElementsAre matches the whole log in order, so it also proves that the overlong name was
  // dropped, not cut short. In "Pan-Cake: Big" the hyphen, the colon and the space each become an
  // underscore, hence the double one before "Big".
  EXPECT_THAT(Logged("analytics"),
              ElementsAre("Bubble_LS_0", "Bubble_LC_12", "Click_01_Bubble_Wrap", "FM_Revive", "Dalgona_LS",
                          "WS_PowerUp_AddBottle", "Eating_Select_Pan_Cake__Big"));
}

TEST_F(EventsTest, InterstitialAttemptsAreNumberedFromOneInEachVisitOfTheBoot) {
  OpenToy();
  for (const bool available : {true, true, true, false, true}) ReportInterstitial(available);
  // A failure carries no number and uses none up: the fifth report is the fourth success, so it is
  // Load_4.
  EXPECT_THAT(Logged("analytics"),
              ElementsAre("Interstitial_Ad_Load_1", "Interstitial_Ad_Load_2", "Interstitial_Ad_Load_3",
                          "Interstitial_Ad_Fail_", "Interstitial_Ad_Load_4"));

  // The boot scene's new reporter takes over, and counts afresh.
  Open(kBootScene);
  // The toy's own Load_1 must go first, or Contains would find it and pass without a fresh count.
  ClearLog();
  ReportInterstitial(true);
  EXPECT_THAT(Logged("analytics"), Contains("Interstitial_Ad_Load_1"));
}

TEST_F(SwitchesTest, PacingStatesAreTheLowBitsOfWhatTheServerSends) {
  OpenToy();
  struct Case {
    const char* sent;
    AdState state;
    bool complains;
  };
  // 4294967298 is 2^32 + 2, so its low 32 bits are 2, TwoTap. A 7 matches no named state but is
  // kept as it is, and only text that is no number logs an error.
  const Case cases[] = {
      {R"("2")", AdState::TwoTap, false}, {R"("abc")", AdState::NoAdd, true},
      {"7", AdState{7}, false},           {"4294967298", AdState::TwoTap, false},
      {R"("")", AdState::NoAdd, false},   {"3", AdState::ThreeTap, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    ClearLog();
    // The doubled braces are literal ones for fmt. The raw text goes in under all three keys, so a
    // case with its own quotes is sent as a JSON string and one without as a number.
    SetRemoteConfig(
        fmt::format(R"({{"Selectionscenead": {0}, "WaterSortAd": {0}, "ConnectAd": {0}}})", c.sent));
    Wait(1.5s);
    const RemoteConfig& remote = *RemoteConfig::Instance;
    EXPECT_EQ(remote.selectionAdState, c.state);
    EXPECT_EQ(remote.waterSortAdState, c.state);
    EXPECT_EQ(remote.connectAdState, c.state);
    EXPECT_EQ(Logged("error").empty(), !c.complains) << "empty text is no mistake";
  }
}

TEST_F(SwitchesTest, SwitchesReadInAnyCaseAndAnEmptyEventKeepsThem) {
  OpenToy();
  SetRemoteConfig(
      R"({"bubbleWrapAd": "Yes", "Watermelonad": "ON", "eatingAd": "perhaps", "Selectionscenead": 1})");
  Wait(1.5s);
  Root switches = RemoteSwitches();
  EXPECT_TRUE(switches.bubbleWrapAd);
  EXPECT_TRUE(switches.waterMelonAd);
  EXPECT_FALSE(switches.eatingAd) << "a word that is no switch counts as missing";
  EXPECT_EQ(switches.selectionSceneAd, 1);

  RemoteConfigManager::FirebaseRemoteConfigLoadedEvent(nullptr);
  EXPECT_TRUE(RemoteSwitches().bubbleWrapAd);
  EXPECT_EQ(RemoteConfig::Instance->selectionAdState, AdState::Direct);

  // A new config replaces the whole set instead of merging into it: the "Yes" and the 1 sent
  // before are gone because their keys are absent here.
  SetRemoteConfig(R"({"Watermelonad": "f"})");
  Wait(1.5s);
  switches = RemoteSwitches();
  EXPECT_FALSE(switches.bubbleWrapAd) << "missing reads false";
  EXPECT_FALSE(switches.waterMelonAd);
  EXPECT_EQ(RemoteConfig::Instance->selectionAdState, AdState::NoAdd);
}

}  // namespace
}  // namespace kk::shell
