// The tube and its bands, the free-tube bar and the hint's count, as a player sees them.
#include "puzzles/water_sort/fixture.h"
#include "puzzles/water_sort/scenes.h"

namespace kk::water_sort {
namespace {

/// Tubes on a shelf, built from the game's own template.
void Shelf(Scene& scene, int count) {
  Node& shelf = scene.Add("Shelf");
  for (int i = 0; i < count; ++i) Spawn(MenuTube(0), Vec3(2.f * i, 0, 0), shelf);
}

class WaterSortTube : public WaterSortTest {
 protected:
  Holder& TubeAt(int index) { return *scene().FindAll<Holder>().at(index); }
  static bool Rounded(const Liquid& liquid) { return liquid._bottomRenderer->node().activeSelf(); }
};

TEST_F(WaterSortTube, OnlyAnUprightBottomBandOfMoreThanNineTenthsDrawsTheRoundedBottom) {
  Open("Shelf", [](Scene& scene) { Shelf(scene, 1); });
  Holder& tube = TubeAt(0);
  tube.Init({{3, 1}, {5, 2}});
  const Liquid& bottom = *tube.Liquids()[0];
  const Liquid& top = *tube.Liquids()[1];
  EXPECT_TRUE(bottom.IsBottomLiquid());
  EXPECT_FALSE(top.IsBottomLiquid());
  EXPECT_TRUE(Rounded(bottom));
  EXPECT_FALSE(Rounded(top));
  // Upright, the main sprite stands on the rounded bottom, and the two make one unit.
  const Node& main = bottom._renderer->node();
  EXPECT_NEAR(main.localPosition().y, bottom._bottomRendererSize, 1e-4f);
  EXPECT_NEAR(main.localScale().y + bottom._bottomRendererSize, bottom._unitSize, 1e-3f);
  // The band above starts where the bottom one ends, and is two units high.
  EXPECT_NEAR(top.node().localPosition().y, bottom._unitSize, 1e-3f);
  EXPECT_NEAR(top._renderer->node().localScale().y, 2 * top._unitSize, 1e-3f);

  tube.Liquids()[0]->SetValue(0.9f);
  EXPECT_FALSE(Rounded(bottom));
  EXPECT_NEAR(main.localPosition().y, 0, 1e-4f);
  tube.Liquids()[0]->SetValue(1);
  EXPECT_TRUE(Rounded(bottom));
  // Leaning, the liquid lies level and the glass shapes its bottom.
  tube.node().SetEulerAngles(Vec3(0, 0, 40));
  Step(1);
  EXPECT_FALSE(Rounded(bottom));
  tube.node().SetEulerAngles(Vec3(0, 0, 0));
  Step(1);
  EXPECT_TRUE(Rounded(bottom));

  EXPECT_THROW(tube.Liquids()[0]->SetGroupId(kColorCount), std::out_of_range);
  EXPECT_EQ(bottom._renderer->color(), kLiquidColors[3]);
  EXPECT_EQ(bottom._bottomRenderer->color(), kLiquidColors[3]);
}

TEST_F(WaterSortTube, AFullTubeIsOneWhoseAmountsRoundHalvesToEvenAtFour) {
  struct Case {
    std::vector<int> colors;
    std::vector<float> amounts;
    bool full;
  };
  const std::vector<Case> cases{{{1, 2}, {1, 2.5f}, true},   // 3.5 rounds to 4
                                {{1, 2}, {2, 2.5f}, true},   // 4.5 rounds to 4 as well
                                {{1, 2}, {1, 1.5f}, false},  // 2.5 rounds to 2
                                {{1}, {4}, true},
                                {{}, {}, false}};
  Open("Shelf", [&](Scene& scene) { Shelf(scene, static_cast<int>(cases.size())); });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Holder& tube = TubeAt(static_cast<int>(i));
    tube.Initailize(cases[i].colors, cases[i].amounts);
    EXPECT_EQ(tube.IsFull(), cases[i].full) << i;
  }
}

TEST_F(WaterSortTest, TheFreeTubeBarFillsByAFifthAndItsClaimTakesOverWhenFull) {
  struct Case {
    float stored;
    const char* shown;
    float kept;
    bool claim;
  };
  // A value that is not a fifth moves nothing; a full bar left over from before starts again at 0.
  for (const Case c : {Case{0, "20%", 0.2f, false}, Case{0.6f, "80%", 0.8f, false}, Case{1, "0%", 0, false},
                       Case{0.5f, "50%", 0.5f, false}, Case{0.8f, "100%", 0, true}}) {
    store::SetFloat("freeBottle", c.stored);
    OpenLevel(0);
    WinByTaps();
    ASSERT_FALSE(HasFailure());
    WaitFor("Continue", 4s);
    Wait(0.7s);
    // The claim takes the screen, bar and all.
    EXPECT_EQ(c.claim ? board().fillAmountText->text() : TextOf("Percent"), c.shown) << c.stored;
    EXPECT_EQ(store::GetFloat("freeBottle"), c.kept) << c.stored;
    EXPECT_EQ(IsShowing("Claim Tube"), c.claim) << c.stored;
    EXPECT_EQ(board().levelComplete->Showing(), !c.claim) << c.stored;
  }
}

TEST_F(WaterSortTest, WithEverySkinOwnedTheBarIsHiddenAndKeepsItsValue) {
  for (int skin = 0; skin < kSkinCount; ++skin) store::SetInt(fmt::format("Bottle{}", skin), 1);
  store::SetFloat("freeBottle", 0.4f);
  OpenLevel(0);
  WinByTaps();
  WaitFor("Continue", 4s);
  Wait(0.7s);
  EXPECT_FALSE(IsShowing("Free Tube"));
  EXPECT_EQ(store::GetFloat("freeBottle"), 0.4f);
}

TEST_F(WaterSortTest, TheLastHintShowsTheAdOfferAndTwoCountedTapsGiveTheButtonBack) {
  SortingManager::Inventory().Hint = 1;
  OpenLevel(20);
  const auto& button = *Find("Hint/Button").Get<ui::Button>();
  // A tap before the hint counts towards the next one.
  TapTube(0);
  Wait(0.3s);
  Tap("Hint/Button");
  Wait(0.3s);
  EXPECT_EQ(SortingManager::Inventory().Hint, 0);
  EXPECT_FALSE(IsShowing("Hint/Button/Count"));
  EXPECT_TRUE(IsShowing("Hint/Button/Video"));
  EXPECT_FALSE(button.interactable);
  TapTube(0);
  Wait(0.3s);
  EXPECT_TRUE(button.interactable);
}

TEST_F(WaterSortTest, TheAdPromptCoversTheBoardOnlyInTheGame) {
  Open(kMenu);
  WaitFor("Daily Reward", 2s);
  Tap("Close");
  Wait(0.5s);
  Tap("Wheel Button");
  WaitFor("Spin", 2s);
  Tap("Spin");
  Wait(4.5s);
  Tap("Spin Again");
  WaitFor("Reward Prompt", 2s);
  EXPECT_FALSE(GameUIActive::IsUIActive);
}

}  // namespace
}  // namespace kk::water_sort
