#include <array>

#include <fmt/format.h>

#include "support/play_test.h"
#include "toys/plot_farm/farming_controller.h"

namespace kk::plot_farm {
namespace {

constexpr std::array kCrops{"Corn", "Wheat", "Rose"};

class PlotFarmTest : public PlayTest {
 protected:
  static std::string Plot(int number) { return fmt::format("Plots/Plot {}", number); }

  /// What grows on a plot, by its name, or "" when nothing does.
  std::string CropOn(int number) {
    Node& plot = Find(Plot(number));
    for (Node& child : plot.children()) {
      if (Ref<Node>(child)) return child.name();
    }
    return "";
  }

  /// One finger over the plots from `first` to `last`, in order.
  void SweepPlots(int first, int last) {
    std::vector<Vec2> points;
    for (int number = first; number <= last; ++number)
      points.push_back(ScreenPointOf(Find(Plot(number)).position()));
    if (points.size() == 1) points.push_back(points.back() + Vec2(30, 0));
    Stroke(points, 0.15s * float(points.size()));
    Step(2);
  }

  void Choose(const std::string& crop) {
    Tap("Seeds");
    Wait(0.4s);
    Tap(crop);
    Wait(0.4s);
  }

  int Pulses() const { return static_cast<int>(Logged("haptic").size()); }
};

TEST_F(PlotFarmTest, EachCropIsPlantedWateredAndHarvestedByTheFinger) {
  Open("Plot Farm");
  EXPECT_EQ(TextOf("Touch Hint"), "Drag over the plots to plant");
  EXPECT_FALSE(IsShowing("Crop Panel/Crops/Rose"));

  // Corn is in hand at the start; each of the others is chosen on the panel.
  SweepPlots(1, 3);
  for (int i = 1; i <= 2; ++i) {
    Tap("Seeds");
    Wait(0.4s);
    EXPECT_TRUE(IsShowing("Crop Panel/Crops/Rose"));
    Tap(std::string(kCrops[i]));
    Wait(0.4s);
    SweepPlots(1 + 3 * i, 3 + 3 * i);
  }
  for (int plot = 1; plot <= 9; ++plot) {
    const std::string crop = fmt::format("{}(Clone)", kCrops[(plot - 1) / 3]);
    ASSERT_EQ(CropOn(plot), crop) << "plot " << plot;
    EXPECT_TRUE(IsShowing(Plot(plot) + "/" + crop + "/Young"));
    EXPECT_FALSE(IsShowing(Plot(plot) + "/" + crop + "/Watered"));
  }
  EXPECT_EQ(Count("sound", "plot_farm/dig"), 9);
  EXPECT_FALSE(IsShowing("Touch Hint"));

  ClearLog();
  Tap("Water");
  Down(0, Plot(1));
  for (int plot = 2; plot <= 9; ++plot) Slide(0, Plot(plot), 0.15s);
  EXPECT_TRUE(IsShowing("Water Stream/Can"));
  Up(0);
  Step(2);
  EXPECT_FALSE(IsShowing("Water Stream"));
  for (int plot = 1; plot <= 9; ++plot) {
    EXPECT_TRUE(IsShowing(Plot(plot) + "/" + CropOn(plot) + "/Watered/Ripe")) << "plot " << plot;
  }
  EXPECT_EQ(Count("sound", "plot_farm/pour"), 1);
  EXPECT_EQ(Pulses(), 1 + 9);

  // A ripe crop throws up its yield as well as the clippings.
  ClearLog();
  Tap("Cut");
  SweepPlots(1, 9);
  for (int plot = 1; plot <= 9; ++plot) EXPECT_EQ(CropOn(plot), "") << "plot " << plot;
  EXPECT_EQ(Count("sound", "plot_farm/cut"), 9);
  EXPECT_EQ(FindAll("Clippings(Clone)").size(), 9u);
  for (const char* crop : kCrops)
    EXPECT_EQ(FindAll(fmt::format("{} Harvest(Clone)", crop)).size(), 3u) << crop;
  Wait(3.1s);
  EXPECT_TRUE(FindAll("Clippings(Clone)").empty());

  // A cut plot is empty, and takes any crop again.
  Choose("Rose");
  SweepPlots(1, 1);
  EXPECT_EQ(CropOn(1), "Rose(Clone)");
}

TEST_F(PlotFarmTest, AnUnwateredCropGivesOnlyClippings) {
  Open("Plot Farm");
  SweepPlots(1, 1);
  Tap("Cut");
  SweepPlots(1, 1);
  EXPECT_EQ(CropOn(1), "");
  EXPECT_EQ(FindAll("Clippings(Clone)").size(), 1u);
  EXPECT_TRUE(FindAll("Corn Harvest(Clone)").empty());
}

// A plot answers once to each choice of tool or crop, however long the finger stays on it.
TEST_F(PlotFarmTest, APlotAnswersOncePerChoice) {
  Open("Plot Farm");
  Hold(Plot(1), 1s);
  EXPECT_EQ(Count("sound", "plot_farm/dig"), 1);
  EXPECT_EQ(Pulses(), 1);
  const Ref<Node> corn = Find(Plot(1) + "/Corn(Clone)");

  // The same crop again only sounds; another one replaces it.
  Choose("Corn");
  ClearLog();
  Hold(Plot(1), 0.5s);
  EXPECT_TRUE(corn);
  EXPECT_EQ(Count("sound", "plot_farm/dig"), 1);
  EXPECT_EQ(Pulses(), 0);
  Choose("Wheat");
  SweepPlots(1, 1);
  EXPECT_FALSE(corn);
  EXPECT_EQ(CropOn(1), "Wheat(Clone)");

  ClearLog();
  Tap("Water");
  Hold(Plot(1), 1s);
  EXPECT_EQ(Pulses(), 1 + 1);
}

// Cleared with nothing chosen, a plot is empty again: the crop it grew takes there anew.
TEST_F(PlotFarmTest, APlotClearedWithNothingChosenTakesItsOldCropAgain) {
  Open("Plot Farm");
  SweepPlots(1, 2);
  Choose("Clear");
  ClearLog();
  SweepPlots(1, 1);
  EXPECT_EQ(CropOn(1), "");
  EXPECT_EQ(Pulses(), 1);
  EXPECT_EQ(FarmingControllerNew::Instance->currentSelectedItemType, FarmingControllerNew::ItemType::Default);

  Choose("Corn");
  SweepPlots(1, 2);
  EXPECT_EQ(CropOn(1), "Corn(Clone)");
  // Beside it, the corn that was never cleared only sounds.
  EXPECT_EQ(Count("sound", "plot_farm/dig"), 2 + 1);
}

// The can stops pouring wherever the finger lifts, over the tool bar too, and goes with the scene.
TEST_F(PlotFarmTest, TheWaterStopsWhenTheFingerLiftsOrLeaves) {
  Open("Plot Farm");
  SweepPlots(1, 2);
  Tap("Water");
  Down(0, Plot(1));
  Step(2);
  EXPECT_TRUE(IsShowing("Water Stream/Can"));
  Slide(0, "Tool Bar", 0.3s);
  Up(0);
  Step(2);
  EXPECT_FALSE(IsShowing("Water Stream"));

  Down(0, Plot(2));
  Step(2);
  EXPECT_TRUE(IsShowing("Water Stream/Can"));
  LeaveHolding(false);
  Wait(1s);
  EXPECT_TRUE(FindAll("Water Stream").empty());
  EXPECT_THAT(SoundsBesideMusic(), testing::Not(testing::Contains(testing::StartsWith("plot_farm/"))));
}

TEST_F(PlotFarmTest, WithTheSoundOffTheFarmIsSilent) {
  Open("Plot Farm");
  Tap("Sound");
  ClearLog();
  SweepPlots(1, 1);
  Tap("Water");
  Hold(Plot(1), 0.5s);
  Tap("Cut");
  SweepPlots(1, 1);
  EXPECT_EQ(CropOn(1), "");
  EXPECT_THAT(SoundsBesideMusic(), testing::Each(testing::StartsWith("kit/")));
}

}  // namespace
}  // namespace kk::plot_farm
