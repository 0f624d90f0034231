/*
 * Builds the menu scene in code, from the backdrop up to the dialogs. BuildMenu is the way in: it
 * adds the manager nodes, the frame and the showcase tubes, then the coin chip, the play button,
 * the stage cards, the links, the prize wheel, the daily calendar and the shops. The helpers
 * create widgets and hand references to them to components, which do the work once the scene runs.
 * The coin chip has to exist before the wheel and the calendar, since their coin effects look it
 * up by name.
 */
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/storage/store.h"
#include "engine/tween/animator.h"
#include "engine/tween/tween.h"
#include "engine/ui/group.h"
#include "kit/kit.h"
#include "puzzles/water_sort/board.h"
#include "puzzles/water_sort/entry.h"
#include "puzzles/water_sort/menu.h"
#include "puzzles/water_sort/scenes.h"
#include "puzzles/water_sort/screen_utilities.h"
#include "puzzles/water_sort/settings_panel.h"
#include "puzzles/water_sort/skins.h"
#include "puzzles/water_sort/sound.h"
#include "shell/rewards/watch_ad_panel.h"
#include "shell/toy_frame.h"

namespace kk::water_sort {
namespace {

// The captions under the round buttons at the foot, from the bottom up to where their buttons start.
constexpr float kCaptionRoom = 84;

/// Keeps the prize wheel's cross from closing it while it turns, so that the player sees where it lands
/// and the ticking and the prize do not come from a wheel that has gone.
class HeldWhileTurning final : public Component {
 public:
  Ref<ui::Button> close;
  Ref<SpinWheelManager> wheel;

