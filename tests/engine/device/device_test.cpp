/*
 * Checks the device layer: choosing a language, answering web requests and pings, and handing
 * answers to their owners. Most tests set up the simulated device, whose answers arrive as frames
 * are stepped.
 */
#include "engine/device/device.h"

#include <thread>

#include "engine/device/network.h"
#include "engine/device/simulated_device.h"
#include "support/engine_test.h"

namespace kk::device {
namespace {

using DeviceTest = EngineTest;
using testing::ElementsAre;

TEST_F(DeviceTest, LocalesMapToTheLanguagesThatHaveTexts) {
  // Languages without texts fall back to English, and the region matters for Chinese. The code
  // "rue" begins like "ru", so the whole language part has to be compared.
  const std::pair<const char*, Language> cases[] = {
      {"ja", Language::Japanese},   {"pt_BR", Language::Portuguese},         {"zh", Language::Chinese},
      {"de_DE", Language::English}, {"zh_TW", Language::ChineseTraditional}, {"rue_UA", Language::English},
  };
  for (const auto& [locale, language] : cases) {
    Simulated().locale = locale;
    EXPECT_EQ(SystemLanguage(), language) << locale;
  }
}

TEST_F(DeviceTest, AnswersComeInALaterFrameAndOnlyToLivingOwners) {
  Simulated().pages["https://example.com/a"] = "page";
  std::vector<std::string> answers;
  const auto note = [&](const WebResponse& response) {
    answers.push_back(response.ok() ? response.body : "failed");
  };
  Node& stays = scene().Add("Stays");
  Node& goes = scene().Add("Goes");

  Fetch(goes, "https://example.com/a", note);
  Fetch(stays, "https://example.com/a", [&](const WebResponse& response) {
    note(response);
    Simulated().online = false;
    Fetch(stays, "https://example.com/a", note);
    Ping(stays, "192.0.2.1", [&](std::optional<int> time) { answers.push_back(time ? "echo" : "silence"); });
  });
  // The request is still pending, and its answer is dropped along with its owner. Only one "page"
  // arrives.
  goes.DestroyNow();
  EXPECT_TRUE(answers.empty());
  Step();
  EXPECT_THAT(answers, ElementsAre("page"));
  // Requests made inside an answer wait for the following frame, by which time the device is
  // offline.
  Step();
  EXPECT_THAT(answers, ElementsAre("page", "failed", "silence"));
}

TEST_F(DeviceTest, TheRealDeviceAnswersOnTheMainThread) {
  UseRealDevice();
  std::optional<std::thread::id> answeredOn;
  Fetch(scene().Add("Owner"), "file:///dev/null", [&](const WebResponse& response) {
    EXPECT_FALSE(response.ok());
    answeredOn = std::this_thread::get_id();
  });
  // A real request takes real time, so each step sleeps first. The limit of 10,000 tries, at least
  // ten seconds, keeps a lost answer from hanging the test.
  for (int i = 0; i < 10'000 && !answeredOn; ++i) {
    std::this_thread::sleep_for(1ms);
    Step();
  }
  // This also fails if no answer came, since an empty optional equals no thread id.
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace kk::device
