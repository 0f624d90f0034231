#include "engine/physics2d/collider.h"
#include "engine/render/mask.h"
#include "engine/render/renderer.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "kit/kit.h"
#include "puzzles/water_sort/board.h"
#include "puzzles/water_sort/coins.h"
#include "puzzles/water_sort/game_play_animation.h"
#include "puzzles/water_sort/hints.h"
#include "puzzles/water_sort/level_complete_panel.h"
#include "puzzles/water_sort/power_ups.h"
#include "puzzles/water_sort/scenes.h"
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
constexpr Vec2 kLip{0.5f, 2.62f};

enum Order { kShadowOrder = -2, kStreamOrder = -1, kBackOrder = 0, kGlassOrder = 3, kHintOrder = 5 };

Template TubeTemplate(int skin) {
  return {"Tube", [skin](Node& tube) {
            tube.With<SortingGroup>();
            kit::AddShadow(tube, {0, -0.14f}, {1.1f, 0.34f}, kShadowOrder);
            tube.Add("Back").With<SpriteRenderer>("water_sort/glass_back", kBackOrder);
            Node& cavity = tube.Add("Cavity");
            Mask& shape = cavity.With<Mask>();
            cavity.With<SpriteRenderer>("water_sort/cavity");
            Node& content = tube.Add("Content");
            content.With<Masked>(shape, Masking::Inside);
            tube.Add("Glass").With<SpriteRenderer>(TubeSkinPicture(skin), kGlassOrder);
            Node& stream = tube.Add("Stream").Hidden();
            auto& line = stream.With<SpriteRenderer>("water_sort/stream", kStreamOrder);

            Node& hint = tube.Add("Hint").At(0, 3.35f).Hidden();
            Node& put = hint.Add("Put");
            put.With<SpriteRenderer>("water_sort/arrow_put", kHintOrder);
            Node& drop = hint.Add("Drop");
            drop.With<SpriteRenderer>("water_sort/arrow_drop", kHintOrder);
            tween::MoveLocalY(hint, 3.55f, 0.5s).Ease(Ease::InOutSine).Forever(Loop::Yoyo);

            // The whole slot answers, so that a small tube on a full board is still easy to hit.
            tube.Add("Touch").At(0, 1.25f).With<BoxCollider2D>(Vec2(1.5f, 3.4f));

            auto& holder = tube.With<Holder>();
            holder.content = content;
            holder.unitSize = kUnitSize;
            holder.leftLip = tube.Add("Left Lip").At(-kLip.x, kLip.y);
            holder.rightLip = tube.Add("Right Lip").At(kLip.x, kLip.y);
            holder.liquidLine = line;
            holder.hintObject = hint;
            holder.putObject = put;
            holder.dropObject = drop;
            holder.cavityWidth = kCavityWidth;
          }};
}

ParticleSettings TubeSparkle() {
  ParticleSettings sparkle = kit::Sparkles(kit::kYellow);
  sparkle.destroyWhenDone = true;
  return sparkle;
}

void AddBackground(Scene& scene) {
  const int theme = StoredIndex("selectedBackground", kBackgroundCount);
  Node& background = scene.Add("Background");
  auto& picture = background.With<SpriteRenderer>(BackgroundPicture(theme), -1000);
  picture.sortingLayer = SortingLayer::Background;
  background.With<FillScreenWaterSort>().image = picture;
}

LevelManager& AddBoard(Scene& scene, const shell::Frame& frame) {
  Node& board = scene.Add("Board").At(0, -0.35f);
  auto& manager = board.With<LevelManager>();
  manager.camera = frame.camera;
  manager.holderPrefab = TubeTemplate;
  manager.Parent = board.Add("Tubes");
  manager.particleParent = board.Add("Effects");
  manager.singleCompleteParticle = {"Tube Sparkle",
                                    [](Node& node) { node.With<ParticleSystem>(TubeSparkle()); }};
  manager.particles = scene.Add("Confetti").At(0, 2).Hidden();
  manager.particles->With<ParticleSystem>(kit::Confetti());
  scene.Add("Sounds").With<AudioManagerWaterSort>();
  return manager;
}