  // Sets the button from the wheel's state each frame, so it comes back by itself once the turn
  // ends and no event is needed.
  void OnFrame() override {
    if (close && wheel) close->Interactable(!wheel->spinning());
  }
};

// What one stage card is built from. The key becomes the card's node name, and so the key of its
// unlock: renaming one loses what a player has bought under it.
struct StagePlan {
  const char* key;
  const char* title;
  const char* levels;
  int price;
  Color color;
};

// Cards are added in this order. A price of 0 marks the stage as unlocked from the start; the
// level ranges are plain text here and limit nothing.
constexpr std::array kStages{
    StagePlan{"Stage Easy", "Easy", "Levels 1-100", 0, Color::Hex(0x45d18b)},
    StagePlan{"Stage Normal", "Normal", "Levels 101-200", 300, Color::Hex(0x52b4ff)},
    StagePlan{"Stage Hard", "Hard", "Levels 201-300", 600, Color::Hex(0xffa34d)},
    StagePlan{"Stage Expert", "Expert", "Levels 301-400", 1000, Color::Hex(0xa383ff)},
};

/// Three tubes on the menu, filled like a level half sorted.
void AddShowcase(Scene& scene) {
  Node& shelf = scene.Add("Showcase").At(0, 2.2f).Scaled(1.25f);
  const std::array<std::vector<LiquidData>, 3> fills{{
      {{0, 1}, {1, 2}, {2, 1}},
      {{3, 2}, {1, 1}},
      {{2, 3}, {0, 1}},
  }};
  for (int i = 0; i < 3; ++i) {
    // Read while the scene is built, so a newly chosen skin shows here after the scene is loaded
    // again, which SkinShop::Select sees to.
    const int skin = StoredIndex("SelectedBottle", kSkinCount);
    Node& tube = Spawn(MenuTube(skin), Vec3((i - 1) * 1.9f, 2.2f - 0.8f, 0), shelf);
    // This local place replaces the one given to Spawn. Under the shelf's scale of 1.25 the
    // spacing of 1.55 comes to about 1.94 units.
    tube.SetLocalPosition(Vec3((i - 1) * 1.55f, 0, 0));
    tube.Get<Holder>()->Init(fills[i]);
    // The delays are 0, 0.3 and 0.6 seconds, so the tubes bob out of step with each other.
    tween::MoveLocalY(tube, 0.12f, 1.2s).Ease(Ease::InOutSine).Delay(Seconds(0.3f * i)).Forever(Loop::Yoyo);
  }
}

// Builds one card for each plan in three layers: the open card at the bottom, the lock button
// stretched over it, and the warning over both. The order of the calls matters, as later children
// cover earlier ones.
void AddStages(ui::NodeArg parent) {
  auto& grid = ui::AddGrid(parent, "Stages", {470, 230}, 2).Spacing(24, 24);
  grid.node().With<GameModePanel>();
  for (const StagePlan& plan : kStages) {
    auto& card = kit::AddCard(grid, plan.key).Size(450, 210);
    auto& stage = card.node().With<GameStage>();
    // Has to be set here, because the free stage is told apart by its price alone and GameStage
    // does not know the plan.
    stage.isUnlocked = plan.price == 0;
    ui::AddImage(card, "Stripe", "kit/rounded").Tint(plan.color).Size(18, 150).Anchor(ui::Left, {34, 6});
    kit::AddLabel(card, "Title", plan.title, kit::kButtonText).Anchor(ui::TopLeft, {70, -34}).Size(340, 70);
    kit::AddLabel(card, "Range", plan.levels, kit::kSmallText)
        .Tint(kit::kSoftInk)
        .Anchor(ui::TopLeft, {70, -96})
        .Size(340, 50);
    // Left empty here; GameStage fills in the progress through this reference.
    stage.levelNumbers = kit::AddLabel(card, "Progress", "", kit::kSmallText)
                             .Tint(kit::kInk)
                             .Anchor(ui::TopLeft, {70, -142})
                             .Size(340, 50);
    // A locked stage shows its price over the card.
    auto& lock = ui::AddButton(card, "Unlock", "kit/card").Tint(Color::Hex(0xe9e2f5)).Stretch();
    ui::AddImage(lock, "Stripe", "kit/rounded")
        .Tint(plan.color.WithAlpha(0.5f))
        .Size(18, 150)
        .Anchor(ui::Left, {34, 6});
    kit::AddLabel(lock, "Title", plan.title, kit::kButtonText)
        .Tint(kit::kSoftInk)
        .Anchor(ui::TopLeft, {70, -34})
        .Size(340, 70);
    auto& price = ui::AddRow(lock, "Price", 10).Anchor(ui::BottomLeft, {70, 36}).Size(340, 70);
    ui::AddImage(price, "Lock", "kit/icon_lock").Tint(kit::kSoftInk).Size(56, 56);
    ui::AddImage(price, "Coin", "kit/coin").Size(56, 56);
    kit::AddLabel(price, "Amount", std::to_string(plan.price), kit::kButtonText).Size(150, 70);
    // The price is copied into the handler, while the stage is held by reference: it sits on the
    // card that the lock button is a child of.
    lock.OnClick(stage, [&stage, price = plan.price] { stage.OnUnlockStage(price); });
    kit::Clicky(lock);
    stage.lockButton = lock.node();
    // The warning comes in over the card with a nudge, and goes by itself.
    auto& warning = ui::AddGroup(card, "Not Enough Coins", 0).Stretch().Touchable(false);
    ui::AddImage(warning, "Plate", "kit/card").Tint(kit::kPink).Stretch();
    kit::AddLabel(warning, "Message", fmt::format("You need {} coins", plan.price), kit::kBodyText)
        .Tint(kit::kInk)
        .Size(400, 80);
    // The warning covers the whole lock button, so it has to let touches through or the card could
    // not be pressed while it shows.
    warning.blocksTouches = false;
    // The pose function runs long after this loop has moved on, so it keeps its own copy of the
    // reference.
    const Ref<ui::Group> plate = warning;
    // GameStage starts the second state by its name, so that text has to stay the same in both
    // places. When its 1.6 seconds are over, the animator goes back to Idle.
    stage.notEnoughCoins = warning.node()
                               .With<Animator>()
                               .State({.name = "Idle"})
                               .State({.name = "not enough coins",
                                       .duration = 1.6s,
                                       .next = "Idle",
                                       .pose = [plate](Node& node, float t) {
                                         // Fades in over the first tenth, stays full until 0.8 and
                                         // fades out over the rest: at t = 0.05 the alpha is 0.5,
                                         // at 0.9 it is 0.5 again, and at 1 it is 0, which leaves
                                         // the plate hidden for Idle.
                                         plate->SetAlpha(t < 0.1f ? t / 0.1f : t > 0.8f ? (1 - t) / 0.2f : 1);
                                         // A sideways shake whose reach shrinks evenly from 16 to
                                         // 0 by t = 0.3, about half a second; at t = 0.15 it can
                                         // reach 8. After that the node rests at zero.
                                         node.SetLocalPosition(Vec3(
                                             t < 0.3f ? 16 * std::sin(t * 40) * (0.3f - t) / 0.3f : 0, 0, 0));
                                       }});
  }
}

/// A fly-in from the middle of the screen into the coin counter.
Ref<CoinReward> AddCoinReward(const shell::Frame& frame) {
  auto& effect = ui::AddBox(frame.canvas, "Coin Reward").Stretch().Touchable(false);
  // Kept off until a payout needs it, so the stretched box does not lie over the canvas in the
  // meantime.
  effect.node().SetActive(false);
  auto& reward = effect.node().With<CoinReward>();
  // The result of the lookup is used unchecked: the HUD must already hold a node named "Coins"
  // with a box.
  reward.target = frame.hud.node().Find("Coins")->Get<ui::Box>();
  return reward;
}

// Builds the wheel's dialog, but puts the manager and the timer on scene nodes of their own,
// outside the dialog.
void AddWheel(const shell::Frame& frame, Scene& scene) {
  auto& dialog = kit::AddDialog(frame.canvas, "Prize Wheel", "Prize wheel");
  auto& close = dialog.AddCloseButton();
  auto& stand = ui::AddBox(dialog.body(), "Stand").Size(660, 700);
  auto& wheel = ui::AddImage(stand, "Wheel", "water_sort/wheel").Size(640, 640).At(0, -20);
  auto& manager = scene.Add("Wheel").With<SpinWheelManager>();
  manager.circle = wheel.node();
  auto& hold = close.node().With<HeldWhileTurning>();
  hold.close = close;
  hold.wheel = manager;
  // Only the amount is given; the kind and the picture keep their defaults, coins and the coin
  // sprite.
  for (const int prize : SpinWheelManager::kPrizes)
    manager.fortuneWheelInventory.fortuneWheelData.push_back({.amount = prize});
  // Labels go anticlockwise from the top, in the order of the prizes: sector 1 has angle 0 and
  // sits at (0, 205), sector 3 has angle 90 and sits at (-205, 0). Each is turned by its own
  // angle, so its top points outwards.
  for (int i = 0; i < std::ssize(SpinWheelManager::kPrizes); ++i) {
    const float angle = 45.f * i;
    const float radians = angle * 3.14159265f / 180;
    auto& label = ui::AddBox(wheel, fmt::format("Sector {}", i + 1))
                      .Size(150, 120)
                      .At(-std::sin(radians) * 205, std::cos(radians) * 205)
                      .Rotate(angle);
    auto& icon = ui::AddImage(label, "Coin", "kit/coin").Size(50, 50).At(0, 26).Touchable(false);
    auto& amount = kit::AddHeadline(label, "Amount", "", 50).At(0, -26).Touchable(false);
    // Pushed in sector order, so that an index means the same sector here and in the list of
    // prizes.
    manager.fortuneWheelItemsList.push_back({icon, amount});
  }
  // Hung on the stand and not on the wheel, so it keeps still while the wheel and its labels turn.
  ui::AddImage(stand, "Pointer", "water_sort/pointer")
      .Size(100, 120)
      .Anchor(ui::Top, {0, -10})
      .Touchable(false);

  auto& timer = scene.Add("Spin Timer").With<SpinWheelTimer>();
  manager.timer = timer;
  // The press goes to the timer's claim and not straight to the wheel.
  auto& spin = kit::AddTextButton(dialog.body(), "Spin", "Spin", kit::Tone::Gold)
                   .OnClick(timer, &SpinWheelTimer::ClaimReward);
  manager.spinButton = spin.node();
  spin.node().SetActive(false);
  auto& countdown = kit::AddLabel(dialog.body(), "Countdown", "", kit::kBodyText).Tint(kit::kSoftInk);
  timer.timerText = countdown;
  manager.spinTimer = countdown.node();
  auto& again =
      kit::AddTextButton(dialog.body(), "Spin Again", "Spin again", kit::Tone::Violet, "kit/icon_video")
          .OnClick(manager, [&manager] {
            // Without this check an ad could be offered for another spin while the present one is
            // still running.
            if (manager.spinning()) return;
            shell::OfferReward("Watch an Ad to Spin Again", manager, [&manager](const std::string& status) {
              manager.OnRewardUserForSpinWheel(status);
            });
          });
  manager.spinRewardButton = again.node();
  manager.coinReward = AddCoinReward(frame);

  kit::AddRoundButton(frame.hud, "Wheel Button", "kit/icon_star", kit::Tone::Gold)
      .Anchor(ui::BottomLeft, {kit::kMargin + 40, kCaptionRoom})
      .OnClick(dialog, &kit::Dialog::Open);
  kit::AddHeadline(frame.hud, "Wheel Caption", "Wheel", kit::kSmallText)
      .Anchor(ui::BottomLeft, {kit::kMargin + 30, 20})  // centred under the wider button
      .Size(160, 50);
}

// Builds the seven day cards and gives them to DailyRewards, which runs on a scene node outside
// the dialog.
void AddDailyRewards(const shell::Frame& frame, Scene& scene) {
  auto& dialog = kit::AddDialog(frame.canvas, "Daily Reward", "Daily reward");
  dialog.AddCloseButton();
  auto& rewards = scene.Add("Daily Rewards").With<DailyRewards>();
  rewards.rewardCanvas = dialog;
  for (const int amount : DailyRewards::kRewards)
    rewards.rewardsDatabase.rewards.push_back({.amount = amount});
  auto& grid = ui::AddGrid(dialog.body(), "Days", {190, 240}, 4).Spacing(10, 14);
  for (int i = 0; i < std::ssize(DailyRewards::kRewards); ++i) {
    // The group wraps the whole tile, so the day's card can be faded as one through canvasGroup.
    auto& group = ui::AddGroup(grid, fmt::format("Day {} Card", i + 1)).Size(180, 230);
    auto& tile = kit::AddTileButton(group, fmt::format("Day {}", i + 1), "kit/coin", {180, 230});
    // Relies on the tile button naming its image "Picture".
    tile.node().Find("Picture")->Get<ui::Image>()->Stretch({50, 90, 50, 70});
    kit::AddLabel(tile, "Day", fmt::format("Day {}", i + 1), kit::kSmallText)
        .Anchor(ui::Top, {0, -30})
        .Size(160, 44);
    auto& amount =
        kit::AddLabel(tile, "Amount", "", kit::kBodyText).Anchor(ui::Bottom, {0, 34}).Size(160, 56);
    auto& ring = kit::AddSelectionRing(tile, kit::kYellow).Hidden();
    auto& tick = ui::AddImage(tile, "Tick", "kit/icon_check").Tint(kit::kGreen).Size(90, 90).Hidden();
    // A day cannot be pressed until its state is set.
    tile.Interactable(false);
    // Every tile calls the same claim and passes no day, so it is DailyRewards that decides which
    // day is paid.
    tile.OnClick(rewards, &DailyRewards::ClaimReward);
    auto& day = tile.node().With<RewardItemButton>();
    day.amount = amount;
    day.canvasGroup = group;
    day.tickIcon = tick.node();
    day.selectionObject = ring.node();
    day.rewardItemButton = tile;
    // The position in this list is the day's index, matching the order of the rewards pushed
    // above.
    rewards.rewardItemButtons.push_back(day);
  }
  auto& bar = ui::AddRow(dialog.body(), "Timer Bar", 12);
  rewards.timerBar = bar.node();
  ui::AddImage(bar, "Clock", "kit/icon_clock").Tint(kit::kSoftInk).Size(56, 56);
  rewards.timerText = kit::AddLabel(bar, "Countdown", "", kit::kBodyText).Tint(kit::kSoftInk);
  // A watched ad ends in Claim(2), where pressing the day's tile ends in Claim(1).
  auto& twice = kit::AddTextButton(dialog.body(), "Double", "Claim x2", kit::Tone::Violet, "kit/icon_video")
                    .OnClick(rewards, [&rewards] {
                      shell::OfferReward(
                          "Watch an Ad to Double Today's Coins", rewards,
                          [&rewards](const std::string& status) { rewards.OnDoubleDailyReward(status); });
                    });
  rewards.doubleButton = twice.node();
  twice.node().SetActive(false);
  rewards.coinAnimation = AddCoinReward(frame);

  kit::AddRoundButton(frame.hud, "Daily Button", "kit/icon_gift", kit::Tone::Coral)
      .Anchor(ui::BottomRight, {-kit::kMargin - 40, kCaptionRoom})
      .OnClick(dialog, &kit::Dialog::Open);
  kit::AddHeadline(frame.hud, "Daily Caption", "Daily", kit::kSmallText)
      .Anchor(ui::BottomRight, {-kit::kMargin - 30, 20})
      .Size(160, 50);
}

}  // namespace

void BuildMenu(Scene& scene) {
  scene.Add("ResourceManager").With<ResourceManager>();
  scene.Add("GameManager").With<vemmick::GameManager>();
  scene.Add("ScreenShotManager").With<ScreenShotManager>();
  scene.Add("ToastMessage").With<ToastMessage>();
  // The theme is read once, before the frame is made with it as its backdrop.
  const int theme = StoredIndex("selectedBackground", kBackgroundCount);
  const shell::Frame frame = shell::AddToyFrame(scene, {.backdrop = BackgroundPicture(theme)});
  scene.Add("Sounds").With<AudioManagerWaterSort>();
  AddShowcase(scene);

  auto& menu = scene.Add("Menu").With<MainMenuController>();
  // The "0" is a placeholder until the controller writes the balance. The name "Coins" is what
  // AddCoinReward searches for.
  menu.coins =
      kit::AddChip(frame.hud, "Coins", "0", "kit/coin", 280).Anchor(ui::TopLeft, {kit::kMargin, -10}).text;

  auto& column = ui::AddColumn(frame.hud, "Main", 30).Anchor(ui::Bottom, {0, 290});
  // Stored progress counts finished levels, so a new player with 0 is offered "Play level 1".
  const int next = StoredProgress() + 1;
  kit::AddTextButton(column, "Play", fmt::format("Play level {}", next), kit::Tone::Green, "kit/icon_play")
      .Width(640)
      .OnClick(scene.Add("Menu Panel").With<main_menu::MenuPanel>(),
               &main_menu::MenuPanel::Custum_Load_GamePlay);
  AddStages(column);

  auto& links = ui::AddRow(frame.hud, "Links", 20).Anchor(ui::Bottom, {0, 40});
  kit::AddTextButton(links, "Privacy", "Privacy", kit::Tone::Paper)
      .Size(260, 130)
      .OnClick(menu, &MainMenuController::OnPrivacyPolicyClicked);
  kit::AddTextButton(links, "Terms", "Terms", kit::Tone::Paper)
      .Size(260, 130)
      .OnClick(menu, &MainMenuController::OnTermsAndUseClicked);

  // Both calls need the coin chip added above.
  AddWheel(frame, scene);
  AddDailyRewards(frame, scene);

  AddShopsAndSettings(scene, frame);
}

}  // namespace kk::water_sort
