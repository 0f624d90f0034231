#include "arcade/knife/content.h"
#include "arcade/knife/dialogs.h"
#include "arcade/knife/game_state.h"
#include "arcade/knife/main_menu.h"
#include "arcade/knife/scene_parts.h"
#include "kit/dialog.h"
#include "kit/effects.h"
#include "kit/sounds.h"
#include "shell/top_bar.h"
#include "shell/toy_frame.h"

namespace kk::knife {
namespace {

ui::Box& AddBar(ui::NodeArg safe) {
  auto& bar = ui::AddBox(safe, "Top Bar").Anchor(ui::Top).StretchX().Height(shell::kTopBarHeight);
  shell::AddHomeButton(bar).Anchor(ui::Left, {kit::kMargin, 0});
  shell::AddSoundButton(bar).Anchor(ui::Right, {-kit::kMargin, 0});
  return bar;
}

void AddSettingSwitch(kit::Dialog& dialog, std::string name, Sprite icon, bool on, void (*set)(bool)) {
  auto& row = kit::AddSettingRow(dialog.body(), name + " Row", std::move(icon), name).Size(760, 132);
  auto& toggle = kit::AddSwitch(row, name, on).Anchor(ui::Right, {-20, 0});
  toggle.onChanged.Add(dialog, [set](bool value) {
    const bool heard = GameManagerKnife::Sound();
    set(value);
    // The switch's own click went unheard while the game's sounds were off: the one that brings them back
    // is heard.
    if (!heard && GameManagerKnife::Sound()) kit::PlaySound("kit/toggle");
  });
}

void BuildSettings(Node& root) {
  ui::Box::Of(root).Stretch();
  auto& holder = root.With<Dialog>();
  auto& dialog = kit::AddDialog(root, "Knife Settings", "Settings");
  holder.anim = dialog;
  holder.title = dialog.title();
  dialog.AddCloseButton().onClick.Add(holder, &Dialog::Close);
  AddSettingSwitch(dialog, "Game sounds", "kit/icon_sound_on", GameManagerKnife::Sound(),
                   &GameManagerKnife::SetSound);
  AddSettingSwitch(dialog, "Vibration", "kit/icon_vibration", GameManagerKnife::Vibration(),
                   &GameManagerKnife::SetVibration);
  kit::AddTextButton(dialog.body(), "Rate", "Rate the game", kit::Tone::Blue, "kit/star_full")
      .OnClick(dialog, [] { KnifeMainMenu::intance->RateGame(); });
}

void AddDialogs(ui::Canvas& canvas) {
  auto& panel = ui::AddPanel(canvas, "Dialogs");
  auto& controller = panel.With<DialogController>();
  controller.baseDialogs.resize(static_cast<std::size_t>(DialogType::RateGame) + 1);
  controller.baseDialogs[static_cast<std::size_t>(DialogType::Settings)] = {"Settings", BuildSettings};
  panel.With<DialogOverlay>().overlay =
      ui::AddColor(panel, "Overlay", kit::kDimmer.WithAlpha(0.2f)).Stretch();
}

void AddGift(ui::Box& hud, KnifeMainMenu& menu) {
  auto& gift = kit::AddTextButton(hud, "Gift", "Free apples", kit::Tone::Gold, "knife/gift")
                   .Width(560)
                   .Anchor(ui::Bottom, {0, 400})
                   .OnClick(menu, &KnifeMainMenu::OnGiftClick);
  menu.giftButton = gift;
  auto& label = ui::AddBox(hud, "Gift Time").Anchor(ui::Bottom, {0, 310}).Size(400, 70);
  menu.giftLableCanvasGroup = label.With<ui::Group>();
  menu.giftLable = kit::AddHeadline(label, "Gift Label", "READY!", kit::kBodyText).SingleLine().Size(400, 70);
}

}  // namespace

void BuildMenu(Scene& scene) {
  AddController<HomeController>(scene, kMenuScene);
  shell::AddCamera(scene);
  kit::AddBackdrop(scene, Sprite("knife/backdrop"));
  auto& canvas = ui::AddCanvas(scene);
  auto& safe = ui::AddSafeArea(canvas);
  auto& hud = ui::AddBox(safe, "Hud").Stretch({0, 0, 0, shell::kTopBarHeight});
  AddBar(safe);

  // The shop first: the menu asks it for the chosen knife as it starts.
  KnifeShop& shop = AddShop(canvas);
  auto& menu = scene.Add("Knife Menu").With<KnifeMainMenu>();

  kit::AddHeadline(hud, "Title", "Knife Throw", 150).SingleLine().Size(900, 190).Anchor(ui::Top, {0, -40});
  auto& chip = AddApples(hud);
  chip.Anchor(ui::Top, {0, -250});

  auto& showcase = ui::AddBox(hud, "Showcase").Size(600, 600).At(0, 290);
  kit::AddRays(showcase, 720, kit::kYellow);
  ui::AddImage(showcase, "Target", "knife/target_wood").Size(470, 470).Touchable(false);
  menu.selectedKnifeImage = ui::AddImage(showcase, "Chosen Knife", Knives().front().picture())
                                .KeepAspect()
                                .Size(150, 400)
                                .At(190, -170)
                                .Rotate(35)
                                .Touchable(false);

  kit::AddTextButton(hud, "Play", "Play", kit::Tone::Green, "kit/icon_play")
      .Width(560)
      .Anchor(ui::Bottom, {0, 590})
      .OnClick(menu, &KnifeMainMenu::OnPlayClick);
  AddGift(hud, menu);

  auto& row = ui::AddRow(hud, "Buttons", 40).Anchor(ui::Bottom, {0, 110});
  kit::AddTextButton(row, "Knives", "Knives", kit::Tone::Blue, "knife/icon_knife")
      .Width(400)
      .OnClick(menu, &KnifeMainMenu::OpenShopUI);
  kit::AddTextButton(row, "Settings", "Settings", kit::Tone::Paper, "kit/icon_settings")
      .Width(400)
      .OnClick(menu, [] {
        KnifeMainMenu::intance->OpenSettingUI();
        DialogController::instance->ShowDialog(DialogType::Settings);
      });

  AddDialogs(canvas);
  auto& blackout = ui::AddColor(canvas, "Gift Screen", kit::kDimmer).Stretch().Hidden();
  menu.giftBlackScreen = blackout.node();
  menu.giftParticle = {"Gift Burst", [](Node& burst) {
                         ui::Box::Of(burst).SetSize({10, 10});
                         burst.With<ParticleSystem>(kit::Confetti());
                       }};
  menu.giftSfx = "kit/coin";
  (void)shop;
  AddKnifeServices(scene, canvas, *chip.text);
}

}  // namespace kk::knife
