/*
 * Builds the game scene in code: the board and its tubes, the controls, the shops and settings,
 * the level-complete dialogs and the slides. BuildGame makes the managers and the frame first,
 * then the board, the hints and the game panel, since the controls are wired to those three. Later
 * steps find earlier nodes by name, for instance the "Coins" chip, the "Coins Manager" and the
 * power-up columns, so both the order of the calls and the node names are part of the wiring.
 * After that the parts talk through events and callbacks that hold references to components of the
 * scene.
 */
#include "engine/physics2d/collider.h"
#include "engine/render/mask.h"
#include "engine/render/renderer.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "kit/kit.h"
#include "puzzles/water_sort/board.h"
#include "puzzles/water_sort/coins.h"
#include "puzzles/water_sort/entry.h"
#include "puzzles/water_sort/game_play_animation.h"
#include "puzzles/water_sort/hints.h"
#include "puzzles/water_sort/level_complete_panel.h"
#include "puzzles/water_sort/power_ups.h"
#include "puzzles/water_sort/scenes.h"
#include "puzzles/water_sort/screen_utilities.h"
#include "puzzles/water_sort/settings_panel.h"
#include "puzzles/water_sort/skin_shop.h"
#include "puzzles/water_sort/skins.h"
#include "puzzles/water_sort/sound.h"
#include "shell/rewards/watch_ad_panel.h"
#include "shell/shell.h"
#include "shell/toy_frame.h"