struct PowerUpPlan {
  PowerType type;
  const char* name;
  const char* caption;
  Sprite icon;
  kit::Tone tone;
  const char* grant;
};

GamePowerUp& AddPowerUp(ui::Row& row, const shell::Frame& frame, const PowerUpPlan& plan) {
  // The button is laid out at its own size and then grown, so the caption keeps clear of the growth.
  auto& column = ui::AddColumn(row, plan.name, 14).Size(180, 200);
  auto& button = kit::AddRoundButton(column, "Button", plan.icon, plan.tone).Scale(1.1f);
  kit::AddHeadline(column, "Caption", plan.caption, kit::kSmallText);
  auto& power = button.node().With<GamePowerUp>();
  power.powerType = plan.type;
  power.amountText = kit::AddTextBadge(button, "Count", "0", kit::Tone::Coral);
  power.rewardIcon = kit::AddIconBadge(button, "Video", "kit/icon_video", kit::Tone::Violet).Hidden().node();
  power.grantLabel = kit::AddHeadline(frame.hud, plan.name + std::string(" Grant"), plan.grant, 84)
                         .Anchor(ui::Center, {0, 120})
                         .Hidden()
                         .node();
  button.OnClick(power, &GamePowerUp::Press);
  return power;
}

void Restart() {
  Sounds::Play(Sound::ButtonClick);
  if (LevelManager::Instance) LevelManager::Instance->ResetMap_IfNewBottleAdded();
  scenes::Load("Water Sort Game");
}

void Skip() {
  shell::GameFirebaseEvent::WsPowerUp("Skip");
  int& charges = SortingManager::Inventory().Skip;
  if (charges <= 0 || !LevelManager::Instance ||
      LevelManager::Instance->CurrentState != LevelManager::State::Playing)
    return;
  --charges;
  SortingManager::SaveGameData();
  Sounds::Play(Sound::ButtonClick);
  LevelManager::Instance->Parent->SetActive(false);
  AdvanceProgress();
  scenes::Load("Water Sort Game");
}

void AddControls(const shell::Frame& frame, LevelManager& board, WaterSortHintManager& hints) {
  const int counter = StoredProgress();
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
        power.use = [&board] { board.OnClickUndo(); };
        board.undoButton = button;
        board.rewardButton = power.rewardIcon;
        board.undoCountChanged.Add(power, [&power](int) { power.LoadData(); });
        break;
      case PowerType::Hint:
        power.use = [&hints] { hints.OnHintPressed(); };
        hints.hintButton = button;
        break;
      case PowerType::ExtraBottle:
        power.use = [&board] { board.AddNewBottle(); };
        // The extra tube comes with the third level.
        if (counter < 2) row.node().Find("Add Tube")->SetActive(false);
        break;
      case PowerType::Skip: power.use = [] { Skip(); }; break;
      case PowerType::ExtraBranch: break;
    }
  }
  if (counter == 2)
    kit::AddHeadline(frame.hud, "Add Tube Tip", "Stuck? Add an empty tube!", kit::kBodyText)
        .Anchor(ui::Bottom, {0, 320});
  board.tubeTapped.Add(hints, &WaterSortHintManager::OnTubeTapped);
  // A won board takes no more power-ups, restarts or shopping while the level-complete screen comes.
  board.won.Add(row, [hud = Ref<Node>(frame.hud.node())] {
    for (const char* name : {"Power-ups", "Restart", "Shop", "Coin Shop"}) {
      const Ref<Node> part = hud->Find(name);
      if (!part) continue;
      for (const Ref<ui::Button>& button : part->GetAllInChildren<ui::Button>()) button->Interactable(false);
    }
  });
}

