#include "playtest/monkey.h"
#include "support/play_test.h"

namespace kk {
namespace {

// The name of a test may hold only letters, digits and underscores.
std::string TestName(const testing::TestParamInfo<std::string>& scene) {
  std::string name = scene.param;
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

}  // namespace
}  // namespace kk
