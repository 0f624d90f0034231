#include "shell/toy_holders.h"
#include "support/play_test.h"

namespace kk::shell {
namespace {

using ToyHolders = PlayTest;

/// A scene with two holders of each kind that registers.
void TwoOfEach(Scene& scene) {
  for (const char* name : {"First", "Second"}) {
    Node& node = scene.Add(name);
    node.With<GameManagerFreeBall>();
    node.With<GameManagerToothGear>();
    node.With<GameManagerTreeLeaves>();
  }
}

/// The name of the node whose holder is registered, or "none".
std::string Registered() {
  const std::vector<Ref<Component>> holders{GameManagerFreeBall::instance, GameManagerToothGear::instance,
                                            GameManagerTreeLeaves::Instance};
  std::string names;
  for (const Ref<Component>& holder : holders) names += (holder ? holder->node().name() : "none") + " ";
  return names;
}

// The first holder of a scene keeps the place, and the holder of a scene opened again takes it from the one
// whose scene has gone; a scene without one leaves none behind.
TEST_F(ToyHolders, TheFirstOfEachSceneRegistersAndAGoneSceneLeavesNone) {
  Open("Holders", TwoOfEach);
  EXPECT_EQ(Registered(), "First First First ");
  const auto first = GameManagerTreeLeaves::Instance->id();

  Open("Holders", TwoOfEach);
  EXPECT_EQ(Registered(), "First First First ");
  EXPECT_NE(GameManagerTreeLeaves::Instance->id(), first);

  Open("Bare", [](Scene&) {});
  EXPECT_EQ(Registered(), "none none none ");

  // A second holder made later in the scene does not displace the first.
  Open("Holders", TwoOfEach);
  scene().Add("Late").With<GameManagerToothGear>();
  Step();
  EXPECT_EQ(GameManagerToothGear::instance->node().name(), "First");
}

}  // namespace
}  // namespace kk::shell