void AddHeading(const shell::Frame& frame, LevelManager& board) {
  const int counter = StoredProgress();
  if (const Ref<Node> title = frame.topBar.node().Find("Title"))
    title->Get<ui::Text>()->SetText(fmt::format(" Level {}", counter + 1));
  auto& coins =
      kit::AddChip(frame.hud, "Coins", std::to_string(SortingManager::Inventory().Coins), "kit/coin", 260)
          .Anchor(ui::TopLeft, {kit::kMargin, -kit::kBelowHint});
  coins.node().With<CoinsDisplay>().text = coins.text;
  kit::AddRoundButton(frame.hud, "Restart", "kit/icon_replay")
      .Anchor(ui::TopRight, {-kit::kMargin - 160, -kit::kBelowHint})
      .OnClick(board, [] { Restart(); });
  if (ChooseLevel(counter + 1).level == 1) kit::AddHint(frame.hud, "Tap a tube, then another, to pour");
}

void AddLevelComplete(const shell::Frame& frame, LevelManager& board, LevelCompletePanel& panel) {
  auto& dialog = kit::AddDialog(frame.canvas, "Level Complete", "Level complete!");
  panel.dialog = dialog;
  panel.praiseText = kit::AddHeadline(dialog.body(), "Praise", "Splendid!", kit::kTitleText);
  auto& showcase = ui::AddBox(dialog.body(), "Showcase").Size(360, 300);
  kit::AddRays(showcase, 520);
  ui::AddImage(showcase, "Coins", "kit/coin").Size(200, 200);

  auto& zones = ui::AddBox(dialog.body(), "Multiplier").Size(panel.zonesWidth, 110);
  static constexpr std::array<std::pair<float, int>, 7> kZones{
      {{0.102f, 2}, {0.276f, 3}, {0.432f, 4}, {0.622f, 5}, {0.77f, 4}, {0.935f, 3}, {1.f, 2}}};
  const std::array tones{kit::kBlue, kit::kGreen, kit::kYellow, kit::kOrange};
  float from = 0;
  for (const auto& [to, multiplier] : kZones) {
    const float width = (to - from) * panel.zonesWidth;
    auto& zone = ui::AddImage(zones, fmt::format("x{}", multiplier), "water_sort/band")
                     .Tint(tones[multiplier - 2])
                     .Size(width - 3, 90)
                     .Pivot(ui::Left)
                     .Anchor(ui::Left, {from * panel.zonesWidth + 1.5f, 0});
    kit::AddLabel(zone, "Times", fmt::format("x{}", multiplier), kit::kSmallText).Tint(kit::kInk);
    from = to;
  }
  panel.needle = ui::AddImage(zones, "Needle", "kit/rounded").Tint(kit::kInk).Size(14, 130).box();

  auto& buttons = ui::AddColumn(dialog.body(), "Ways On", 18);
  panel.levelCompleteButtons = buttons.node();
  auto& claim = kit::AddTextButton(buttons, "Claim", "Claim", kit::Tone::Violet, "kit/icon_video").Width(640);
  panel.coinText = claim.node().FindDeep("Label")->Get<ui::Text>();
  claim.OnClick(panel, &LevelCompletePanel::OnPressingCoinSlider);
  panel.claimDouble = claim;
  auto& next = kit::AddTextButton(buttons, "Continue", "No thanks", kit::Tone::Green).Width(640);
  panel.countinueCoinText = next.node().FindDeep("Label")->Get<ui::Text>();
  next.OnClick(panel, &LevelCompletePanel::OnClickContinue);

  auto& bar = ui::AddColumn(dialog.body(), "Free Tube", 8);
  panel.freeTubeRow = bar.node();
  panel.freeTubeText = kit::AddLabel(bar, "Caption", "Free tube 0%", kit::kSmallText).Tint(kit::kSoftInk);
  panel.freeTubeBar = kit::AddProgressBar(bar, "Bar", 640, kit::kGreen);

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
  board.over.Add(panel, &LevelCompletePanel::Show);
  panel.canvas = frame.canvas.box();
  panel.coinsChip = frame.hud.node().Find("Coins");
}

}  // namespace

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

