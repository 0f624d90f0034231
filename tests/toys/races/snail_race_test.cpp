#include "toys/races/snail_race.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "support/play_test.h"

namespace kk::races {
namespace {

using SnailRaceTest = PlayTest;

float Height(std::string_view snail) { return Find(snail).position().y; }

bool Exists(std::string_view name) { return static_cast<bool>(scenes::Active().Find(name)); }

// Both players mash at once, with a thumb each on the screen in the same frames, then player 2 pulls ahead
// and wins: the panel names them, the victory effect plays, and the race's own pieces go.
TEST_F(SnailRaceTest, TwoThumbsRaceAtOnceAndTheFirstSnailToTheFinishWins) {
  Open("Snail Race");
  EXPECT_TRUE(IsShowing("Touch Hint"));
  const float start = Height("snail1");
  ASSERT_FLOAT_EQ(Height("snail2"), start);
  EXPECT_FALSE(IsShowing("PanelVictory"));
  ClearLog();

  for (int press = 0; press < 40; ++press) {
    Down({{1, "Player 1"}, {2, "Player 2"}});
    Up(1);
    Up(2);
  }
  Wait(0.2s);
  // The first press of each only sets its next step.
  EXPECT_NEAR(Height("snail1") - start, 3.9f, 0.01f);
  EXPECT_NEAR(Height("snail2") - start, 3.9f, 0.01f);
  EXPECT_EQ(Count("sound", "races/squelch"), 80);
  EXPECT_FALSE(Exists("Touch Hint")) << "the hint goes two seconds after the presses";

  int presses = 0;
  while (!IsShowing("PanelVictory") && presses < 60) {
    Tap("Player 2");
    ++presses;
  }
  EXPECT_EQ(presses, 41);
  EXPECT_EQ(TextOf("Winner"), "PLAYER 2 WON!");
  EXPECT_EQ(Count("log", "Complete"), 1);
  EXPECT_EQ(Count("sound", "races/fanfare"), 1);
  EXPECT_TRUE(IsShowing("ppobj/Confetti"));
  for (const char* gone : {"op-1", "op-2", "police-siren"}) EXPECT_FALSE(Exists(gone)) << gone;
  Wait(0.2s);
  EXPECT_GE(Height("snail2"), 3.78f) << "the winning press still moves the snail";
  EXPECT_LT(Height("snail1"), 0.f);

  Tap("Race Again");
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("PanelVictory"));
  EXPECT_FLOAT_EQ(Height("snail1"), start);
}

/// The race's pieces alone, with snail 1 already near the finish.
void NearTheFinish(Scene& scene) {
  scene.Add("snail1").At(-2, 3.7f);
  scene.Add("snail2").At(2, 0);
  scene.Add("ppobj").Add("Effect").Hidden();
  for (const char* piece : {"op-1", "op-2", "police-siren", "PanelVictory"}) scene.Add(piece).Scaled(0);
  auto& race = scene.Add("Race").With<SnailRaceScene>();
  race.uiText = ui::AddText(ui::AddCanvas(scene), "Winner", "");
}

// A snail at 3.7 wins with its second press; after the win neither button does anything, so the winner's
// name stands and the victory step is not run again on what it destroyed.
TEST_F(SnailRaceTest, TheSecondPressAtTheFinishWinsAndLaterPressesAreIgnored) {
  Open("Near The Finish", NearTheFinish);
  auto& race = *scenes::Active().FindFirst<SnailRaceScene>();
  race.MoveForwardSnail2();
  EXPECT_EQ(Count("log", "Complete"), 0);
  EXPECT_FALSE(race.won());
  race.MoveForwardSnail2();
  EXPECT_EQ(Count("log", "Complete"), 1);
  EXPECT_EQ(TextOf("Winner"), "PLAYER 1 WON!");
  EXPECT_TRUE(Find("ppobj/Effect").activeSelf());
  EXPECT_EQ(Find("PanelVictory").localScale(), Vec3(1));
  Wait(0.3s);
  EXPECT_FALSE(Exists("op-1"));
  for (int press = 0; press < 50; ++press) {
    race.MoveForwardSnail1();
    race.MoveForwardSnail2();
  }
  Wait(0.3s);
  EXPECT_EQ(Count("log", "Complete"), 1);
  EXPECT_EQ(TextOf("Winner"), "PLAYER 1 WON!");
  EXPECT_FLOAT_EQ(Height("snail2"), 0);
  EXPECT_NEAR(Height("snail1"), 3.8f, 1e-4f);
}

}  // namespace
}  // namespace kk::races
