/*
 * Checks how stored progress decides what a player meets on entering the game, from the menu, by a
 * level tile or after a restart. Most tests write progress to the store first, then open a scene
 * and read its labels, marks and board. A count of completed levels is one less than the level
 * shown, and bands of 100 levels split that count into a mode and a number within it. The board is
 * looked up anew after a scene change, because the scene builds a new one.
 */
#include "puzzles/water_sort/entry.h"
#include "engine/device/device.h"
#include "engine/ui/button.h"
#include "kit/kit.h"
#include "puzzles/water_sort/fixture.h"
#include "shell/toy_frame.h"

namespace kk::water_sort {
namespace {

using testing::Contains;

TEST_F(WaterSortTest, TheGameScreenShowsTheLevelTheTutorialAndTheExtraTubeByProgress) {
  // The expected state of three items for a count of completed levels. The extra tube appears from
  // level 3 on, and its tip on level 3 alone among these cases.
  struct Case {
    int completed;
    bool tutorial, addTube, tip;
  };
  // Level 101 is the first of its band, and so starts with the tutorial line again.
  for (const Case c : {Case{0, true, false, false}, Case{2, false, true, true}, Case{3, false, true, false},
                       Case{100, true, true, false}}) {
    OpenLevel(c.completed);
    EXPECT_EQ(TextOf("Title"), fmt::format(" Level {}", c.completed + 1));
    EXPECT_EQ(IsShowing("Touch Hint"), c.tutorial) << c.completed;
    EXPECT_EQ(IsShowing("Add Tube"), c.addTube) << c.completed;
    EXPECT_EQ(IsShowing("Add Tube Tip"), c.tip) << c.completed;
  }
}

TEST_F(WaterSortTest, TheGameRunsAtSixtyFramesASecondAndGivesTheAppItsOwnRateBackOnLeaving) {
  Boot();
  // A rate other than 60 for the app, so that both the change on entry and the return on leaving
  // can be seen.
  device::SetTargetFrameRate(30);
  Open(kMenu);
  Wait(0.5s);
  EXPECT_EQ(device::TargetFrameRate(), 60);
  Tap("Close");  // the daily reward of the first visit
  Wait(0.5s);
  Tap("Play");
  WaitForScene(kGame, 3s);
  EXPECT_EQ(device::TargetFrameRate(), 60);
  Press(Key::Back);
  WaitForScene("NewSelectionMenu", 3s);
  EXPECT_EQ(device::TargetFrameRate(), 30);
  // Entering the game scene directly, without its menu, must raise the rate as well.
  Open(kGame);
  Wait(0.5s);
  EXPECT_EQ(device::TargetFrameRate(), 60);
}

TEST_F(WaterSortTest, RestartBuildsTheSameLevelAgainWithoutTheAddedTube) {
  SortingManager::Inventory().ExtraBottle = 2;
  OpenLevel(4);
  // A copy taken before the tube is added; the restart replaces the board, so the old one could
  // not be asked later.
  const rules::Columns start = board().Columns();
  Tap("Add Tube/Button");
  Wait(0.5s);
  ASSERT_EQ(board().holders().size(), start.size() + 1);
  Tap("Restart");
  WaitForScene(kGame, 3s);
  Wait(0.5s);
  EXPECT_EQ(board().Columns(), start);
  // A restart does not count as a win, so the progress stays where it was.
  EXPECT_EQ(store::GetInt(kProgressKey), 4);
  EXPECT_THAT(Logged("log"), Contains("ADS NOT AVAILABLE"));
}

TEST_F(WaterSortTest, APlayerMidwayThroughTheSecondBandComesBackToTheirLevelAndSkin) {
  // As the game stores them: the progress, the chosen and owned tubes, and the free tube's bar.
  store::SetInt(kProgressKey, 157);
  store::SetInt("SelectedBottle", 1);
  store::SetInt("Bottle1", 1);
  // The bar stands one win short of full, since a win adds a fifth.
  store::SetFloat("freeBottle", 0.8f);
  Open(kMenu);
  Wait(0.5s);
  Tap("Close");
  Wait(0.5s);
  EXPECT_EQ(TextOf("Play/Label"), "Play level 158");
  Tap("Play");
  WaitForScene(kGame, 3s);
  Wait(0.5s);
  EXPECT_EQ(TextOf("Title"), " Level 158");
  EXPECT_EQ(board().mode, GameModeWaterSort::Normal);
  // 157 completed levels fill the first band of 100 and 57 of the second, so the board holds
  // number 58 of Normal while the title says 158.
  EXPECT_EQ(board().level.no, 58);
  EXPECT_EQ(board().Columns(), rules::ColumnsOf(ResourceManager::GetLevel(GameModeWaterSort::Normal, 58)));
  WinByTaps();
  WaitFor("Claim Tube", 4s);
  Tap("Claim Tube");
  WaitForScene(kGame, 3s);
  Wait(0.5s);
  // Tube 1 is owned already, so the claim gives tube 2 and also selects it.
  EXPECT_EQ(store::GetInt("SelectedBottle"), 2);
  EXPECT_EQ(store::GetInt(kProgressKey), 158);
  // The claim also marks the level done in its band.
  EXPECT_EQ(store::GetInt("Normal_Level_Complete"), 58);
  EXPECT_EQ(TextOf("Title"), " Level 159");
}

/// A panel of tiles, as the game would build it, in a scene of its own.
void BuildTiles(Scene& scene) {
  scene.Add("ResourceManager").With<ResourceManager>();
  scene.Add("GameManager").With<vemmick::GameManager>();
  const shell::Frame frame = shell::AddToyFrame(scene);
  auto& grid = ui::AddGrid(frame.hud, "Tiles", {104, 104}, 10).Anchor(ui::Center);
  auto& panel = frame.hud.node().With<LevelsPanel>();
  panel._content = grid.node();
  // The builder runs for a tile node and links the tile to the label and the two marks made in
  // that same node, so a tile changes its own marks and no others.
  panel._levelTileUIPrefab = {
      "Tile", [](Node& node) {
        node.With<ui::Box>().SetSize({100, 100});
        auto& button = kit::AddTileButton(node, "Face", "water_sort/icon_tube", {100, 100});
        auto& tile = node.With<LevelTileUI>();
        tile._txt = kit::AddLabel(button, "Number", "0");
        tile._lockMark = ui::AddImage(button, "Lock", "kit/icon_lock").Size(40, 40).node();
        tile._completeMark = ui::AddImage(button, "Done", "kit/icon_check").Size(40, 40).node();
        button.OnClick(tile, &LevelTileUI::OnClick);
      }};
}

TEST_F(WaterSortTest, ALevelTileIsLockedUntilTheOneBeforeIsDoneAndPlaysItsOwnLevel) {
  // Two levels done in the band: tiles 1 and 2 are complete, 3 is open and 4 is locked.
  store::SetInt(CompletionKey(GameModeWaterSort::Normal), 2);
  Open("Tiles", BuildTiles);
  Wait(0.2s);
  LevelsPanel& panel = *scene().FindFirst<LevelsPanel>();
  panel.SetGameModeWaterSort(GameModeWaterSort::Normal);
  Wait(0.2s);
  ASSERT_EQ(panel.tiles().size(), 100u);
  // Gives the done mark first and the lock mark second. The index counts from zero, so index 1 is
  // level 2.
  const auto marks = [&](int index) {
    const LevelTileUI& tile = *panel.tiles()[index];
    return std::pair{tile._completeMark->activeSelf(), tile._lockMark->activeSelf()};
  };
  EXPECT_EQ(marks(1), std::pair(true, false));   // level 2: done
  EXPECT_EQ(marks(2), std::pair(false, false));  // level 3: next
  EXPECT_EQ(marks(3), std::pair(false, true));   // level 4: locked
  EXPECT_EQ(panel.tiles()[3]->_txt->text(), "4");
  // A tap on a locked tile must leave the scene as it is; the open tile tapped next starts level
  // 3.
  Tap(panel.tiles()[3]->node());
  Wait(0.3s);
  EXPECT_EQ(SceneName(), "Tiles");
  Tap(panel.tiles()[2]->node());
  WaitForScene(kGame, 3s);
  EXPECT_THAT(Logged("log"), Contains("GM : 3"));
}

TEST_F(WaterSortTest, ABandsCompletionOnlyGrowsAndUnlocksTheLevelAfterIt) {
  Open("Store", [](Scene& scene) { scene.Add("ResourceManager").With<ResourceManager>(); });
  const auto mode = GameModeWaterSort::Easy;
  // The first level is open with nothing completed; a later one opens when the level before it is
  // done.
  EXPECT_FALSE(ResourceManager::IsLevelLocked(mode, 1));
  EXPECT_TRUE(ResourceManager::IsLevelLocked(mode, 2));
  EXPECT_EQ(ResourceManager::GetLevel(mode).no, 1);
  // Each level's number is its place, so the band's next level decides.
  ResourceManager::CompleteLevel(mode, 1);
  EXPECT_EQ(store::GetInt("Easy_Level_Complete"), 1);
  EXPECT_FALSE(ResourceManager::IsLevelLocked(mode, 2));
  store::SetInt("Easy_Level_Complete", 5);
  // Replaying level 3 with 5 stored must not lower the count, or levels already opened would lock
  // again.
  ResourceManager::CompleteLevel(mode, 3);
  EXPECT_EQ(store::GetInt("Easy_Level_Complete"), 5);
  // The fourth band's key goes by its digit.
  ResourceManager::CompleteLevel(GameModeWaterSort::Expert, 1);
  EXPECT_EQ(store::GetInt("3_Level_Complete"), 1);
  // Past the end of a band there is an empty level, and no level.
  EXPECT_FALSE(ResourceManager::HasLevel(mode, kLevelsPerMode + 1));
  // Asking past the end gives a level numbered 0 with an empty map rather than an error, so a
  // caller can test for it.
  EXPECT_EQ(ResourceManager::GetLevel(mode, kLevelsPerMode + 1).no, 0);
  EXPECT_TRUE(ResourceManager::GetLevel(mode, kLevelsPerMode + 1).map.empty());
}

}  // namespace
}  // namespace kk::water_sort