void AddSkinShop(ui::NodeArg canvas, SkinShop& shop) {
  auto& dialog = kit::AddDialog(canvas, "Skins", "Tubes & backdrops");
  shop.dialog = dialog;
  dialog.AddCloseButton();
  auto& purse = dialog.AddRow("Purse");
  ui::AddImage(purse, "Coin", "kit/coin").Size(64, 64);
  shop.coinsText = kit::AddLabel(purse, "Balance", "0");

  auto& tabs = dialog.AddRow("Tabs");
  const auto tab = [&](const char* name, const char* label, void (SkinShop::*select)()) {
    auto& holder = ui::AddBox(tabs, name).Size(330, 150);
    const auto face = [&](const char* faceName, kit::Tone tone) -> Node& {
      return kit::AddTextButton(holder, faceName, label, tone).Width(330).OnClick(shop, select).node();
    };
    return SkinShop::Tab{face("Chosen", kit::Tone::Blue), face("Other", kit::Tone::Paper)};
  };
  shop.tubesTab = tab("Tubes Tab", "Tubes", &SkinShop::SelectTubeButton);
  shop.themesTab = tab("Backdrops Tab", "Backdrops", &SkinShop::SelectThemeButton);
  shop.tubesTab.Show(true);
  shop.themesTab.Show(false);

  const auto addItem = [&shop](ui::Grid& grid, bool tube, int index, Sprite picture) {
    auto& item = kit::AddTileButton(grid, fmt::format("{}_{}", tube ? "Bottle" : "Theme", index + 1), picture,
                                    {200, 250});
    kit::AddSelectionRing(item).node().SetName("Ring");
    ui::AddImage(item, "Lock", "kit/icon_lock")
        .Tint(kit::kInk)
        .Size(80, 80)
        .Anchor(ui::BottomRight, {-16, 20});
    item.OnClick(shop, [&shop, tube, index] { shop.Select(tube, index); });
    (tube ? shop.tubes : shop.themes).push_back(item);
  };
  auto& tubes = ui::AddGrid(dialog.body(), "Tube Items", {220, 270}, 4);
  shop.tubePanel = tubes.node();
  for (int i = 0; i < kSkinCount; ++i) addItem(tubes, true, i, TubeSkinPicture(i));
  auto& themes = ui::AddGrid(dialog.body(), "Backdrop Items", {220, 270}, 3);
  shop.themePanel = themes.node();
  themes.node().SetActive(false);
  for (int i = 0; i < kBackgroundCount; ++i) addItem(themes, false, i, BackgroundPicture(i));

  shop.buyButton = kit::AddPriceButton(dialog.body(), "Buy", std::to_string(SkinShop::kPrice))
                       .OnClick(shop, &SkinShop::BuyButton);
  shop.notEnoughCoins = ShortOfCoinsNote(dialog.body(), "Not Enough Coins");
}

