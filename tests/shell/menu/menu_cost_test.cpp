// The menu's cost a frame, counted rather than timed: with four times as many tiles out of view, a fling
// down and back up does exactly the same work.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/work.h"
#include "playtest/driver.h"
#include "playtest/inspect.h"
#include "shell/catalogue.h"
#include "shell/scene_names.h"

namespace kk {

void PrintTo(const WorkTally& work, std::ostream* out) {
  *out << fmt::format(
      "{{poses marked {}, children visited {}, layouts asked {}, boxes laid out {}, components "
      "called {}}}",
      work.posesMarked, work.childrenVisited, work.layoutsAsked, work.boxesLaidOut, work.componentsCalled);
}

namespace shell {
namespace {

struct Fling {
  WorkTally work;
  float travel = 0;
};

/// A menu of `tiles` tiles, flung down and back up, and drawn at every frame.
Fling FlingMenu(int tiles) {
  playtest::Driver driver;
  const CatalogueEntry model = Catalogue().front();
  static std::vector<std::string> names;
  names.clear();
  for (int i = 0; i < tiles; ++i) names.push_back(fmt::format("Toy {}", i));
  Catalogue().clear();
  for (const std::string& name : names)
    Catalogue().push_back({Listing::Tile, name, name, model.icon, model.build});
  driver.Boot();
  driver.WaitForScene(kMenuScene);
  driver.Wait(3.5s);

  Node& content = playtest::Find("Main Panel/Content");
  const float rest = playtest::ScreenRectOf(content).center().y;
  Fling fling;
  driver.runFrame = [&](App& app) {
    app.Step();
    driver.Draw();
    fling.travel = std::max(fling.travel, std::abs(playtest::ScreenRectOf(content).center().y - rest));
  };
  driver.Draw();  // What is read once for the menu as it stands comes before.
  const WorkTally before = workTally();
  driver.Drag(Vec2(540, 1500), Vec2(540, 500), 0.2s);
  driver.Wait(0.8s);
  driver.Drag(Vec2(540, 500), Vec2(540, 1500), 0.2s);
  driver.Wait(0.8s);
  fling.work = workTally() - before;
  EXPECT_THAT(driver.TakeFaults(), testing::IsEmpty());
  return fling;
}

TEST(MenuCost, AFrameDoesTheSameWorkWhateverTheNumberOfTilesOutOfView) {
  const Fling few = FlingMenu(130);
  const Fling many = FlingMenu(520);
  EXPECT_GT(few.travel, 1000) << "the list did not scroll";
  EXPECT_NEAR(few.travel, many.travel, 0.5f);
  EXPECT_GT(few.work.childrenVisited, 0);
  EXPECT_GT(few.work.posesMarked, 0);
  EXPECT_EQ(few.work, many.work);
}

}  // namespace
}  // namespace shell
}  // namespace kk