namespace kk::water_sort {
namespace {

// The tube's own measures, in units from the inside of its bottom (see art/tube.svg).
constexpr float kUnitSize = 0.5f;
constexpr float kCavityWidth = 0.84f;
// Half the width of the rim and its height. The two pouring points mirror x, giving (-0.5, 2.62)
// and (0.5, 2.62).
constexpr Vec2 kLip{0.5f, 2.62f};

constexpr float kBottomSize = 0.42f;
/// How far a band reaches across, so that it fills the hollow at any lean.
constexpr float kBandReach = 3.2f;

// Lower values are drawn first. The liquid bands use 1, which has to stay between kBackOrder and
// kGlassOrder so that the glass covers the liquid.
enum Order { kShadowOrder = -2, kStreamOrder = -1, kBackOrder = 0, kGlassOrder = 3, kHintOrder = 5 };

/// One band of liquid: its main sprite grows up from the band's place, over the rounded bottom.
Template BandTemplate() {
  return {"Liquid", [](Node& band) {
            auto& liquid = band.With<Liquid>();
            Node& main = band.Add("Main");
            // Stretched sideways only. The tube's mask cuts off what reaches past the hollow.
            main.SetLocalScale(Vec3(kBandReach, 1, 1));
            liquid._renderer = main.With<SpriteRenderer>("water_sort/band", 1);
            liquid._bottomRenderer =
                band.Add("Bottom").Hidden().With<SpriteRenderer>("water_sort/band_bottom", 1);
            liquid._bottomRendererSize = kBottomSize;
            liquid._unitSize = kUnitSize;
            liquid._groupColors.assign(kLiquidColors.begin(), kLiquidColors.end());
          }};
}

// The skin is captured by value, because the builder runs later, when a tube is spawned from the
// template.
Template TubeTemplate(int skin) {
  return {"Tube", [skin](Node& tube) {
            // Groups the tube's sprites, so that the orders above count within one tube and do not
            // mix with those of its neighbours.
            tube.With<SortingGroup>();
            kit::AddShadow(tube, {0, -0.14f}, {1.1f, 0.34f}, kShadowOrder);
            tube.Add("Back").With<SpriteRenderer>("water_sort/glass_back", kBackOrder);
            Node& cavity = tube.Add("Cavity");
            Mask& shape = cavity.With<Mask>();
            cavity.With<SpriteRenderer>("water_sort/cavity");
            Node& content = tube.Add("Content");
            // Ties the liquid to the cavity's shape: a band 3.2 wide shows just where the hollow,
            // 0.84 wide, lets it through.
            content.With<Masked>(shape, Masking::Inside);
            tube.Add("Glass").With<SpriteRenderer>(TubeSkinPicture(skin), kGlassOrder);
            Node& stream = tube.Add("Stream").Hidden();
            auto& line = stream.With<SpriteRenderer>("water_sort/stream", kStreamOrder);

            Node& hint = tube.Add("Hint").At(0, 3.35f).Hidden();
            Node& put = hint.Add("Put");
            put.With<SpriteRenderer>("water_sort/arrow_put", kHintOrder);
            Node& drop = hint.Add("Drop");
            drop.With<SpriteRenderer>("water_sort/arrow_drop", kHintOrder);
            // Bobs between the 3.35 the hint was placed at and 3.55, half a second each way. The
            // tween sits on the parent, so both arrows move with it.
            tween::MoveLocalY(hint, 3.55f, 0.5s).Ease(Ease::InOutSine).Forever(Loop::Yoyo);

            // The whole slot answers, so that a small tube on a full board is still easy to hit.
            tube.Add("Touch").At(0, 1.25f).With<BoxCollider2D>(Vec2(1.5f, 3.4f));

            // Comes last, once the parts that the holder refers to exist.
            auto& holder = tube.With<Holder>();
            holder._content = content;
            holder._liquidPrefab = BandTemplate();
            holder.bandReach = kBandReach;
            holder._leftSideDeliverPoint = tube.Add("Left Lip").At(-kLip.x, kLip.y);
            holder._rightSideDeliverPoint = tube.Add("Right Lip").At(kLip.x, kLip.y);
            holder._liquidLine = line;
            holder.hintObject = hint;
            holder.putObject = put;
            holder.dropObject = drop;
            holder.cavityWidth = kCavityWidth;
          }};
}

ParticleSettings TubeSparkle() {
  ParticleSettings sparkle = kit::Sparkles(kit::kYellow);
  // Each sparkle is spawned from a template for one finished tube, so it has to clear itself away.
  // The confetti is a single node of the scene and does not get this setting.
  sparkle.destroyWhenDone = true;
  return sparkle;
}

void AddBackground(Scene& scene) {
  const int theme = StoredIndex("selectedBackground", kBackgroundCount);
  Node& background = scene.Add("Background");
  auto& picture = background.With<SpriteRenderer>(BackgroundPicture(theme), -1000);
  picture.sortingLayer = SortingLayer::Background;
  auto& fill = background.With<FillScreenWaterSort>();
  fill.image = picture;
  // Added in index order, so that entry i is backdrop i, the same numbering as the stored
  // selection.
  for (int i = 0; i < kBackgroundCount; ++i) fill.selecteBackground.push_back(BackgroundPicture(i));
  scene.Add("Skin Settings").With<SkinSettings>();
}

LevelManager& AddBoard(Scene& scene, const shell::Frame& frame) {
  Node& board = scene.Add("Board").At(0, -0.35f);
  auto& manager = board.With<LevelManager>();
  manager._camera = frame.camera;
  // The function itself, not a finished template, so that the board can ask for a tube of a given
  // skin.
  manager._holderPrefab = TubeTemplate;
  // The tubes hang under a node of their own. Hiding it, as a skip does, takes them off the screen
  // while the LevelManager on the board's node stays active.
  manager.Parent = board.Add("Tubes");
  manager.tubeParent = manager.Parent;
  manager.particleParent = board.Add("Effects");
  manager.singleCompleteParticle = {"Tube Sparkle",
                                    [](Node& node) { node.With<ParticleSystem>(TubeSparkle()); }};
  manager.particles = scene.Add("Confetti").At(0, 2).Hidden();
  manager.particles->With<ParticleSystem>(kit::Confetti());
  scene.Add("Sounds").With<AudioManagerWaterSort>();
  return manager;
}

// What sets one power-up button apart from the next. `name` is more than a label: it names the
// column, and with " Grant" added the celebration label, and both are looked up later by that
// name.
struct PowerUpPlan {
  PowerType type;
  const char* name;
  const char* caption;
  Sprite icon;
  kit::Tone tone;
  const char* grant;
};

// Builds the column with its button, caption and badges, plus the hidden grant label on the hud.
// The caller still has to set `use`, which differs for each power-up.
GamePowerUp& AddPowerUp(ui::Row& row, const shell::Frame& frame, const PowerUpPlan& plan) {
  // The button is laid out at its own size and then grown, so the caption keeps clear of the growth.
  auto& column = ui::AddColumn(row, plan.name, 14).Size(180, 200);
  auto& button = kit::AddRoundButton(column, "Button", plan.icon, plan.tone).Scale(1.1f);
  kit::AddHeadline(column, "Caption", plan.caption, kit::kSmallText);
  auto& power = button.node().With<GamePowerUp>();
  power.powerType = plan.type;
  power.amountText = kit::AddTextBadge(button, "Count", "0", kit::Tone::Coral);
  power.rewardIcon = kit::AddIconBadge(button, "Video", "kit/icon_video", kit::Tone::Violet).Hidden().node();
  // Hangs on the hud and not in the column, so it can stand near the middle of the screen.
  // BuildGame hands it to the board.
  kit::AddHeadline(frame.hud, plan.name + std::string(" Grant"), plan.grant, 84)
      .Anchor(ui::Center, {0, 120})
      .Hidden();
  button.OnClick(power, &GamePowerUp::Press);
  return power;
}

/// The add-tube button's glow behind it, for the level that explains it, and its caption, which waits for
/// the levels after.
void AddTubeParts(Node& column, GamePlayPanel& panel) {
  // At 260 the glow is wider than its column of 180, so it shows as a rim around the button. Taps
  // pass through it to what lies below.
  auto& glow = ui::AddImage(column, "Glow", "kit/glow")
                   .Tint(kit::kYellow)
                   .Size(260, 260)
                   .Anchor(ui::Top, {0, 55})
                   .Touchable(false)
                   .Hidden();
  // Without this the column would set aside a row for the glow and push the button and caption
  // down.
  glow.node().With<ui::IgnoreLayout>();
  // Siblings are drawn in order, so the first one lies behind the button.
  glow.node().MoveToFirst();
  // Pulses between 260 and about 291 units across.
  tween::Scale(glow.node(), 1.12f, 0.6s).Ease(Ease::InOutSine).Forever(Loop::Yoyo);
  panel.addTubeFirstChild = glow.node();
  // AddPowerUp made this caption, so the column must be complete before this function is called.
  panel.addTubeSecondChild = column.Find("Caption");
  panel.addTubeSecondChild->SetActive(false);
}

// Makes the four power-up columns and links each both ways: the button gets its action, and the
// board, the hints or the panel gets the button, count or icon that it keeps up to date.
void AddControls(const shell::Frame& frame, LevelManager& board, WaterSortHintManager& hints,
                 GamePlayPanel& panel) {
  auto& row = ui::AddRow(frame.hud, "Power-ups", 34).Anchor(ui::Bottom, {0, 70});
  const std::array plans{
      PowerUpPlan{PowerType::Undo, "Undo", "Undo", "kit/icon_undo", kit::Tone::Blue, "+5 Undo"},
      PowerUpPlan{PowerType::Hint, "Hint", "Hint", "kit/icon_hint", kit::Tone::Gold, "+5 Hints"},
      PowerUpPlan{PowerType::ExtraBottle, "Add Tube", "Tube", "water_sort/icon_tube", kit::Tone::Green,
                  "+5 Tubes"},
      PowerUpPlan{PowerType::Skip, "Skip", "Skip", "kit/icon_skip", kit::Tone::Coral, "+5 Skips"},
  };
  for (const PowerUpPlan& plan : plans) {
    GamePowerUp& power = AddPowerUp(row, frame, plan);
    auto& button = *power.node().Get<ui::Button>();
    switch (plan.type) {
      case PowerType::Undo:
        // References are enough here: the panel sits on the hud node that the buttons hang under,
        // and the plan itself, a local, is not captured.
        power.use = [&panel] { panel.OnClickUndo(); };
        board.undoButton = button;
        board.rewardButton = power.rewardIcon;
        // The board can change the number of undos by itself, so the badge is reloaded on its
        // signal and not just on a press.
        board.undoCountChanged.Add(power, [&power](int) { power.LoadData(); });
        break;
      case PowerType::Hint:
        power.use = [&hints] { hints.OnHintPressed(); };
        hints.hintButton = button;
        hints.amountText = power.amountText;
        hints.rewardIcon = power.rewardIcon;
        break;
      case PowerType::ExtraBottle:
        power.use = [&board] { board.AddNewBottle(); };
        board.newBottleAmountText = power.amountText;
        board.newBottleRewardIcon = power.rewardIcon;
        // The whole column, not the button alone, so that hiding it takes the caption and the glow
        // along.
        panel.AddTubeButton = row.node().Find("Add Tube");
        AddTubeParts(*panel.AddTubeButton, panel);
        break;
      case PowerType::Skip:
        power.use = [&panel] { panel.OnClickSkip(); };
        panel.amountText = power.amountText;
        panel.rewardIcon = power.rewardIcon;
        break;
      // No plan above has this type. The case is there to complete the switch.
      case PowerType::ExtraBranch: break;
    }
  }
  panel.AddTubeIndicationText =
      kit::AddHeadline(frame.hud, "Add Tube Tip", "Stuck? Add an empty tube!", kit::kBodyText)
          .Anchor(ui::Bottom, {0, 320})
          .Hidden()
          .node();
  // The hints hear of taps from the board, so the board needs no knowledge of them.
  board.tubeTapped.Add(hints, &WaterSortHintManager::OnTubeTapped);
}

void AddHeading(const shell::Frame& frame, GamePlayPanel& panel) {
  const int counter = StoredProgress();
  // The frame's own title serves as the level label. If it is absent, _lvlTxt stays empty and
  // OnStart passes over it.
  if (const Ref<Node> title = frame.topBar.node().Find("Title")) panel._lvlTxt = title->Get<ui::Text>();
  auto& coins =
      kit::AddChip(frame.hud, "Coins", std::to_string(SortingManager::Inventory().Coins), "kit/coin", 260)
          .Anchor(ui::TopLeft, {kit::kMargin, -kit::kBelowHint});
  coins.node().With<CoinsDisplay>().text = coins.text;
  // Stands 160 further in than the margin, because the skin shop's button takes the corner.
  kit::AddRoundButton(frame.hud, "Restart", "kit/icon_replay")
      .Anchor(ui::TopRight, {-kit::kMargin - 160, -kit::kBelowHint})
      .OnClick(panel, &GamePlayPanel::OnClickRestart);
  // Progress counts finished levels, so the one to play is counter + 1. On other levels no hint is
  // made and txtTutorial stays empty, which OnStart allows for.
  if (ChooseLevel(counter + 1).level == 1)
    panel.txtTutorial = kit::AddHint(frame.hud, "Tap a tube, then another, to pour").node();
}

// Builds the dialog for a won level, the dialog for a free tube and the coin effect, then links
// them to the board. The dialogs hang on the canvas and not on the hud, because the hud is hidden
// while they show.
LevelCompletePanel& AddLevelComplete(const shell::Frame& frame, LevelManager& board) {
  auto& dialog = kit::AddDialog(frame.canvas, "Level Complete", "Level complete!");
  auto& panel = dialog.node().With<LevelCompletePanel>();
  panel.dialog = dialog;
  auto& number = dialog.AddRow("Level");
  kit::AddLabel(number, "Caption", "Level", kit::kSmallText).Tint(kit::kSoftInk);
  panel._levelTxt = kit::AddLabel(number, "Number", "1", kit::kSmallText).Tint(kit::kSoftInk);
  // The game screen goes while this one shows, so the purse comes along, and the won coins fly to it.
  ui::AddBox(number, "Gap").Size(60, 10);
  ui::AddImage(number, "Coin", "kit/coin").Size(48, 48);
  // Room for a purse of five figures, which a label sized to its first text would shrink into.
  auto& purse = kit::AddLabel(number, "Purse", "0", kit::kSmallText).Tint(kit::kSoftInk).Size(150, 60);
  purse.node().With<CoinsDisplay>().text = purse;
  panel.levelCompleteCoins = purse;
  panel._toastTxt = kit::AddHeadline(dialog.body(), "Praise", "Splendid!", kit::kTitleText);
  panel._toasts = {"Splendid!", "Well poured!", "Crystal clear!", "Beautiful!", "Perfect!"};
  auto& showcase = ui::AddBox(dialog.body(), "Showcase").Size(360, 300);
  kit::AddRays(showcase, 520);
  ui::AddImage(showcase, "Coins", "kit/coin").Size(200, 200);

  auto& coins = dialog.node().With<LevelCompleteBcd>();
  panel.coins = coins;
  // The zones and the slider share zonesWidth, so the fractions below are turned into units by the
  // same measure.
  auto& zones = ui::AddBox(dialog.body(), "Multiplier").Size(coins.zonesWidth, 110);
  coins.coinsSlider = zones;
  // Each pair is a zone's right edge, as a fraction of the bar, and its multiplier. A zone starts
  // where the one before ended, so the edges must rise and the last must be 1: the second runs
  // from 0.102 to 0.276 and covers 17.4% of the bar.
  static constexpr std::array<std::pair<float, int>, 7> kZones{
      {{0.102f, 2}, {0.276f, 3}, {0.432f, 4}, {0.622f, 5}, {0.77f, 4}, {0.935f, 3}, {1.f, 2}}};
  // Indexed by multiplier - 2, so the four tones serve x2 to x5. A multiplier outside that range
  // would need a tone of its own.
  const std::array tones{kit::kBlue, kit::kGreen, kit::kYellow, kit::kOrange};
  float from = 0;
  for (const auto& [to, multiplier] : kZones) {
    const float width = (to - from) * coins.zonesWidth;
    // Starting 1.5 in and being 3 narrower leaves a gap of 3 units between neighbours.
    auto& zone = ui::AddImage(zones, fmt::format("x{}", multiplier), "water_sort/band")
                     .Tint(tones[multiplier - 2])
                     .Size(width - 3, 90)
                     .Pivot(ui::Left)
                     .Anchor(ui::Left, {from * coins.zonesWidth + 1.5f, 0});
    kit::AddLabel(zone, "Times", fmt::format("x{}", multiplier), kit::kSmallText).Tint(kit::kInk);
    from = to;
  }
  // Added after the zones so that it is drawn over them, and taller, 130 against 90, so that it
  // stands out.
  coins.needle = ui::AddImage(zones, "Needle", "kit/rounded").Tint(kit::kInk).Size(14, 130).box();

  auto& buttons = ui::AddColumn(dialog.body(), "Ways On", 18);
  // The panel and the coin slider both hold the whole column, so either can act on the two buttons
  // together.
  panel.levelCompleteButton = buttons.node();
  coins.levelCompleteButtons = buttons.node();
  auto& claim = kit::AddTextButton(buttons, "Claim", "Claim", kit::Tone::Violet, "kit/icon_video").Width(640);
  // The label inside the button is kept, so that its text can be changed while the dialog is up.
  coins.coinText = claim.node().FindDeep("Label")->Get<ui::Text>();
  claim.OnClick(panel, &LevelCompletePanel::ONpressingCoinSlider);
  panel.claimDouble = claim;
  panel.claimGreen = "kit/button_green";
  auto& next = kit::AddTextButton(buttons, "Continue", "No thanks", kit::Tone::Paper).Width(640);
  coins.countinueCoinText = next.node().FindDeep("Label")->Get<ui::Text>();
  next.OnClick(panel, &LevelCompletePanel::OnClickContinue);

  auto& bar = ui::AddColumn(dialog.body(), "Free Tube", 8);
  auto& heading = ui::AddRow(bar, "Heading", 16);
  kit::AddLabel(heading, "Caption", "Free tube", kit::kSmallText).Tint(kit::kSoftInk);
  // The percentage and the bar go to the board, not to the panel, as the board is what reports a
  // filled tube through freeTubeFilled.
  board.fillAmountText = kit::AddLabel(heading, "Percent", "0%", kit::kSmallText).Tint(kit::kSoftInk);
  board.fillImage = kit::AddProgressBar(bar, "Bar", 640, kit::kGreen);

  auto& ways = dialog.AddRow("Leave");
  kit::AddTextButton(ways, "Home", "Home", kit::Tone::Paper, "kit/icon_home")
      .Width(330)
      .OnClick(panel, &LevelCompletePanel::HomePressed);
  kit::AddTextButton(ways, "Menu", "Menu", kit::Tone::Blue, "kit/icon_grid")
      .Width(330)
      .OnClick(panel, &LevelCompletePanel::OnClickMainMenu);

  auto& claimDialog = kit::AddDialog(frame.canvas, "Free Tube", "A new tube!");
  panel.claimDialog = claimDialog;
  auto& prize = ui::AddBox(claimDialog.body(), "Prize").Size(360, 420);
  kit::AddRays(prize, 600);
  panel.claimPicture = ui::AddImage(prize, "Tube", TubeSkinPicture(1)).KeepAspect().Size(200, 420);
  claimDialog.AddMessage("Five levels in a row earned you a new tube.");
  panel.claimButton =
      kit::AddTextButton(claimDialog.body(), "Claim Tube", "Claim", kit::Tone::Gold, "kit/icon_gift")
          .OnClick(panel, &LevelCompletePanel::OnClaimFreeTube);
  // The board announces and the panel answers, both for the end of a level and for a filled free
  // tube.
  board.over.Add(panel, &LevelCompletePanel::OnLevelOver);
  board.freeTubeFilled.Add(panel, &LevelCompletePanel::OpenFreeTubeClaim);
  board.levelComplete = panel;
  board.gameplayPanel = frame.hud.node();
  // Added to the canvas after both dialogs, so the flying coins are drawn above them, and closed
  // to touch, so the buttons below still answer.
  auto& effect = ui::AddBox(frame.canvas, "Coin Reward").Stretch().Touchable(false);
  effect.node().SetActive(false);
  coins.coinReward = effect.node().With<CoinReward>();
  // The coins fly to the purse inside the dialog, since the chip on the hud is hidden at that
  // time.
  coins.coinReward->target = panel.levelCompleteCoins->box();
  panel.gamplayPanel = frame.hud.node();
  return panel;
}

}  // namespace

// TubeTemplate is local to this file. This gives callers elsewhere the same tube, picked by skin
// number.
Template MenuTube(int skin) { return TubeTemplate(skin); }

namespace {

/// The note that a purchase is short of coins, in a slot that keeps its room while the note is hidden, so
/// that the shop's card does not grow when it shows.
Node& ShortOfCoinsNote(ui::NodeArg body, std::string name) {
  auto& slot = ui::AddBox(body, name + " Slot").Size(760, 50);
  return kit::AddLabel(slot, std::move(name), "Not enough coins yet.", kit::kSmallText)
      .Tint(kit::kSoftInk)
      .Hidden()
      .node();
}

// Builds the skin dialog with its two tabs and pages, and the panel that shows a purchase. The
// SkinShop gets what concerns opening and choosing, and the ShopCoinsSystem gets the items, prices
// and notes.
void AddSkinShop(ui::NodeArg canvas, SkinShop& shop, CoinsManager& manager) {
  ShopCoinsSystem& coins = manager.shopCoinsSystem;
  auto& dialog = kit::AddDialog(canvas, "Skins", "Tubes & backdrops");
  shop.dialog = dialog;
  // Closing goes through openClose, like the opening by ShopButton, so that one object handles
  // both directions.
  dialog.AddCloseButton().OnClick(shop, [&shop] { shop.openClose.ShopCrossButton(); });
  auto& purse = dialog.AddRow("Purse");
  ui::AddImage(purse, "Coin", "kit/coin").Size(64, 64);
  manager.shopCoinText = kit::AddLabel(purse, "Balance", "0");

  auto& tabs = dialog.AddRow("Tabs");
  const auto tab = [&](const char* name, const char* label, void (SkinShop::*select)()) {
    auto& holder = ui::AddBox(tabs, name).Size(330, 150);
    const auto face = [&](const char* faceName, kit::Tone tone) -> Node& {
      // A tab is two buttons in one holder, one for each state, and Show picks the visible one.
      // Both call the same selector.
      return kit::AddTextButton(holder, faceName, label, tone).Width(330).OnClick(shop, select).node();
    };
    return SkinShop::Tab{face("Chosen", kit::Tone::Blue), face("Other", kit::Tone::Paper)};
  };
  shop.tubesTab = tab("Tubes Tab", "Tubes", &SkinShop::SelectTubeButton);
  shop.themesTab = tab("Backdrops Tab", "Backdrops", &SkinShop::SelectThemeButton);
  // Matches the pages' first state: the tube page starts visible, and the backdrop page is hidden
  // as it is built.
  shop.tubesTab.Show(true);
  shop.themesTab.Show(false);

  // Each page: its items, its buy button and its note.
  const auto page = [&](const char* name, const char* items, int columns, bool tube) {
    auto& column = ui::AddColumn(dialog.body(), name, 28);
    auto& grid = ui::AddGrid(column, items, {220, 270}, columns);
    const int count = tube ? kSkinCount : kBackgroundCount;
    for (int i = 0; i < count; ++i) {
      const Sprite picture = tube ? TubeSkinPicture(i) : BackgroundPicture(i);
      // Node names count from 1 while pictures count from 0, so picture 0 belongs to "Bottle_1" or
      // "Theme_1".
      auto& item = kit::AddTileButton(grid, fmt::format("{}_{}", tube ? "Bottle" : "Theme", i + 1), picture,
                                      {200, 250});
      // Named first, because the next line finds the ring by that name to hide it.
      kit::AddSelectionRing(item).node().SetName("Ring");
      item.node().Find("Ring")->SetActive(false);
      auto& lock = ui::AddImage(item, "Lock", "kit/icon_lock")
                       .Tint(kit::kInk)
                       .Size(80, 80)
                       .Anchor(ui::BottomRight, {-16, 20});
      auto& tick = kit::AddIconBadge(item, "Tick", "kit/icon_check", kit::Tone::Green).Hidden();
      // The item and its picture are added to their lists in the same pass, so an index means the
      // same skin in shopBottles and bottles, and the same backdrop in themesButton and themes.
      auto& unlock = item.node().With<LockUnlock>();
      unlock.lockObj = lock.node();
      unlock.tickObj = tick.node();
      unlock.myBtn = item;
      unlock.ShopPanel = shop;
      (tube ? coins.shopBottles : coins.themesButton).push_back(unlock);
      (tube ? coins.bottles : coins.themes).push_back(picture);
    }
    auto& buy =
        kit::AddPriceButton(column, tube ? "Buy" : "Buy Backdrop", std::to_string(ShopCoinsSystem::kPrice));
    Node& note = ShortOfCoinsNote(column, tube ? "Not Enough Coins" : "Not Enough Coins For Backdrops");
    if (tube) {
      coins.tubePanel = column.node();
      coins.buyButton = buy;
      coins.notEnoughCoinsText = note;
      buy.OnClick(manager, [&manager] { manager.shopCoinsSystem.BuyButton(); });
    } else {
      coins.themePanel = column.node();
      coins.themeBuyButton = buy;
      coins.notEnoughCoinTextForTheme = note;
      buy.OnClick(manager, [&manager] { manager.shopCoinsSystem.BuyButtonForThemes(); });
      column.node().SetActive(false);
    }
  };
  page("Tube Page", "Tube Items", 4, true);
  page("Backdrop Page", "Backdrop Items", 3, false);
  // Has to follow both page calls, which create the buttons. Copied earlier, these references
  // would be empty.
  shop.openClose.buyButton = coins.buyButton;
  shop.openClose.themeBuyButton = coins.themeBuyButton;

  // What was unlocked, over the screen until Continue slides it away.
  auto& panel = ui::AddGroup(canvas, "Unlocked").Stretch().Hidden();
  // Covers the full panel and comes before the card, so it lies behind it.
  ui::AddColor(panel, "Dimmer", kit::kDimmer);
  // The card keeps clear of a notch, which the dimmer covers.
  auto& safe = ui::AddBox(panel, "Safe Area").Stretch().Touchable(false);
  safe.node().With<SafeAreaWaterSort>();
  auto& card = kit::AddCard(safe, "Card").Width(760).With<ui::Column>().Spacing(28).Padding({60, 80, 60, 60});
  kit::AddLabel(card, "Title", "Unlocked!", kit::kTitleText).Size(640, 110);
  auto& prize = ui::AddBox(card, "Prize").Size(360, 420);
  kit::AddRays(prize, 600);
  coins.buyBottlePicture = ui::AddImage(prize, "Picture", TubeSkinPicture(1)).KeepAspect().Size(300, 400);
  kit::AddTextButton(card, "Continue", "Continue", kit::Tone::Green).Width(520).OnClick(manager, [&manager] {
    manager.shopCoinsSystem.ContinueButton();
  });
  coins.buyBottlePanel = panel.box();
}

// Builds the dialog that sells power-ups for coins, with one card for each kind, a shared note for
// a short purse, the offer of free coins and the hud button that opens it.
void AddPowerUpShop(ui::NodeArg canvas, ui::NodeArg hud, ShopControllerWater& shop) {
  auto& dialog = kit::AddDialog(canvas, "Power-up Shop", "Power-ups");
  shop.dialog = dialog;
  auto& effect = ui::AddBox(canvas, "Coin Reward").Stretch().Touchable(false);
  effect.node().SetActive(false);
  shop.rewardCoin = effect.node().With<CoinReward>();
  // The hud must already hold a "Coins" chip for the coins to fly to. In BuildGame, AddHeading
  // adds it before this runs.
  shop.rewardCoin->target = hud->Find("Coins")->Get<ui::Box>();
  dialog.AddCloseButton();
  // One row of the shop. `type` keys the label with the player's count, while `kind` tells the
  // bought item what it sells.
  struct Item {
    PowerType type;
    PowerUps kind;
    const char* name;
    Sprite icon;
    kit::Tone tone;
  };
  const std::array items{
      Item{PowerType::Hint, PowerUps::Hint, "Hints", "kit/icon_hint", kit::Tone::Gold},
      Item{PowerType::Undo, PowerUps::Undo, "Undos", "kit/icon_undo", kit::Tone::Blue},
      Item{PowerType::Skip, PowerUps::Skip, "Skips", "kit/icon_skip", kit::Tone::Coral},
      Item{PowerType::ExtraBottle, PowerUps::Bottle, "Tubes", "water_sort/icon_tube", kit::Tone::Green}};
  // Remembers the items until the warning exists, as that is made after the cards in order to
  // stand below them.
  std::vector<ShopItemWater*> buttons;  // Filled in this call only.
  for (const Item& item : items) {
    auto& row = kit::AddCard(dialog.body(), fmt::format("{} Item", item.name)).Size(760, 170);
    kit::AddRoundButton(row, "Icon", item.icon, item.tone)
        .Touchable(false)
        .Pivot(ui::Left)
        .Anchor(ui::Left, {30, 4});
    auto& pack = kit::AddLabel(row, "Pack", "", kit::kButtonText)
                     .Pivot(ui::Left)
                     .Anchor(ui::Left, {200, 24})
                     .Size(300, 64);
    auto& count = kit::AddLabel(row, "Count", "", kit::kSmallText)
                      .Tint(kit::kSoftInk)
                      .Pivot(ui::Left)
                      .Anchor(ui::Left, {200, -30})
                      .Size(300, 50);
    shop.counts.emplace_back(item.type, count);
    auto& buy = kit::AddPriceButton(row, "Buy", std::to_string(ShopItemWater::kPrice))
                    .Width(250)
                    .Pivot(ui::Right)
                    .Anchor(ui::Right, {-24, 4});
    auto& bought = buy.node().With<ShopItemWater>();
    bought.powerUps = item.kind;
    // The label is built from the same itemAmount that a press hands to OnItemBought, so the two
    // agree: an amount of 3 would read "3 Hints".
    pack.SetText(fmt::format("{} {}", bought.itemAmount, item.name));
    buy.OnClick(bought, [&bought] { bought.OnItemBought(bought.itemAmount); });
    shop.items.push_back(bought);
    buttons.push_back(&bought);
  }
  Node& note = ShortOfCoinsNote(dialog.body(), "Short Of Coins");
  Animator& warning = AddWarningAnimator(note);
  // All four items share one warning, so a failed purchase in any row uses the same note.
  for (ShopItemWater* item : buttons) item->notEnoughCoins = warning;
  kit::AddTextButton(dialog.body(), "Free Coins",
                     fmt::format("Free {} coins", ShopControllerWater::kFreeCoins), kit::Tone::Violet,
                     "kit/icon_video")
      .Width(560)
      .OnClick(shop, [&shop] {
        // The prompt answers later with a status, which goes to the shop as it is. OnRewardUser
        // decides what it means.
        shell::OfferReward(fmt::format("Watch an Ad to Get {} Coins", ShopControllerWater::kFreeCoins), shop,
                           [&shop](const std::string& status) { shop.OnRewardUser(status); });
      });
  kit::AddRoundButton(hud, "Coin Shop", "kit/icon_plus", kit::Tone::Gold)
      .Anchor(ui::TopLeft, {kit::kMargin + 300, -kit::kBelowHint})
      .OnClick(shop, &ShopControllerWater::Open);
}

}  // namespace

// Needs a finished hud: the power-up shop, the coins manager and the buttons all attach to it or
// look things up in it.
void AddShopsAndSettings(Scene& scene, const shell::Frame& frame) {
  AddPowerUpShop(frame.canvas, frame.hud, scene.Add("Power-up Shop").With<ShopControllerWater>());

  Node& coinsNode = scene.Add("Coins Manager");
  coinsNode.With<CoinsInterfaceImplementation>();
  coinsNode.With<CoinModeImplementation>();
  auto& coins = coinsNode.With<CoinsManager>();
  if (const Ref<Node> chip = frame.hud.node().Find("Coins"))
    coins.gameplayCoinText = chip->FindDeep("Value")->Get<ui::Text>();

  auto& shop = scene.Add("Skin Shop").With<SkinShop>();
  AddSkinShop(frame.canvas, shop, coins);
  kit::AddRoundButton(frame.hud, "Shop", "kit/icon_palette", kit::Tone::Violet)
      .Anchor(ui::TopRight, {-kit::kMargin, -kit::kBelowHint})
      .OnClick(shop, [&shop] { shop.openClose.ShopButton(shop); });
  // Gives the skin screen the hud, whose place it takes while it is open.
  shop.openClose.gamePlayPanel = frame.hud.node();
  AddGameSettings(frame.topBar.node(), shop);
}

// Puts the scene together. Each step may rely on those above it, so moving one means checking
// which nodes and references it uses.
void BuildGame(Scene& scene) {
  scene.Add("ResourceManager").With<ResourceManager>();
  scene.Add("GameManager").With<vemmick::GameManager>();
  scene.Add("ScreenShotManager").With<ScreenShotManager>();
  scene.Add("ToastMessage").With<ToastMessage>();
  scene.Add("UIManager").With<game::UIManager>();
  const shell::Frame frame = shell::AddToyFrame(scene);
  AddBackground(scene);
  LevelManager& board = AddBoard(scene, frame);
  auto& hints = scene.Add("Hints").With<WaterSortHintManager>();
  hints.levelManager = board;
  // Sits on the hud's own node, and is made before the heading and the controls because both fill
  // in its fields.
  auto& panel = frame.hud.node().With<GamePlayPanel>();
  AddHeading(frame, panel);
  AddControls(frame, board, hints, panel);

  // Follows AddHeading for the "Coins" chip, and comes before the level-complete part, which looks
  // for the "Coins Manager" made here.
  AddShopsAndSettings(scene, frame);
  // The board keeps the labels that celebrate power-ups given for an ad.
  const auto label = [&frame](const char* name) { return frame.hud.node().FindDeep(name)->Get<ui::Box>(); };
  // These names are a plan's name plus " Grant". The tube's plan is called "Add Tube", hence the
  // last one.
  board.addHintBoosterTextAnim = label("Hint Grant");
  board.addReplayBoosterTextAnim = label("Undo Grant");
  board.addSkipBoosterTextAnim = label("Skip Grant");
  board.addTubeBoosterTextAnim = label("Add Tube Grant");

  const LevelCompletePanel& complete = AddLevelComplete(frame, board);
  // The same purse label that the won coins fly to, so the manager and the coin effect work on one
  // text.
  if (const Ref<Node> manager = scene.Find("Coins Manager"))
    manager->Get<CoinsManager>()->levelCompleteText = complete.levelCompleteCoins;

  // The same test as for the tutorial line in AddHeading, so the hand and the text appear
  // together.
  if (ChooseLevel(StoredProgress() + 1).level == 1) {
    auto& tutorial = scene.Add("Tutorial Hand").With<TutorialHand>();
    tutorial.board = board;
    // Anchored at the bottom left, so that its position counts from the corner of the canvas.
    tutorial.hand = kit::AddPointingHand(frame.canvas, "Hand").Anchor(ui::BottomLeft);
  }

  // Each control leaves by its nearest edge; the coins stay and only keep the beat.
  auto& slides = scene.Add("Slides").With<AnimationManager>();
  // A name that is not found gives an element without a box, which the slide treats as a pause and
  // does not fail on.
  const auto element = [](ui::NodeArg parent, const char* name, Vec2 away) {
    const Ref<Node> found = parent->FindDeep(name);
    return GamePlayAnimation::Element{found ? found->Get<ui::Box>() : Ref<ui::Box>(), away};
  };
  GamePlayAnimation& controls = slides.gamePlayAnimation;
  // Up and right are positive, so the title leaves upwards by 590 and Skip, at the bottom,
  // downwards by 512. The offsets are added to the laid-out places.
  controls.levelNumber = element(frame.topBar, "Title", {0, 590});
  controls.levelSkipButton = element(frame.hud, "Skip", {0, -512});
  controls.AddBottleButton = element(frame.hud, "Add Tube", {538, 0});
  controls.shopButtton = element(frame.hud, "Shop", {526, 0});
  controls.undoButton = element(frame.hud, "Undo", {-600, 0});
  controls.restartButton = element(frame.hud, "Restart", {0, 522});
  controls.settingButton = element(frame.topBar, "Settings", {516, 0});
  // With no offset the target equals the place, so this last step is a pause of 0.1 s before the
  // completion runs.
  controls.coins = element(frame.hud, "Coins", {0, 0});
  // The hint and the coin shop, which the slides do not move, rest after a win as well.
  if (const Ref<SkinShop> shop = scene.Find("Skin Shop")->Get<SkinShop>()) {
    // Lets the skin screen run the controls' slides and reach the tubes and their effects, which
    // belong to the world and do not go away with the hud.
    shop->openClose.slides = slides;
    shop->openClose.tubeParent = board.Parent;
    shop->openClose.tubeParticleParent = board.particleParent;
  }
  // The hud is captured as a reference of its own, because `frame` is a local that is gone when
  // the win comes.
  board.won.Add(slides, [&slides, hud = Ref<Node>(frame.hud.node())] {
    slides.gamePlayAnimation.InterableFalsenLevelComplete();
    for (const char* name : {"Hint", "Coin Shop"}) {
      if (const Ref<Node> part = hud->FindDeep(name))
        for (const Ref<ui::Button>& button : part->GetAllInChildren<ui::Button>())
          button->Interactable(false);
    }
  });

  // The board ignores taps while the rewarded-ad prompt is up.
  auto& covered = scene.Add("UI Active").With<GameUIActive>();
  // Toggled belongs to the panel class and not to this scene, so the handler is added in the name
  // of `covered`, a component that this scene owns.
  shell::WatchAdPanel::Toggled.Add(covered, [&covered](bool open) {
    if (open) {
      covered.OnUIActive();
    } else {
      covered.OnUIDeActive();
    }
  });
}

}  // namespace kk::water_sort
