/*
 * Assembles the board and interface that the scenes share. BuildStall makes the camera, the
 * manager with its saved board, and the crate, then the canvas and its layers, and gathers
 * references to them in a Stall. The helpers take that Stall, add their widgets and store what the
 * game needs later in the manager or the interface. A scene then adds its own extras to the
 * result.
 */
#include "arcade/fruit_merge/scenes/stall.h"

#include "arcade/fruit_merge/board/crate.h"
#include "arcade/fruit_merge/board/scenery.h"
#include "arcade/fruit_merge/interface/ads_loading.h"
#include "arcade/fruit_merge/interface/small_effects.h"
#include "shell/settings/settings_controller.h"
#include "shell/toy_frame.h"

namespace kk::fruit_merge {
namespace {

using Interface = UIManagerFruitMerge;

// Takes the safe area and the interface, not a Stall, because its result is needed to complete the
// Stall. The heading comes back empty, for the scene to put to use.
ui::Text& AddTopBar(ui::NodeArg safe, Interface& interface) {
  auto& bar = ui::AddBox(safe, "Top Bar").Anchor(ui::Top).StretchX().Height(shell::kTopBarHeight);
  kit::AddRoundButton(bar, "Home", "kit/icon_home")
      .Anchor(ui::Left, {kit::kMargin, 0})
      .OnClick(interface, &Interface::HomeButton);
  kit::AddRoundButton(bar, "Replay", "kit/icon_replay")
      .Anchor(ui::Left, {kit::kMargin + kit::kTouchSize + 12, 0})
      .OnClick(interface, &Interface::RestartButton);
  shell::AddSettings(bar);

  // The settings must be added first, since their controller is looked up on the bar. Watching the
  // drawer tells the interface when it opens, and its closing is handled by the same method as the
  // cross of a power-up offer.
  auto& drawer = bar.node().Get<shell::SettingsController>()->outside->With<ShownWatch>();
  drawer.shown.Add(interface, &Interface::OpenSettingPanel);
  drawer.hidden.Add(interface, &Interface::OnPowerUpCrossPressed);
  return kit::AddHeadline(bar, "Heading", "", 104).SingleLine().Size(380, kit::kTouchSize).At(0, 6);
}

void AddCoins(const Stall& stall) {
  auto& chip = kit::AddChip(stall.hud, "Coins", "0", "kit/coin", 236).Anchor(ui::BottomLeft, {20, 46});
  stall.interface.coinText = chip.text;
  stall.manager.targetScoreObject = chip.icon->node();
}

void AddStartMenu(const Stall& stall, const StallOptions& options) {
  constexpr float kSlide = 190;
  // Turns the crate's height from world units into pixels and goes 220 below it, so the menu sinks
  // with a lower crate: a rim of 1.3 puts it half a unit lower than the usual 1.8.
  auto& menu = ui::AddBox(stall.stage, "Start Menu").At(0, options.rim * kPixelsPerUnit - 220);
  menu.With<InteracableCheck>();
  auto& title = kit::AddHeadline(menu, "Title", options.title, 96).SingleLine().Size(840, 130).At(0, 60);
  menu.With<TweeningCanvas>().Title = ui::Box::Of(title.node());
  AddNotice(menu, "Rule", options.rule + "\nDrag to aim, let go to drop", 800).At(0, -110);
  // Starts as far to the left as the tween ends to the right, so the sweep is even about the
  // middle.
  auto& hand = ui::AddImage(menu, "Hand", "kit/hand").At(-kSlide, -350).Touchable(false);
  hand.With<TweeningHand>().EndValue = kSlide;
  stall.interface.menuPanel = menu.node();
}

void AddAdTimers(const Stall& stall) {
  auto& ads = stall.interface.node().With<AdsLoadingScript>();
  auto& early = kit::AddChip(stall.stage, "Ad Soon", "", "kit/icon_video", 290).At(280, 200).Hidden();
  early.icon->Tint(kit::kSoftInk);
  ads.longTimerObject = early.node();
  ads.longTimerText = early.text;
  auto& late = AddNotice(stall.stage, "Ad Now", "Ad break in", 420).At(0, 60).Hidden();
  ads.shortTimerObject = late.node();
  ads.shortTimerText = ui::AddText(late, "Seconds", "", 96);
  // The ad script and the interface share the same short countdown, so both act on one node and
  // one text.
  stall.interface.shortTimerObject = ads.shortTimerObject;
  stall.interface.shortTimerText = ads.shortTimerText;
}

}  // namespace

ui::Image& AddNotice(ui::NodeArg parent, std::string name, std::string text, float width) {
  auto& pill = ui::AddImage(parent, std::move(name), "kit/rounded").Tint(kit::kInk.WithAlpha(0.88f));
  pill.Touchable(false).Width(width).With<ui::Column>().Padding(26);
  // The text is narrower by the padding on both sides, 2 * 26 = 52: a notice of 420 leaves 368 for
  // its words. Change the two together.
  ui::AddText(pill, "Text", std::move(text), 44).Width(width - 52);
  return pill;
}

Stall BuildStall(Scene& scene, const StallOptions& options) {
  shell::AddCamera(scene).SetOrthographic(kViewWidth).node().At(kCrateMiddle, 0, -10);
  shell::AddSceneServices();
  // A save name of "FruitMerge" gives "FruitMergeBoard" and "FruitMergeCount". Two scenes with the
  // same name would load each other's fruit.
  auto& manager =
      scene.Add("Game Manager")
          .With<GameManagerFruitMerge>(SavedBoard(options.saveName + "Board", options.saveName + "Count"));
  manager.scoreKey = options.scoreKey;
  BuildCrate(scene, manager, options);

  auto& canvas = ui::AddCanvas(scene);
  auto& interface = canvas.node().With<Interface>();
  auto& stage = ui::AddBox(canvas, "Stage");
  auto& safe = ui::AddSafeArea(canvas);
  auto& hud = ui::AddBox(safe, "Hud").Stretch({0, 0, 0, shell::kTopBarHeight});
  manager.uiCanvas = canvas.node();

  // Holds only references, so it is cheap to return by value but must not be used after the
  // scene's objects are gone.
  const Stall stall{manager, interface, canvas, stage, hud, AddTopBar(safe, interface)};
  AddStartMenu(stall, options);
  AddPowerUps(stall);
  AddCoins(stall);
  AddAdTimers(stall);
  AddEndPanels(stall, options);
  return stall;
}

}  // namespace kk::fruit_merge
