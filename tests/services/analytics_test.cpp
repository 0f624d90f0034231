/*
 * Checks how events get from AnalyticsManager to the local SDK: names are cleaned and measured,
 * the environment decides what is sent, and sent events end up in a journal of limited size. The
 * dependency check stands at the head of this path, and its failure holds back the services behind
 * it.
 */
#include <filesystem>

#include "engine/storage/data_files.h"
#include "services/analytics/analytics_manager.h"
#include "services/services_test.h"

namespace kk {
namespace {

using namespace testing;
using AnalyticsTest = ServicesTest;

TEST_F(AnalyticsTest, CleansNamesAndRefusesLongOnes) {
  Launch();
  // Sent before the services are ready, this event is dropped and not queued: the log after
  // start-up holds the login alone.
  AnalyticsManager::TriggerFirebaseEvent("too early");
  Wait(0.5s);
  EXPECT_THAT(Logged("analytics"), ElementsAre("login"));

  ClearLog();
  const std::string longest = std::string(38, 'x') + "éé";  // Forty characters in more bytes.
  for (const auto& name : Texts{"a b-c:d.E", longest, longest + "x"})
    AnalyticsManager::TriggerFirebaseEvent(name);
  EXPECT_THAT(Logged("analytics"), ElementsAre("a_b_c_d.E", longest));
  EXPECT_THAT(Lines(),
              ElementsAre("Special character found  ", "Special character found -",
                          "Special character found :", "Firebase Event Triggered : a_b_c_d.E",
                          "Firebase Event Triggered : " + longest,
                          "Error: Event Name exceed 40 characters, Firebase event will not trigger..."));
}

TEST_F(AnalyticsTest, DevelopmentSendsOnlyEventsWithParameters) {
  Launch("{}", [this](AdsManager&) {
    scene().FindFirst<AnalyticsManager>()->analyticsEnvironment = AnalyticsEnvironment::Development;
  });
  Wait(0.5s);
  AnalyticsManager::TriggerFirebaseEvent("level up", {{"level", 3.5}, {"mode", "calm"}});
  // The event held back comes from start-up, since the one sent here has parameters and reaches
  // the journal under its cleaned name.
  EXPECT_EQ(Count("log", "Could not report firebase Event in development environment..."), 1);
  EXPECT_EQ(files::Read(sdk::kJournalFile), R"({"event":"level_up","parameters":{"level":3.5,"mode":"calm"}})"
                                            "\n");
}

TEST_F(AnalyticsTest, MissingDependenciesStopTheWholeChainButNotTheSplash) {
  Local().analytics.Script("check dependencies", {Outcome::Fail});
  LaunchAndSettle();
  EXPECT_THAT(Logged("error"), ElementsAre("Could not resolve all Firebase dependencies: UnavailableOther"));
  EXPECT_THAT(Local().remoteConfig.Calls(), IsEmpty());
  EXPECT_FALSE(ads().CheckInterstitialIsAvailable());
  EXPECT_EQ(SceneName(), kMenu);
}

TEST_F(AnalyticsTest, TheJournalStaysBoundedAndKeepsTheNewest) {
  for (int i = 0; i < 900; ++i)
    sdk::analytics().LogEvent(fmt::format("e{}", i), {{"text", std::string(1000, 'x')}});
  // This text alone is as long as the limit, so with its name and the JSON around it the event
  // cannot fit in a file. The newest one kept is therefore e899.
  sdk::analytics().LogEvent("huge", {{"text", std::string(sdk::kJournalLimit, 'x')}});
  for (const char* file : {sdk::kJournalFile, sdk::kOlderJournalFile}) {
    // file_size throws for a missing file, so this also proves that the journal has rolled over
    // into the older one.
    EXPECT_LE(std::filesystem::file_size(DataFolder() / file), sdk::kJournalLimit);
  }
  EXPECT_THAT(*files::Read(sdk::kJournalFile), HasSubstr("\"e899\""));
}

}  // namespace
}  // namespace kk