void AddPowerUpShop(ui::NodeArg canvas, ui::NodeArg hud, PowerUpShop& shop) {
  auto& dialog = kit::AddDialog(canvas, "Power-up Shop", "Power-ups");
  shop.dialog = dialog;
  shop.canvas = canvas->Get<ui::Box>();
  shop.coinsChip = hud->Find("Coins");
  dialog.AddCloseButton();
  struct Item {
    PowerType type;
    const char* name;
    Sprite icon;
    kit::Tone tone;
  };
  const std::array items{Item{PowerType::Hint, "Hints", "kit/icon_hint", kit::Tone::Gold},
                         Item{PowerType::Undo, "Undos", "kit/icon_undo", kit::Tone::Blue},
                         Item{PowerType::Skip, "Skips", "kit/icon_skip", kit::Tone::Coral},
                         Item{PowerType::ExtraBottle, "Tubes", "water_sort/icon_tube", kit::Tone::Green}};
  for (const Item& item : items) {
    auto& row = kit::AddCard(dialog.body(), fmt::format("{} Item", item.name)).Size(760, 170);
    kit::AddRoundButton(row, "Icon", item.icon, item.tone)
        .Touchable(false)
        .Pivot(ui::Left)
        .Anchor(ui::Left, {30, 4});
    kit::AddLabel(row, "Pack", fmt::format("{} {}", PowerUpShop::kPack, item.name), kit::kButtonText)
        .Pivot(ui::Left)
        .Anchor(ui::Left, {200, 24})
        .Size(300, 64);
    auto& count = kit::AddLabel(row, "Count", "", kit::kSmallText)
                      .Tint(kit::kSoftInk)
                      .Pivot(ui::Left)
                      .Anchor(ui::Left, {200, -30})
                      .Size(300, 50);
    shop.counts.emplace_back(item.type, count);
    kit::AddPriceButton(row, "Buy", std::to_string(PowerUpShop::kPrice))
        .Width(250)
        .Pivot(ui::Right)
        .Anchor(ui::Right, {-24, 4})
        .OnClick(shop, [&shop, type = item.type] { shop.OnItemBought(type); });
  }
  shop.notEnoughCoins = ShortOfCoinsNote(dialog.body(), "Short Of Coins");
  kit::AddTextButton(dialog.body(), "Free Coins", fmt::format("Free {} coins", PowerUpShop::kFreeCoins),
                     kit::Tone::Violet, "kit/icon_video")
      .Width(560)
      .OnClick(shop, [&shop] {
        shell::OfferReward(fmt::format("Watch an Ad to Get {} Coins", PowerUpShop::kFreeCoins), shop,
                           [&shop](const std::string&) { shop.OnRewardUser(); });
      });
  kit::AddRoundButton(hud, "Coin Shop", "kit/icon_plus", kit::Tone::Gold)
      .Anchor(ui::TopLeft, {kit::kMargin + 300, -kit::kBelowHint})
      .OnClick(shop, &PowerUpShop::Open);
}

}  // namespace

void AddShopsAndSettings(Scene& scene, const shell::Frame& frame) {
  AddPowerUpShop(frame.canvas, frame.hud, scene.Add("Power-up Shop").With<PowerUpShop>());

  auto& shop = scene.Add("Skin Shop").With<SkinShop>();
  AddSkinShop(frame.canvas, shop);
  kit::AddRoundButton(frame.hud, "Shop", "kit/icon_palette", kit::Tone::Violet)
      .Anchor(ui::TopRight, {-kit::kMargin, -kit::kBelowHint})
      .OnClick(shop, &SkinShop::Open);
  AddGameSettings(frame.topBar.node(), shop);
}

void BuildGame(Scene& scene) {
  const shell::Frame frame = shell::AddToyFrame(scene);
  AddBackground(scene);
  LevelManager& board = AddBoard(scene, frame);
  auto& hints = scene.Add("Hints").With<WaterSortHintManager>();
  hints.levelManager = board;
  AddHeading(frame, board);
  AddControls(frame, board, hints);

  AddShopsAndSettings(scene, frame);

  auto& complete = scene.Add("Level Complete Screen").With<LevelCompletePanel>();
  AddLevelComplete(frame, board, complete);

  if (ChooseLevel(StoredProgress() + 1).level == 1) {
    auto& tutorial = scene.Add("Tutorial Hand").With<TutorialHand>();
    tutorial.board = board;
    tutorial.hand = kit::AddPointingHand(frame.canvas, "Hand").Anchor(ui::BottomLeft);
  }

  auto& slides = scene.Add("Slides").With<GamePlayAnimation>();
  const auto box = [&frame](const char* name) { return frame.hud.node().Find(name)->Get<ui::Box>(); };
  slides.steps = {{box("Coins"), {-600, 0}},
                  {box("Restart"), {600, 0}},
                  {box("Shop"), {600, 0}},
                  {box("Power-ups"), {0, -600}}};

  // The board ignores taps while the rewarded-ad prompt is up.
  shell::WatchAdPanel::Toggled.Add(board, [](bool open) { GameUIActive::IsUIActive = open; });
}

}  // namespace kk::water_sort
