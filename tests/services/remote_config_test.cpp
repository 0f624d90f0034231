/*
 * Follows remote values from the served file through fetching and activation to the events and
 * settings the game sees. Listen launches the services, subscribes to the loaded and updated
 * events and notes the value of "k" from each in `heard`. The tests then change the file, the
 * connection or the scripted outcome and compare the notes, the log and the times of fetches.
 * Activated values survive Restart, so a later launch may start from them. The last two tests read
 * values directly and need no launch.
 */
#include "engine/device/simulated_device.h"
#include "engine/storage/data_files.h"
#include "engine/storage/format_error.h"
#include "services/remote_config/remote_config_manager.h"
#include "services/services_test.h"

namespace kk {
namespace {

using namespace testing;

class RemoteConfigManagerTest : public ServicesTest {
 protected:
  /// Notes the value of "k" that each event carries.
  void Listen(std::string_view remoteConfig) {
    // A test may listen several times, so notes from an earlier launch are dropped first.
    heard.clear();
    // The switch is set while the boot scene is being built, so that the lines of the first fetch
    // are logged as well.
    Launch(remoteConfig,
           [this](AdsManager&) { scene().FindFirst<RemoteConfigManager>()->enableRemoteConfigLogs = true; });
    const auto note = [this](std::string label) {
      return [=, this](const RemoteConfigObject& values) {
        // The event carries no values when nothing was ever activated, and that is noted as
        // "none".
        heard.push_back(label + (values ? values->Text("k") : "none"));
      };
    };
    // Subscribing needs ads(), which exists only after Launch, and must come before the wait in
    // which the first answer arrives.
    RemoteConfigManager::FirebaseRemoteConfigLoadedEvent.Add(ads(), note("loaded "));
    RemoteConfigManager::FirebaseRemoteConfigUpdatedEvent.Add(ads(), note("updated "));
    Wait(1s);
  }
};

TEST_F(RemoteConfigManagerTest, RetriesEachRealMinuteAndKeepsActivatedValuesAcrossRestarts) {
  device::Simulated().online = false;
  Listen(R"({"k": "first"})");
  // Game time stops here, so the retries can come only from a real clock.
  timing::SetScale(0);
  Wait(60s);
  device::Simulated().online = true;
  // The fetches at about 0 and 60 seconds fail offline and the one at 120 succeeds. The wait runs
  // on past 180, where a fourth fetch would add a gap if success did not end the retries.
  Wait(130s);
  EXPECT_THAT(heard, ElementsAre("loaded none", "loaded none", "loaded first"));
  EXPECT_THAT(Gaps(Local().remoteConfig, "fetch"), ElementsAre(60, 60));

  Restart();
  device::Simulated().online = false;
  Listen(R"({"k": "second"})");
  // "second" cannot be fetched offline, so the values activated before the restart are loaded
  // instead.
  EXPECT_THAT(heard, ElementsAre("loaded first"));
  EXPECT_EQ(Count("log", "Remote Config: Data loaded from previous state..."), 1);
}

TEST_F(RemoteConfigManagerTest, EditingTheFileIsAnUpdateAndABrokenEditChangesNothing) {
  Listen(R"({"k": 1, "same": 2, "gone": 3})");
  SetRemoteConfig(R"({"k": 5, "same": 2, "reward": 1})");
  Wait(2s);
  // A key is listed if it was changed, added or removed: k went from 1 to 5, reward is new and
  // gone is missing. The unchanged "same" stays out.
  EXPECT_EQ(Count("log", "Remote Config: Updated keys: k, reward, gone"), 1);
  EXPECT_EQ(ads().rewardedNetworkType, Network::Admob);
  EXPECT_EQ(ads().FirebaseRemoteConfigObject->Text("k"), "5") << "games read the values in force";

  SetRemoteConfig(R"({"k": )");
  Wait(5s);
  // The file stays broken for five seconds but is reported once, and no further event reaches
  // `heard`.
  EXPECT_THAT(Logged("error"), ElementsAre(StartsWith("remote_config.json is malformed: ")));
  EXPECT_THAT(Lines("Remote Config: Error occurred while listening: "), SizeIs(1));
  EXPECT_THAT(heard, ElementsAre("loaded 1", "updated 5"));
}

TEST_F(RemoteConfigManagerTest, AMalformedFileIsAnUnsuccessfulFetchAndAdsStillStart) {
  // The blanks alone fill the limit and the two braces take the text past it. It would otherwise
  // be a valid empty object, so size is the only reason to reject it.
  const std::string tooLarge = "{" + std::string(files::kLargestFile, ' ') + "}";
  const std::string tooLargeForJson = "{" + std::string(kMaxDocumentBytes, ' ') + "}";
  std::string tooMany = R"({"k": [0)";
  // The list already holds one 0, so it ends with one number more than the limit.
  for (int i = 0; i < kMaxDocumentValues; ++i) tooMany += ",0";
  tooMany += "]}";
  for (const std::string& text :
       std::vector<std::string>{"{\"banner\": 1,", "[1]", "", tooLarge, tooLargeForJson, tooMany}) {
    Restart();
    ClearLog();
    Listen(text);
    EXPECT_THAT(Logged("error"), ElementsAre(StartsWith("remote_config.json is malformed: ")))
        << text.substr(0, 20);
    EXPECT_THAT(heard, ElementsAre("loaded none"));
    // Ads must not depend on a successful fetch: with no remote values the interstitial still
    // loads.
    EXPECT_TRUE(ads().CheckInterstitialIsAvailable());
  }
}

TEST_F(RemoteConfigManagerTest, AFileOfAHundredThousandKeysIsActivatedWhole) {
  std::string text = R"({"k": "first")";
  for (int i = 0; i < 100'000; ++i) text += fmt::format(R"(, "key {}": {})", i, i);
  Listen(text + "}");
  EXPECT_THAT(heard, ElementsAre("loaded first"));
  Restart();
  // Offline, the values can come only from the stored copy, so this checks that all the keys were
  // written and read back. The last of them is number 99999.
  device::Simulated().online = false;
  Listen("{}");
  EXPECT_THAT(heard, ElementsAre("loaded first"));
  EXPECT_EQ(sdk::remoteConfig().values()->Number("key 99999"), 99999);
  EXPECT_THAT(Logged("error"), Not(Contains(HasSubstr("malformed"))));
}

TEST_F(RemoteConfigManagerTest, ABrokenFetchRaisesNothingAndIsNotRepeated) {
  const std::tuple<const char*, Outcome, const char*> cases[] = {
      {"fetch", Outcome::Fault, "Remote Config: Fetch task faulted - internal error"},
      {"fetch", Outcome::Empty, "Remote Config: Retrieval hasn't finished."},
      {"info", Outcome::Fail, "Remote Config: Error accessing ConfigInfo - no fetch information"},
  };
  for (const auto& [call, outcome, line] : cases) {
    Restart();
    ClearLog();
    Local().remoteConfig.Script(call, {outcome});
    Listen("{}");
    // Passes the minute after which an offline fetch is retried. Just one outcome is scripted, so
    // a second fetch would be free to succeed and leave a note in `heard`.
    Wait(65s);
    EXPECT_THAT(Logged("error"), ElementsAre(line));
    EXPECT_THAT(heard, IsEmpty());
  }
}

TEST_F(RemoteConfigManagerTest, ValuesReadAsNumbersAndSwitches) {
  constexpr auto none = std::nullopt;
  // Number takes whole decimal numbers that fit in 64 bits, Bool a few known words in any case
  // shown here; anything else gives nothing. 4294967298 is 2^32 + 2 and would turn into 2 if cut
  // to 32 bits.
  const std::tuple<const char*, std::optional<int64_t>, std::optional<bool>> cases[] = {
      {"1", 1, true},
      {"0", 0, false},
      {"-7", -7, none},
      {"4294967298", 4294967298, none},
      {"YES", none, true},
      {"Off", none, false},
      {"", none, false},
      {"1.5", none, none},
      {"99999999999999999999", none, none},
  };
  for (const auto& [text, number, on] : cases) {
    const sdk::RemoteValues values({{"k", text}, {"other", "1"}});
    EXPECT_EQ(values.Number("k"), number) << text;
    EXPECT_EQ(values.Bool("k"), on) << text;
  }
}

TEST_F(RemoteConfigManagerTest, RemoteSettingsFallBackWhenAValueIsNoInteger) {
  files::Write(sdk::kRemoteSettingsFile, R"({"good": 80, "word": "slow", "huge": 4294967298})");
  EXPECT_EQ(sdk::remoteSettings().GetInt("good", 100), 80);
  // "huge" does not fit in an int and must give the fallback of 100, not a shortened number.
  for (const char* key : {"word", "huge", "missing"})
    EXPECT_EQ(sdk::remoteSettings().GetInt(key, 100), 100) << key;
}

}  // namespace
}  // namespace kk
