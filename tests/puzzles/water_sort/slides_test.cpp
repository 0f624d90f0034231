#include <array>

#include "puzzles/water_sort/fixture.h"

namespace kk::water_sort {
namespace {

constexpr std::array<const char*, 8> kControls{
    "Canvas/Safe Area/Top Bar/Title",          "Canvas/Safe Area/Hud/Power-ups/Skip",
    "Canvas/Safe Area/Hud/Power-ups/Add Tube", "Canvas/Safe Area/Hud/Shop",
    "Canvas/Safe Area/Hud/Power-ups/Undo",     "Canvas/Safe Area/Hud/Restart",
    "Canvas/Safe Area/Top Bar/Settings",       "Canvas/Safe Area/Hud/Coins"};

Vec2 PlaceOf(const char* path) { return ScreenRectOf(Find(path)).center(); }

TEST_F(WaterSortTest, TheControlsSlideInOneByOneAndOutAgainForTheSkinScreen) {
  store::SetInt(kProgressKey, 4);  // every control is on the screen from the fifth level
  Open(kGame);
  Wait(2s);
  std::array<Vec2, 8> home;
  for (std::size_t i = 0; i < kControls.size(); ++i) home[i] = PlaceOf(kControls[i]);

  // Again from the start, noting when each control comes to rest.
  Open(kGame);
  std::array<float, 8> arrived{};
  arrived.fill(-1);
  float loggedAt = -1;
  for (int frame = 1; frame <= 70; ++frame) {
    Wait(Seconds(1 / 60.f));
    for (std::size_t i = 0; i < kControls.size(); ++i) {
      const bool there = glm::distance(PlaceOf(kControls[i]), home[i]) < 1;
      if (!there) arrived[i] = -1;
      if (there && arrived[i] < 0) arrived[i] = frame / 60.f;
    }
    if (loggedAt < 0 && Count("log", "Open Gameplay Panel") == 2) loggedAt = frame / 60.f;
  }
  // The coins never leave; each of the others is there a tenth of a second after the one before.
  for (std::size_t i = 0; i + 1 < kControls.size(); ++i)
    EXPECT_NEAR(arrived[i], 0.1f * (i + 1), 0.035f) << kControls[i];
  EXPECT_NEAR(loggedAt, 0.8f, 0.035f);

  // The skin screen waits for the controls to go, in the same order, and brings them back when it closes.
  Tap("Canvas/Safe Area/Hud/Shop");
  Wait(0.35s);
  EXPECT_FALSE(IsShowing("Skins"));
  EXPECT_NE(PlaceOf(kControls[2]), home[2]);
  EXPECT_EQ(PlaceOf(kControls[4]), home[4]);
  WaitFor("Skins", 1s);
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Board/Tubes"));
  Tap("Skins/Card/Close");
  Wait(1.5s);
  EXPECT_TRUE(IsShowing("Board/Tubes"));
  for (std::size_t i = 0; i < kControls.size(); ++i)
    EXPECT_EQ(PlaceOf(kControls[i]), home[i]) << kControls[i];
}

}  // namespace
}  // namespace kk::water_sort
