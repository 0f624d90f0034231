/*
 * Builds the hex puzzle's node tree in code and connects its widgets to the components that drive
 * them. BuildScene makes the manager, the backdrop and the game screen first; the Add functions
 * then fill the screen with the board, tips and status, and the canvas with the dialogs. Along the
 * way they store references to the new nodes in the panels' fields and bind clicks to the panels'
 * methods. Siblings are added back to front, so moving a call can change what covers what. Texts
 * and counts given here are starting values that the panels can replace through those references.
 */
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "kit/dialog.h"
#include "kit/effects.h"
#include "kit/widgets.h"
#include "puzzles/hex_link/audio_system.h"
#include "puzzles/hex_link/game_hexa.h"
#include "puzzles/hex_link/game_panel.h"
#include "puzzles/hex_link/hexa_root.h"
#include "puzzles/hex_link/localization.h"
#include "puzzles/hex_link/panels.h"
#include "puzzles/hex_link/utils.h"
#include "shell/top_bar.h"
#include "shell/toy_frame.h"

namespace kk::hex_link {
namespace {

// The game plays its own button sound ("btn") in the handlers, through its sound switch, so the
// buttons whose handlers do are built without the kit's click.

using Root = HexaPuzzleUIManager;
using kit::Tone;

// Declared ahead because AddTip and AddBoard use them before their definitions further down.
float TipScale();
Template TouchMarker();
constexpr float kTipGap = 70;
/// A round button's width.
constexpr float kRound = 130;

/// A tip's button, with its count and the video badge that takes its place when the stock is spent.
Ref<Node> AddTip(ui::Row& bar, const std::string& name, Sprite icon, Tone tone, Ref<ui::Text>& count,
                 Ref<Node>& video) {
  auto& button = kit::Silent(kit::AddRoundButton(bar, name, std::move(icon), tone)).Scale(TipScale());
  // A light badge, as the counts are written in ink.
  count = kit::AddTextBadge(button, "Count", "0", Tone::Paper);
  // Both badges exist from the start and neither is hidden here; whoever holds `count` and `video`
  // chooses which one shows.
  video = kit::AddIconBadge(button, "Video", "kit/icon_video").node();
  return button.node();
}

// Builds the board's layers and links GameHexa and GamePanel to each other, so both components
// must already have their nodes when either starts to use the other.
void AddBoard(ui::Box& screen, GamePanel& panel, BkgPanel& bkg) {
  auto& board = ui::AddBox(screen, "Board").At(0, -10).Size(940, 1000).Touchable(false);
  // The negative inset lets the frame reach 26 units past the board on each side. The dots'
  // clipped layer reaches 22, so dots are cut off 4 units inside the frame's outer edge.
  bkg.themeBase = ui::AddImage(board, "Frame", "hex_link/frame").Stretch(-26).Touchable(false);
  auto& hexa = board.node().With<GameHexa>();
  hexa.touchBase = board.node().With<TouchBase>();
  hexa.touchBase->touchPoint = TouchMarker();
  // Cells, lines and dots are separate layers, in that order, so links run over the cells and
  // under the dots.
  hexa.cellsParent = ui::AddBox(board, "Cells").Stretch().Touchable(false).node();
  hexa.linesParent = ui::AddBox(board, "Lines").Stretch().Touchable(false).node();
  // New dots drop in from above the board, and show only once they are over it.
  hexa.dotsParent = ui::AddBox(board, "Dots").Stretch(-22).Touchable(false).node();
  hexa.dotsParent->With<ui::Clip>();
  auto sparkles = kit::OnDemand(kit::Sparkles(kit::kYellow));
  // Added after the dots, so that the sparkles of a merge appear in front of them.
  hexa.mergeSparkles =
      ui::AddBox(board, "Merge Sparkles").Touchable(false).node().With<ParticleSystem>(sparkles);
  // One hand serves two owners: GameHexa here and GamePanel below hold the same node. It stays
  // hidden until one of them shows it.
  hexa.guideHand = kit::AddPointingHand(board, "Hand").node();
  hexa.guideHand->SetActive(false);
  hexa.gamePanel = panel;
  // The width is fixed at 1080, while the height follows the safe area but never falls below the
  // screen's minimum.
  hexa.canvasSize = {1080, std::max(screen::kMinHeight, screen::SafeArea().height())};
  panel.board = hexa;
  panel.gameGo = board.node();
  panel.guideHand = hexa.guideHand;
}

/// The tips grow a little on screens taller than 9:16, where the board keeps its size.
float TipScale() { return 1.15f * (1 + 0.15f * std::min(1.0f, screen::ExtraHeight() / 480)); }

// Builds the three tips, their glows and pointer, the tip timer and the cancel button. The Base
// component on the bar holds the badges, while GamePanel holds the buttons and handles their
// clicks.
void AddTipBar(ui::Box& screen, GamePanel& panel) {
  // Taken once, so that the glows and the offset below use the same scale that AddTip gives the
  // buttons. It runs from 1.15 with no extra height to 1.15 * 1.15 = 1.3225 at 480 extra units or
  // more.
  const float tipScale = TipScale();
  // Placed against the board's lower edge once the board knows its rows.
  auto& bottom = ui::AddBox(screen, "Bottom Bar").Size(900, 180);
  panel.bottomRect = bottom;
  auto& bar = ui::AddBox(bottom, "Tips").Stretch();
  auto& tips = bar.node().With<Base>();
  tips.powerBar = bar.node();
  panel.tipBar = tips;
  // The hints glow behind the light, the one tip that shows the way: softly, and more after a long wait.
  const float lightX = -(kRound * tipScale + kTipGap);
  // The glow is not a child of the light button, so its place is worked out by hand. With three
  // buttons centred in the row, the first lies one button width and one gap left of the middle: at
  // scale 1.15 that is 130 * 1.15 + 70 = 219.5. Another number or order of tips needs another
  // offset.
  panel.tipStatus0 = ui::AddImage(bar, "Tip Glow", "kit/glow")
                         .Size(260 * tipScale, 260 * tipScale)
                         .At(lightX, 0)
                         .Tint(Color::Hex(0xfff4c2, 0.55f))
                         .Touchable(false)
                         .node();
  panel.tipStatus1 = ui::AddImage(bar, "Tip Call", "kit/glow")
                         .Size(320 * tipScale, 320 * tipScale)
                         .At(lightX, 0)
                         .Tint(kit::kYellow)
                         .Touchable(false)
                         .node();
  // Only the strong glow starts hidden; the soft one is visible from the first frame unless the
  // panel hides it.
  panel.tipStatus1->SetActive(false);
  auto& row = ui::AddRow(bar, "Buttons", kTipGap);
  // The light must stay first in the row, because both glows and the pointer are placed at
  // `lightX`.
  panel.lightGo = AddTip(row, "Light", "kit/icon_hint", Tone::Gold, tips.ligtCount, tips.lightVideo);
  panel.lightGo->Get<ui::Button>()->OnClick(panel, &GamePanel::OnLight);
  panel.removeGo =
      AddTip(row, "Hammer", "hex_link/icon_hammer", Tone::Coral, tips.removeCount, tips.removeVideo);
  panel.removeGo->Get<ui::Button>()->OnClick(panel, &GamePanel::OnRemove);
  panel.undoGo = AddTip(row, "Undo", "kit/icon_undo", Tone::Blue, tips.undoCount, tips.undoViedo);
  panel.undoGo->Get<ui::Button>()->OnClick(panel, &GamePanel::OnUndo);
  // The undo button is the only tip whose own face image is handed to the panel as well as its
  // node.
  panel.undoImg = panel.undoGo->Get<ui::Image>();
  // A second pointing hand, apart from the board's guide hand: this one stands 120 units above the
  // light button's centre.
  panel.tipImg = kit::AddPointingHand(bar, "Tip Pointer").At(lightX, 120).node();
  panel.tipImg->SetActive(false);
  // The time left on a tip timer, over the tips.
  panel.labTipCount = kit::AddLabel(bar, "Tip Timer", "", kit::kButtonText).At(0, 130).Size(400, 70);
  // Hangs on the bottom box rather than on the tips bar, so that hiding the bar does not take the
  // cancel button with it.
  auto& cancel = kit::Silent(kit::AddTextButton(bottom, "Cancel", "Cancel", Tone::Paper, "kit/icon_close"))
                     .Size(360, 130)
                     .OnClick(panel, &GamePanel::OnCancel);
  panel.cancelGo = cancel.node();
}

// Builds the score, time and guide line above the board, then the pause, theme and gift buttons.
// The guide overlaps the score chip's place, and nothing is hidden here, so the panel has to
// choose between them.
void AddStatus(ui::Box& screen, GamePanel& panel, TopPanel& top, BkgPanel& bkg) {
  // Placed against the board's upper edge once the board knows its rows.
  auto& topBar = ui::AddBox(screen, "Top Bar").Size(900, 240);
  panel.topRect = topBar;
  auto& score = kit::AddChip(topBar, "Score", "0", "kit/star_full", 360).At(0, 62);
  panel.scoreGo = score.node();
  panel.labNow = score.text;
  auto& time = kit::AddChip(topBar, "Time", "00:00", "kit/icon_clock", 250).At(0, -62);
  time.icon->Tint(kit::kSoftInk);
  panel.costTimeGo = time.node();
  panel.labCostTim = time.text;
  // Plain: the theme gives it a colour that stands off its backdrop, and an outline would fill its letters
  // in.
  panel.txtGuide =
      kit::AddLabel(topBar, "Guide", "Link two equal numbers", kit::kButtonText).At(0, 30).Size(900, 100);
  bkg.lightLabs.push_back(panel.txtGuide);
  // The handler keeps a plain reference to the panel, which must therefore outlive the button. It
  // does, as the panel sits on the screen node that the button is a child of.
  kit::Silent(kit::AddRoundButton(screen, "Pause", "kit/icon_pause"))
      .Anchor(ui::TopRight, {-kit::kMargin, -10})
      .OnClick(panel, [&panel] { panel.OnPause(); });
  // The theme and the gift stand either side of the tips, at the height that the game gives them.
  const float corner = kit::kMargin + kRound / 2;
  // The group is pivoted at its centre, so `corner` adds half a button to the margin and the
  // button's edge lands on the margin itself. Moving the group carries the button along.
  auto& themeGroup = ui::AddBox(screen, "Theme Group")
                         .Anchor(ui::BottomLeft, {corner, 82})
                         .Pivot(ui::Center)
                         .Size(kRound, kRound);
  top.themeParentAnim = themeGroup;
  auto& theme = kit::Silent(kit::AddRoundButton(themeGroup, "Theme", "kit/icon_palette", Tone::Blue))
                    .OnClick(top, &TopPanel::OnTheme);
  // Relies on the kit naming a round button's picture "Icon". The icon goes to TopPanel and the
  // button's face to BkgPanel, so two components restyle parts of one button.
  top.themeIcon = theme.node().Find("Icon");
  bkg.themeIcon = theme.node().Get<ui::Image>();
  auto& giftGroup = ui::AddBox(screen, "Gift Group")
                        .Anchor(ui::BottomRight, {-corner, 82})
                        .Pivot(ui::Center)
                        .Size(kRound, kRound);
  top.videoParent = giftGroup;
  auto& gift = kit::Silent(kit::AddRoundButton(giftGroup, "Gift", "kit/icon_gift", Tone::Violet))
                   .OnClick(top, &TopPanel::OnRandomReward);
  // Unlike the badges on the tips, this one is not stored anywhere, so it stays as it is.
  kit::AddIconBadge(gift, "Video", "kit/icon_video", Tone::Coral);
  bkg.videoIcon = gift.node().Get<ui::Image>();
}

/// A ring where a finger lands, gone a moment later.
Template TouchMarker() {
  // The template holds a name and a function that fills a fresh node. Each marker schedules its
  // own end, so whoever spawns one need not keep track of it.
  return {"Touch Point", [](Node& marker) {
            ui::Box::Of(marker).SetSize({90, 90});
            marker.With<ui::Image>("hex_link/ring").Tint(Color::Hex(0xffffff, 0.6f)).Touchable(false);
            marker.Destroy(0.35s);
          }};
}

kit::Dialog& AddPanel(ui::Canvas& canvas, std::string name, std::string title) {
  return kit::AddDialog(canvas, std::move(name), std::move(title));
}

/// A switch in a row whose icon is one of its two faces: `icon` while on, `offIcon` in `offTint` while off.
ui::Toggle& AddSwitch(kit::Dialog& dialog, std::string name, Sprite icon, Sprite offIcon, Color offTint,
                      std::string caption, Ref<Node>& onFace, Ref<Node>& offFace) {
  // `name` is read here for the row and moved into the toggle only at the end, so this order
  // matters. The row is "<name> Row" and the toggle plain `name`.
  auto& row = kit::AddSettingRow(dialog.body(), name + " Row", std::move(icon), std::move(caption));
  onFace = row.node().Find("Icon");
  // Laid out by hand at the left of the row to share the place of the kit's icon. Both faces exist
  // after this call; the panel shows one through `onFace` and `offFace`.
  offFace = ui::AddImage(row, "Icon Off", std::move(offIcon))
                .Tint(offTint)
                .Size(76, 76)
                .Anchor(ui::Left, {36, 0})
                .Touchable(false)
                .node();
  // Its handler plays the game's button sound, so the kit's own switch sound goes.
  return kit::Silent(kit::AddSwitch(row, std::move(name), true)).Anchor(ui::Right, {-36, 0});
}

/// The sound switch of a panel, with the speaker silenced while it is off.
ui::Toggle& AddSoundSwitch(kit::Dialog& dialog, std::string name, BasePanel& panel) {
  // The menu, pause and settings panels each get such a switch, and all three share BasePanel's
  // handler and fields. The toggle is stored before the handler is bound.
  panel.sound = AddSwitch(dialog, std::move(name), "kit/icon_sound_on", "kit/icon_sound_off", kit::kInk,
                          "Sound", panel.soundOn, panel.soundOff);
  return panel.sound->OnChanged(panel, &BasePanel::OnSoundSwitch);
}

// Builds the start menu. As in the other dialogs, the panel component sits on the dialog's own
// node and is registered with the root.
void AddMenu(ui::Canvas& canvas, Root& root) {
  auto& dialog = AddPanel(canvas, "Menu", "Hex Link");
  auto& menu = dialog.node().With<MenuPanel>();
  // The menu, pause, result, revive and settings panels carry this animation; the gift and rate
  // popups fill `popupChild` instead.
  menu.switchAnim = AddSwitchAnim(dialog);
  // The menu can be reached through this static as well as through the root, and each build of the
  // scene points it at the new panel.
  MenuPanel::instance = menu;
  root.menuPanel = menu;
  menu.logo = dialog.AddPicture("hex_link/logo", 300);
  dialog.AddMessage("Link equal numbers into chains that double");
  AddSoundSwitch(dialog, "Menu Sound", menu);
  kit::Silent(kit::AddTextButton(dialog.body(), "Play", "Play", Tone::Green, "kit/icon_play"))
      .OnClick(menu, &MenuPanel::OnPlay);
  auto& ways = dialog.AddRow("Menu Ways");
  kit::Silent(kit::AddTextButton(ways, "Menu Options", "Settings", Tone::Blue, "kit/icon_settings"))
      .Size(380, 130)
      .OnClick(menu, &MenuPanel::OnSetting);
  kit::Silent(kit::AddTextButton(ways, "Rate", "Rate us", Tone::Gold, "kit/icon_star"))
      .Size(380, 130)
      .OnClick(menu, &MenuPanel::OnRate);
  // The panel dims the top bar, so it offers the way home itself, with the top bar's click.
  kit::AddTextButton(dialog.body(), "Leave", "Home", Tone::Paper, "kit/icon_home")
      .OnClick(shell::SceneHome(), &shell::Home::Press);
}

void AddPause(ui::Canvas& canvas, Root& root) {
  auto& dialog = AddPanel(canvas, "Pause Menu", "Paused");
  auto& pause = dialog.node().With<PausePanel>();
  pause.switchAnim = AddSwitchAnim(dialog);
  root.pausePanel = pause;
  AddSoundSwitch(dialog, "Pause Sound", pause);
  kit::Silent(kit::AddTextButton(dialog.body(), "Resume", "Resume", Tone::Green, "kit/icon_play"))
      .OnClick(pause, &PausePanel::OnResume);
  // The first string is the node's name and the second the caption the player reads, so the
  // caption can change without touching lookups by name.
  kit::Silent(kit::AddTextButton(dialog.body(), "Restart", "New board", Tone::Blue, "kit/icon_replay"))
      .OnClick(pause, &PausePanel::OnRestart);
  kit::Silent(
      kit::AddTextButton(dialog.body(), "Pause Options", "Settings", Tone::Paper, "kit/icon_settings"))
      .OnClick(pause, &PausePanel::OnSetting);
  // The result dialog has a button of the same name, so a search for "To Menu" has to start from
  // the right dialog.
  kit::Silent(kit::AddTextButton(dialog.body(), "To Menu", "Menu", Tone::Coral, "kit/icon_back"))
      .OnClick(pause, &PausePanel::OnBack);
}

void AddResult(ui::Canvas& canvas, Root& root) {
  auto& dialog = AddPanel(canvas, "Result", "Game Over");
  auto& pass = dialog.node().With<PassPanel>();
  pass.switchAnim = AddSwitchAnim(dialog);
  root.passPanel = pass;
  // The praise, score and best labels hold sample texts until PassPanel writes the real ones
  // through these fields.
  pass.labTitle =
      kit::AddLabel(dialog.body(), "Praise", "AWESOME!", kit::kTitleText).Size(700, 100).Tint(kit::kInk);
  auto& showcase = ui::AddBox(dialog.body(), "Showcase").Size(300, 240);
  // The rays come before the medal so that they shine behind it.
  kit::AddRays(showcase, 420);
  ui::AddImage(showcase, "Medal", "hex_link/logo").KeepAspect().Size(260, 230);
  pass.labNow = kit::AddLabel(dialog.body(), "Final Score", "0", kit::kHugeText).Size(700, 160);
  pass.labBest = kit::AddLabel(dialog.body(), "Best", "Best: 0").Size(700, 70).Tint(kit::kSoftInk);
  kit::Silent(kit::AddTextButton(dialog.body(), "Play Again", "Play again", Tone::Green, "kit/icon_replay"))
      .OnClick(pass, &PassPanel::OnGoOn);
  auto& row = dialog.AddRow("Ways");
  kit::Silent(kit::AddRoundButton(row, "Result Options", "kit/icon_settings"))
      .OnClick(pass, &PassPanel::OnSetting);
  kit::Silent(kit::AddRoundButton(row, "Share", "kit/icon_share", Tone::Blue))
      .OnClick(pass, &PassPanel::OnShare);
  kit::Silent(kit::AddRoundButton(row, "More Games", "kit/icon_grid", Tone::Violet))
      .OnClick(pass, &PassPanel::OnMoreGame);
  kit::Silent(kit::AddRoundButton(row, "To Menu", "kit/icon_back", Tone::Coral))
      .OnClick(pass, &PassPanel::OnClose);
}

void AddRevive(ui::Canvas& canvas, Root& root) {
  auto& dialog = AddPanel(canvas, "Revive Offer", "No more links");
  auto& revive = dialog.node().With<RevivePanel>();
  revive.switchAnim = AddSwitchAnim(dialog);
  root.revivePanel = revive;
  dialog.AddMessage("Watch an ad to sort the board and play on");
  revive.labCount =
      kit::AddLabel(dialog.body(), "Countdown", "10", kit::kHugeText).Tint(kit::kViolet.Darker(0.35f));
  // Keeps the kit's click, unlike the button below, whose handler plays the game's own sound.
  kit::AddTextButton(dialog.body(), "Revive", "Revive", Tone::Violet, "kit/icon_video")
      .OnClick(revive, &RevivePanel::OnRevive);
  kit::Silent(kit::AddTextButton(dialog.body(), "No Thanks", "No thanks", Tone::Paper))
      .OnClick(revive, &RevivePanel::OnCloseByHand);
}

void AddSettings(ui::Canvas& canvas, Root& root) {
  auto& dialog = AddPanel(canvas, "Game Settings", "Settings");
  auto& settings = dialog.node().With<SettingPanel>();
  settings.switchAnim = AddSwitchAnim(dialog);
  root.settingPanel = settings;
  AddSoundSwitch(dialog, "Sound Switch", settings);
  // Both faces use the same clock, so only the tint tells them apart: off is a soft ink at 45%
  // opacity.
  settings.notifications =
      AddSwitch(dialog, "Notifications", "kit/icon_clock", "kit/icon_clock", kit::kSoftInk.WithAlpha(0.45f),
                "Reminders", settings.notfiOnGo, settings.notfiOffGo);
  settings.notifications->OnChanged(settings, &SettingPanel::OnNotificationSwitch);
  kit::Silent(kit::AddTextButton(dialog.body(), "Done", "Done", Tone::Green, "kit/icon_check"))
      .OnClick(settings, &SettingPanel::OnClose);
}

void AddGift(ui::Canvas& canvas, Root& root) {
  auto& dialog = AddPanel(canvas, "Gift Popup", "A gift!");
  auto& popup = dialog.node().With<RewardPopup>();
  root.rewardPopup = popup;
  // The picture and the empty message are placeholders that RewardPopup can replace to suit the
  // gift.
  popup.tipImg = dialog.AddPicture("hex_link/tip_light", 240);
  popup.popupChild = popup.tipImg->node();
  popup.bodyText = dialog.AddMessage("");
  // Closes the dialog directly, without passing through RewardPopup.
  kit::AddTextButton(dialog.body(), "Thanks", "Thanks", Tone::Green, "kit/icon_check")
      .OnClick(dialog, &kit::Dialog::Close);
}

void AddRate(ui::Canvas& canvas, Root& root) {
  auto& dialog = AddPanel(canvas, "Rate Popup", "Enjoying Hex Link?");
  auto& rate = dialog.node().With<RatePanel>();
  root.ratePanel = rate;
  dialog.AddMessage("Tap a star to rate the game");
  auto& stars = dialog.AddRow("Stars");
  rate.popupChild = stars.node();
  for (int i = 0; i < 5; ++i) {
    // Names count from 1 but indices from 0: tapping "Star 3" calls Rate(2). `starBtn` needs room
    // for five entries.
    auto& star = ui::AddImage(stars, fmt::format("Star {}", i + 1), rate.unratedSpr).Size(130, 130);
    rate.starBtn[i] = star;
    // The stars are images, not buttons, so they need this trigger to take clicks. `i` is captured
    // by value, as the loop variable is gone by the time of a tap.
    star.node().With<InheritClickEventTrigger>().onClick.Add(rate, [&rate, i] { rate.Rate(i); });
  }
  rate.thanksContainer = dialog.AddMessage("Thank you!").node();
  rate.laterBtn = kit::Silent(kit::AddTextButton(dialog.body(), "Later", "Later", Tone::Paper))
                      .OnClick(rate, &RatePanel::OnLater)
                      .node();
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene);
  // The backdrop is a sprite in the scene rather than part of the interface; its order of -100
  // keeps it behind sprites of higher order.
  auto& backdrop = scene.Add("Backdrop").At(0, 0, 5).With<SpriteRenderer>("hex_link/theme_meadow", -100);
  auto& bkg = backdrop.node().With<BkgPanel>();
  bkg.bkgImgs = backdrop;

  auto& root = scene.Add("HexaPuzzle").With<Root>();
  root.node().Add("sfx").With<SfxPlayer>();
  auto& screen = ui::AddPanel(frame.hud, "Game");
  // GamePanel and TopPanel share the screen's node. Both must exist before the calls below, which
  // fill their fields by reference.
  auto& panel = screen.node().With<GamePanel>();
  auto& top = screen.node().With<TopPanel>();
  root.gamePanel = panel;
  root.topPanel = top;
  root.bkgPanel = bkg;

  AddBoard(screen, panel, bkg);
  AddTipBar(screen, panel);
  AddStatus(screen, panel, top, bkg);

  // The dialogs go on the canvas instead of the game's screen box, and each call sets its own
  // panel field on the root.
  AddMenu(frame.canvas, root);
  AddPause(frame.canvas, root);
  AddResult(frame.canvas, root);
  AddRevive(frame.canvas, root);
  AddSettings(frame.canvas, root);
  AddGift(frame.canvas, root);
  AddRate(frame.canvas, root);
}

}  // namespace kk::hex_link
