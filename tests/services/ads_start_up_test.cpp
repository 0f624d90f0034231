#include "engine/device/simulated_device.h"
#include "engine/storage/data_files.h"
#include "engine/ui/ui.h"
#include "services/ads/consent_manager.h"
#include "services/analytics/analytics_manager.h"
#include "services/remote_config/remote_config_manager.h"
#include "services/services_test.h"

namespace kk {
namespace {

using namespace testing;
using AdsStartUpTest = ServicesTest;

// at(0) throws when the call was never made, so a missing step fails the test instead of reading
// past the list. Subtracting two results gives the delay between two steps.
double FirstCall(const sdk::StandIn& standIn, std::string_view call) {
  return standIn.Calls(call).at(0).time;
}

TEST_F(AdsStartUpTest, TheRealBootSceneRunsTheChainOnTime) {
  Wait(1.9s);
  EXPECT_EQ(SceneName(), "Boot");
  Wait(0.2s);
  EXPECT_EQ(SceneName(), kMenu);
  WaitForAds(*this);

  EXPECT_NEAR(FirstCall(Local().analytics, "check dependencies"), 0.12, 0.03);
  EXPECT_LT(FirstCall(Local().directAds, "initialize"), 0.3);
  // Measured from the consent request and not from the launch, so a slower dependency check or
  // fetch does not shift the expected three seconds.
  EXPECT_NEAR(FirstCall(Local().mediatedAds, "initialize") - FirstCall(Local().consent, "update"), 3, 0.02);
  EXPECT_EQ(Count("analytics", "login"), 1);
  EXPECT_THAT(Logged("error"), IsEmpty());

  // As shipped: an account, and only interstitials and rewarded ads.
  EXPECT_NE(ads().accountName, AdsManager::Account::None);
  EXPECT_EQ(ads().FirebaseRemoteConfigObject->Text("interstitial"), "1");
  EXPECT_EQ(ads().FirebaseRemoteConfigObject->Text("reward"), "2");
  EXPECT_EQ(ads().interstitialNetworkType, Network::Admob);
  EXPECT_EQ(ads().rewardedNetworkType, Network::Applovin);
  for (const Network off : {ads().bannerNetworkType, ads().rectBannerNetworkType, ads().appOpenNetworkType})
    EXPECT_EQ(off, Network::None);
  EXPECT_FALSE(AdOnScreen() || ads().CheckBannerIsAvailable());
}

TEST_F(AdsStartUpTest, TheSplashTimerLeavesAGameThatIsAlreadyOpenAlone) {
  Launch();
  Open(kGame);
  Wait(3s);
  EXPECT_EQ(SceneName(), kGame);
}

TEST_F(AdsStartUpTest, LaterVisitsKeepTheFirstOfEachServiceAndLogInOnce) {
  LaunchAndSettle();
  // Held across the visits to show that the very same object survives; a count of one would also
  // pass if each visit replaced the manager.
  const Ref<AdsManager> first = AdsManager::Instance;
  for (int visit = 0; visit < 5; ++visit) {
    Open("Boot");
    Wait(1s);
  }
  EXPECT_THAT(scene().FindAll<AdsManager>(), ElementsAre(first));
  EXPECT_THAT(scene().FindAll<AnalyticsManager>(), SizeIs(1));
  EXPECT_THAT(scene().FindAll<RemoteConfigManager>(), SizeIs(1));
  EXPECT_EQ(store::GetInt("FirstOpen"), 1);
  EXPECT_EQ(Count("analytics", "login"), 1);
  EXPECT_THAT(Local().remoteConfig.Calls("fetch"), SizeIs(1));
  EXPECT_THAT(Local().directAds.Calls("initialize"), SizeIs(1));
}

TEST_F(AdsStartUpTest, ALaunchCountAtItsLimitStaysThere) {
  // A launch adds one to this count, and adding to INT_MAX would overflow a signed int, so the
  // count has to stop there.
  store::SetInt("FirstOpen", INT_MAX);
  LaunchAndSettle(R"({"appOpen": 2, "replaceAppOpenAd": true})");
  EXPECT_EQ(store::GetInt("FirstOpen"), INT_MAX);
}

TEST_F(AdsStartUpTest, BadRemoteValuesCountAsMissing) {
  // Text where a number or a switch is needed is reported as an error, while the out-of-range
  // numbers -1 and 3 are dropped without a line. Either way the network set beforehand stays,
  // which is why interstitial and rewarded ads are still available below. "Yes" and 1 are accepted
  // as true.
  LaunchAndSettle(
      R"({"banner": "lots", "rectBanner": 2, "interstitial": -1, "reward": 3, "adaptiveBanner": "maybe",
                      "replaceAppOpenAd": "Yes", "internetConnectivity": 1})");
  EXPECT_THAT(Logged("error"), ElementsAre(HasSubstr("\"banner\""), HasSubstr("\"adaptiveBanner\"")));
  EXPECT_EQ(ads().bannerNetworkType, Network::None);
  EXPECT_EQ(ads().bannerType, AdsManager::BannerType::Banner);
  EXPECT_EQ(ads().rectBannerNetworkType, Network::Applovin);
  EXPECT_TRUE(ads().canReplaceAppOpenAd);
  EXPECT_TRUE(ads().CheckInterstitialIsAvailable() && ads().CheckRewardIsAvailable());

