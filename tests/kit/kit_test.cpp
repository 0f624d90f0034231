/*
 * Builds one scene holding the kit's controls, a sample dialog and particle effects, then plays it
 * by touch. BuildShowroom lays out the page through AddControls and ties its Open button to the
 * dialog from AddSampleDialog. The two tests find nodes by the names given there, so a renamed
 * control breaks them. One test checks that an open dialog keeps touches from the page while time
 * is stopped, the other that click sounds can be silenced per control or gated by a node's
 * lifetime.
 */
#include "kit/kit.h"

#include "engine/render/camera.h"
#include "support/play_test.h"

namespace kk {
namespace {

using kit::Tone;
using testing::Contains;

void AddControls(ui::Column& page) {
  kit::AddHeadline(page, "Heading", "Showroom", kit::kHugeText);
  auto& chips = ui::AddRow(page, "Chips", 24);
  kit::AddChip(chips, "Coins", "1280", "kit/coin");
  kit::AddChip(chips, "Gems", "36", "kit/gem");
  kit::AddChip(chips, "Level", "Level 12");

  auto& rounds = ui::AddRow(page, "Round buttons", 24);
  kit::AddRoundButton(rounds, "Home", "kit/icon_home");
  kit::AddRoundButton(rounds, "Play", "kit/icon_play", Tone::Green);
  kit::AddTextBadge(kit::AddRoundButton(rounds, "Undo", "kit/icon_undo", Tone::Blue), "Count", "5");
  kit::AddRoundButton(rounds, "Hint", "kit/icon_hint", Tone::Gold);
  // Not interactable, so the picture also shows a button that can't be pressed.
  kit::AddRoundButton(rounds, "Skip", "kit/icon_skip", Tone::Violet).Interactable(false);

  auto& tiles = ui::AddRow(page, "Tiles", 24);
  // Hidden(false) puts the ring in the picture whatever state it starts in.
  kit::AddSelectionRing(kit::AddTileButton(tiles, "Star", "kit/star_full")).Hidden(false);
  kit::AddIconBadge(kit::AddTileButton(tiles, "Locked", "kit/star_empty"), "Lock", "kit/icon_lock");
  kit::AddPointingHand(kit::AddPriceButton(tiles, "Buy", "500")).At(120, -20);

  kit::AddProgressBar(page, "Progress").Value(0.6f);
  kit::AddSlider(page, "Volume").Value(0.3f);
  kit::AddTextButton(page, "Watch", "Free coins", Tone::Violet, "kit/icon_video");
}

// The rows are named Sound and Music and their switches On and Off, which gives the paths
// "Sound/On" and "Music/Off" that the sound test taps. The dialog is returned so that the caller
// can tie a button to its Open.
kit::Dialog& AddSampleDialog(ui::Canvas& canvas) {
  auto& dialog = kit::AddDialog(canvas, "Dialog", "Well done!");
  dialog.AddCloseButton();
  dialog.AddPicture("kit/star_full", 200);
  dialog.AddMessage("Every last bubble has been popped. Shall we get a fresh sheet?");
  kit::AddSwitch(kit::AddSettingRow(dialog.body(), "Sound", "kit/icon_sound_on", "Sound"), "On", true)
      .Anchor(ui::Right, {-30, 0});
  kit::AddSwitch(kit::AddSettingRow(dialog.body(), "Music", "kit/icon_music", "Music"), "Off", false)
      .Anchor(ui::Right, {-30, 0});
  auto& answers = dialog.AddRow();
  kit::AddTextButton(answers, "No", "Not now", Tone::Paper).Width(360);
  // The click raises a toast and leaves the dialog open: the first test still has to tap Close
  // after it.
  kit::AddTextButton(answers, "Yes", "Yes").Width(360).OnClick(dialog, [] {
    kit::Toast("A fresh sheet is on its way");
  });
  return dialog;
}

void SpawnEffects() {
  float x = -5;
  for (const ParticleSettings& effect : {kit::Sparkles(), kit::Puff(), kit::Splash(kit::kPink),
                                         kit::Crumbs(kit::kOrange), kit::Shards(kit::kBlue), kit::Ripple()}) {
    // x grows before it is used, so the six effects stand at -3.5, -2, -0.5, 1, 2.5 and 4.
    Spawn(Effect("Effect", effect), {x += 1.5f, -7.5f, 0});
  }
  Spawn(Effect("Confetti", kit::Confetti()), {0, 4, 0});
}

void BuildShowroom(Scene& scene) {
  scene.Add("Camera").At(0, 0, -10).With<Camera>();
  kit::AddBackdrop(scene, kit::Backdrop::Marble);
  auto& canvas = ui::AddCanvas(scene);
  auto& page = ui::AddColumn(canvas, "Page", 40);
  AddControls(page);
  kit::AddTextButton(page, "Open", "Open dialog").OnClick(AddSampleDialog(canvas), &kit::Dialog::Open);
}

using KitShowroom = PlayTest;

TEST_F(KitShowroom, ADialogTakesTheTouchesUntilItIsClosedEvenWhileTimeStandsStill) {
  Open("Showroom", BuildShowroom);
  SpawnEffects();
  Wait(0.2s);
  Exhibit("kit");

  // The scale stays at 0 to the end of the test, so the dialog's opening and closing and the
  // toast's passing must not depend on scaled time.
  timing::SetScale(0);
  // Kept as a point on the screen, so that the later tap lands on whatever lies there, as a finger
  // would, instead of seeking out the button.
  const Vec2 home = ui::LocalToScreen(Find("Home"));
  Tap("Open");
  Wait(0.5s);
  // Drops the sound of the tap on Open, which would otherwise count against the empty log below.
  ClearLog();
  Tap(home);
  EXPECT_THAT(Logged("sound"), testing::IsEmpty());

  Tap("Yes");
  Wait(0.5s);
  EXPECT_THAT(ShownTexts(), Contains("A fresh sheet is on its way"));
  Exhibit("dialog");

  Tap("Close");
  Wait(3s);
  EXPECT_FALSE(IsShowing("Dialog"));
  EXPECT_FALSE(IsShowing("Toast"));
}

TEST_F(KitShowroom, AGameQuietsTheKitsClicksForAsLongAsItLives) {
  Open("Showroom", BuildShowroom);
  bool allowed = true;
  Node& game = scenes::Active().Add("Game");
  kit::GateSounds(game, [&allowed] { return allowed; });
  kit::Silent(*Find("Hint").Get<ui::Button>());
  // Counts from an empty log and adds both sounds, since buttons and switches may log different
  // ones; 1 means that the tap was heard exactly once.
  const auto clicks = [this](const char* control) {
    ClearLog();
    Tap(control);
    return Count("sound", "kit/click") + Count("sound", "kit/toggle");
  };
  EXPECT_EQ(clicks("Home"), 1);
  EXPECT_EQ(clicks("Hint"), 0);
  Tap("Open");
  Wait(0.5s);
  kit::Silent(*Find("Music/Off").Get<ui::Toggle>());
  EXPECT_EQ(clicks("Sound/On"), 1);
  EXPECT_EQ(clicks("Music/Off"), 0);
  EXPECT_TRUE(Find("Music/Off").Get<ui::Toggle>()->isOn()) << "a silent switch still switches";
  // The gate holds `allowed` by reference, so this closes it without another call to GateSounds.
  allowed = false;
  EXPECT_EQ(clicks("Sound/On"), 0);
  Tap("Close");
  Wait(0.5s);
  EXPECT_EQ(clicks("Home"), 0);
  // `allowed` is still false here, so the click heard next shows that the gate went with its node,
  // not that it opened. Hint stays silent because that was set on the button itself.
  game.Destroy();
  Wait(0.1s);
  EXPECT_EQ(clicks("Home"), 1);
  EXPECT_EQ(clicks("Hint"), 0);
}

}  // namespace
}  // namespace kk
