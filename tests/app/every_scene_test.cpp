/*
 * Puts the scenes that App::SceneNames() lists through two suites. EveryScene plays each in the
 * fixture, with draws between spells of monkey input; EverySceneTwice plays each in two new
 * drivers with one seed and compares logs and pictures. The list is read when the suites are
 * registered, so a newly listed scene needs no change here.
 */
#include "playtest/monkey.h"
#include "support/play_test.h"

namespace kk {
namespace {

// The name of a test may hold only letters, digits and underscores.
std::string TestName(const testing::TestParamInfo<std::string>& scene) {
  std::string name = scene.param;
  // std::isalnum is undefined for a negative char, hence the unsigned parameter. "Game 2" becomes
  // "Game_2".
  std::ranges::replace_if(
      name, [](unsigned char c) { return !std::isalnum(c); }, '_');
  return name;
}

struct EveryScene : PlayTest, testing::WithParamInterface<std::string> {};

TEST_P(EveryScene, SurvivesTheMonkey) {
  Open(GetParam());
  playtest::Monkey monkey(*this, 1);
  for (int round = 0; round < 3; ++round) {
    Draw();
    monkey.Play(5s);
  }
  Draw();
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryScene, testing::ValuesIn(App::SceneNames()), TestName);

struct Outcome {
  std::vector<std::string> log;
  std::vector<Bitmap> pictures;
};

// A fresh app each time, so that what one play leaves behind in the process shows up as a difference.
Outcome PlayWithSeed(const std::string& scene, std::uint64_t seed) {
  playtest::Driver driver({.seed = seed});
  driver.Open(scene);
  playtest::Monkey monkey(driver, seed);
  Outcome outcome;
  for (int round = 0; round < 2; ++round) {
    monkey.Play(3s);
    outcome.pictures.push_back(driver.Picture());
  }
  for (const LogRecord& record : driver.log()) outcome.log.push_back(Format(record));
  return outcome;
}

struct EverySceneTwice : testing::TestWithParam<std::string> {};

TEST_P(EverySceneTwice, GivesTheSameLogAndPicturesForOneSeed) {
  const Outcome first = PlayWithSeed(GetParam(), 3);
  const Outcome again = PlayWithSeed(GetParam(), 3);
  const auto [firstLine, againLine] = std::ranges::mismatch(first.log, again.log);
  if (firstLine != first.log.end() || againLine != again.log.end()) {
    ADD_FAILURE() << "The logs part at line " << (firstLine - first.log.begin()) << ": "
                  << (firstLine != first.log.end() ? *firstLine : "(end)") << " against "
                  << (againLine != again.log.end() ? *againLine : "(end)");
  }
  // PlayWithSeed takes one picture a round, so both runs hold two and one index serves both.
  for (std::size_t i = 0; i < first.pictures.size(); ++i) {
    EXPECT_TRUE(first.pictures[i] == again.pictures[i]) << "picture " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EverySceneTwice, testing::ValuesIn(App::SceneNames()), TestName);

}  // namespace
}  // namespace kk