  // Missing values are treated differently by field: the network choice and the connectivity
  // switch keep their last state, while ad replacement falls back to off.
  SetRemoteConfig("{}");
  Wait(2s);
  EXPECT_EQ(ads().rectBannerNetworkType, Network::Applovin);
  EXPECT_TRUE(ads().internetConnectivityState);
  EXPECT_FALSE(ads().canReplaceAppOpenAd);
}

TEST_F(AdsStartUpTest, ConsentTroubleOnlyDelaysTheNetwork) {
  const std::pair<const char*, const char*> cases[] = {
      {"update", "Error from OnConsentInfoUpdated Method start : "},
      {"show form", "Error From Load and Show Form Method: "}};
  for (const auto& [call, line] : cases) {
    Restart();
    Local().consent.Script(call, {Outcome::Fail});
    LaunchAndSettle();
    EXPECT_THAT(Lines(line), SizeIs(1));
    // The wait is counted from whichever call failed, and the network then starts about three
    // seconds later.
    EXPECT_NEAR(FirstCall(Local().directAds, "initialize") - FirstCall(Local().consent, call), 3, 0.05);
    EXPECT_TRUE(ads().CheckInterstitialIsAvailable());
  }
}

TEST_F(AdsStartUpTest, TheNetworksOwnFormIsAskedOnceAndDecidesWhetherItStarts) {
  for (const bool allow : {true, false}) {
    Restart();
    // The answer outlives Restart, as the second half of each round shows, so the refusing round
    // would see no form unless the store were emptied first.
    store::DeleteAll();
    files::Write(sdk::kRemoteSettingsFile, R"({"consentRequired": 1})");
    Launch();
    WaitFor("Allow");
    Tap(allow ? "Allow" : "Refuse");
    Wait(4s);
    // Interstitials come from the network that asked and rewarded ads from the other one, so a
    // refusal takes away the first and leaves the second.
    EXPECT_EQ(ads().CheckInterstitialIsAvailable(), allow);
    EXPECT_TRUE(ads().CheckRewardIsAvailable());

    Restart();
    LaunchAndSettle();
    EXPECT_FALSE(sdk::ScreenIsTaken());
    EXPECT_EQ(ads().CheckInterstitialIsAvailable(), allow);
  }
}

// Builds the dialog by hand under the given root. The slider spans whole years from 0 to 50, so a
// tap on its middle gives the 25 that the age test expects; a new range changes that number.
void BuildConsentDialog(Node& root) {
  auto& consent = root.With<ConsentManager>();
  auto& canvas = ui::AddCanvas(root);
  consent.consentDialogue = root;
  consent.ageCounter = ui::AddText(canvas, "Age", "");
  consent.continueButton = ui::AddButton(canvas, "Continue")
                               .Size(400, 150)
                               .At(0, -400)
                               .OnClick(consent, &ConsentManager::OnConsentButtonPressed);
  ui::AddSlider(canvas, "Slider", "sdk/plate", "sdk/plate", "sdk/plate")
      .Size(800, 60)
      .At(0, 300)
      .Range(0, 50)
      .WholeNumbers()
      .OnChanged(consent, &ConsentManager::OnSliderValueChange);
}

// Has to be applied at launch, before the loaded event acts on these fields. The splash switch is
// disabled so that the timer does not leave the scene while the dialog is in use.
void AskForConsent(AdsManager& ads) {
  ads.splashSceneSwitch = AdsManager::SplashSceneSwitcher::Disable;
  ads.userConsent = AdsManager::UserConsent::ShowConsent;
  ads.consentDialogue = {"Consent", BuildConsentDialog};
}

TEST_F(AdsStartUpTest, NoNetworkStartsBeforeTheAgeDialogIsConfirmed) {
  LaunchAndSettle("{}", AskForConsent);
  EXPECT_EQ(TextOf("Age"), "0 Year(s) old");
  Tap("Continue");  // Refused at age 0.
  EXPECT_THAT(Local().consent.Calls(), IsEmpty());

  Tap("Slider");
  EXPECT_EQ(TextOf("Age"), "25 Year(s) old");
  Tap("Continue");
  WaitForAds(*this);
  EXPECT_EQ(ads().GetUserCurrentAge(), 25);
  EXPECT_FALSE(IsShowing("Continue"));

  Restart();
  LaunchAndSettle("{}", AskForConsent);
  EXPECT_FALSE(IsShowing("Continue"));
  EXPECT_TRUE(ads().CheckInterstitialIsAvailable());
}

TEST_F(AdsStartUpTest, EachLoadedEventAsksAgainUntilConsentIsGivenAndNoDialogMeansNoAds) {
  device::Simulated().online =
      false;  // Each fetch is unsuccessful, and raises a loaded event a minute later.
  LaunchAndSettle("{}", AskForConsent);
  // Cleared by hand, so that finding it true after the wait proves that the second loaded event
  // sets it again.
  ads().isReadyToShowAppOpen = false;
  Wait(60s);
  EXPECT_THAT(FindAll("Consent(Clone)"), SizeIs(2));
  EXPECT_TRUE(ads().isReadyToShowAppOpen);
  EXPECT_THAT(Local().consent.Calls(), IsEmpty());

  Restart();
  LaunchAndSettle("{}", [](AdsManager& ads) { ads.userConsent = AdsManager::UserConsent::ShowConsent; });
  EXPECT_THAT(TakeFaults(), SizeIs(1)) << "a dialog is required to ask";
  EXPECT_THAT(Local().consent.Calls(), IsEmpty());
  EXPECT_FALSE(ads().CheckInterstitialIsAvailable());
}

TEST_F(AdsStartUpTest, ALoadedEventWithoutValuesKeepsTheNetworksAndTurnsTheSwitchesOff) {
  device::Simulated().online = false;
  // Each field starts away from its default, so what is kept can be told from what is reset: the
  // network and the connectivity switch are kept, while the banner type and ad replacement go
  // back.
  LaunchAndSettle("{}", [](AdsManager& ads) {
    ads.interstitialNetworkType = Network::Applovin;
    ads.bannerType = AdsManager::BannerType::Adaptive;
    ads.canReplaceAppOpenAd = true;
    ads.internetConnectivityState = true;
  });
  EXPECT_EQ(ads().FirebaseRemoteConfigObject, nullptr);
  EXPECT_EQ(ads().interstitialNetworkType, Network::Applovin);
  EXPECT_EQ(ads().bannerType, AdsManager::BannerType::Banner);
  EXPECT_FALSE(ads().canReplaceAppOpenAd);
  EXPECT_TRUE(ads().internetConnectivityState);
  EXPECT_THAT(Local().mediatedAds.Calls("initialize"), SizeIs(1)) << "the networks start all the same";
}

TEST_F(AdsStartUpTest, TestModeUsesSampleUnitsButStillNeedsAnId) {
  LaunchAndSettle(R"({"reward": 1})", [](AdsManager& ads) {
    ads.enableAdmobTestAds = true;
    ads.admobInterstitialID.clear();
  });
  EXPECT_THAT(Details(Local().directAds, "load rewarded"),
              ElementsAre("ca-app-pub-3940256099942544/5224354917"));
  EXPECT_EQ(Count("log", "Interstitial ID is empty..."), 1);
  EXPECT_FALSE(ads().CheckInterstitialIsAvailable());
}

TEST_F(AdsStartUpTest, WithoutAnAccountNothingIsShown) {
  LaunchAndSettle(R"({"banner": 1})", [](AdsManager& ads) { ads.accountName = AdsManager::Account::None; });
  EXPECT_FALSE(ads().CheckInterstitialIsAvailable());
  ads().ShowInterstitial();
  ads().ShowRewardAd();
  ads().ShowBannerAtTop();
  Wait(1s);
  EXPECT_EQ(Count("error", "No Account Selected!"), 4);
  EXPECT_FALSE(AdOnScreen() || scene().Find("No reward(Clone)"));
}

TEST_F(AdsStartUpTest, TheOfflinePanelComesASecondLaterAndLeavesWithTheNetworkOrTheSwitch) {
  LaunchAndSettle(R"({"internetConnectivity": true})");
  const auto shown = [&] { return bool(scene().Find("Offline(Clone)")); };
  // The switch round goes last because it leaves the connectivity switch off; the network round
  // before it puts the device back online.
  for (const bool bySwitch : {false, true}) {
    device::Simulated().online = false;
    ads().CheckInternetConnectionStatus();
    Wait(0.9s);
    EXPECT_FALSE(shown());
    Wait(0.2s);
    EXPECT_TRUE(shown());
    if (bySwitch) {
      ads().internetConnectivityState = false;
    } else {
      device::Simulated().online = true;
    }
    Step();
    EXPECT_FALSE(shown());
  }
}

}  // namespace
}  // namespace kk
