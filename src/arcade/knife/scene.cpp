/*
 * Assembles the round's scene from code: the world places, the score and knife icons, the two boss
 * banners, the game-over dialog and the shop. The helpers create nodes and hand them to the fields
 * of one GamePlayManager, which later shows, hides and rewrites them as the round goes on.
 * BuildGame fixes the order: that component exists before the helpers fill it, and the shared
 * services come last so that their fader covers everything else. Buttons call back into the same
 * component, except where a scene change has to follow the click.
 */
#include "arcade/knife/content.h"
#include "arcade/knife/game_state.h"
#include "arcade/knife/main_menu.h"
#include "arcade/knife/round.h"
#include "arcade/knife/scene_parts.h"
#include "kit/dialog.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "shell/toy_frame.h"

namespace kk::knife {
namespace {

// Target and knife share x = 0, so a knife pushed straight up from y = -6.8 meets a target centred
// 8.4 units above it.
constexpr Vec2 kTargetAt{0, 1.6f};
constexpr Vec2 kKnifeAt{0, -6.8f};
// One icon for each stage of a cycle of five, the last being the boss: NextLevel announces a boss
// when the new stage divides by 5.
constexpr int kStageIcons = 5;

void AddPlaces(Scene& scene, GamePlayManager& game) {
  game.circleSpawnPoint = scene.Add("Target Place").At(kTargetAt);
  game.KKnifeSpawnPoint = scene.Add("Knife Place").At(kKnifeAt);
  game.circleWidthByScreen = 0.62f;
  game.KKnifeHeightByScreen = 0.095f;
  // The round starts out with the catalogue's first knife here; the knife picked in the shop is
  // kept apart, in GameManagerKnife::selectedKnifePrefab.
  game.KKnifePrefab = KnifeTemplate(Knives().front());
  game.ApplePrefab = AppleTemplate();
  for (const TargetPlan& plan : GenerateTargets(50)) game.circlePrefabs.push_back(TargetTemplate(plan));
  for (const BossPlan& boss : BossPlans()) game.BossPrefabs.push_back({boss.name, BossTemplate(boss)});
}

void AddScoreboard(ui::Box& hud, GamePlayManager& game) {
  game.lblScore =
      kit::AddHeadline(hud, "Score", "0", 120).SingleLine().Size(300, 150).Anchor(ui::TopLeft, {40, -10});
  auto& stage = ui::AddColumn(hud, "Stage", 14).Anchor(ui::Top, {0, -kit::kBelowHint});
  auto& icons = ui::AddRow(stage, "Stage Icons", 18);
  for (int i = 0; i < kStageIcons; ++i) {
    // Indices run from 0 to 4, so the boss picture, larger at 76 against 52, falls on index 4, the
    // fifth stage of a cycle.
    const bool boss = i == kStageIcons - 1;
    game.stageIcons.push_back(
        ui::AddImage(icons, fmt::format("Stage Icon {}", i), boss ? "knife/stage_boss" : "knife/stage")
            .Size(boss ? Vec2(76, 76) : Vec2(52, 52)));
  }
  game.lblStage =
      kit::AddHeadline(stage, "Stage Label", "STAGE 1", kit::kBodyText).SingleLine().Size(520, 70);
  game.stageIconActiveColor = kit::kYellow;
  game.stageIconNormalColor = Color::Hex(0xeae0f5);
}

void AddCounter(ui::Box& hud) {
  auto& counter =
      ui::AddColumn(hud, "Knife Counter", 4).Anchor(ui::BottomLeft, {56, 60}).With<KnifeCounter>();
  // A recipe rather than a node: the counter holds it as a template, so that the row can be made
  // to match the number of knives a target takes.
  counter.knifeIcon = {"Knife Icon", [](Node& icon) {
                         ui::Box::Of(icon).SetSize({56, 56});
                         icon.With<ui::Image>("knife/counter").Touchable(false);
                       }};
  counter.activeColor = kWhite;
  counter.deactiveColor = Color::Hex(0x1d1233, 0.55f);
}

// Built hidden, since ShowBanner switches the node on for 2 s and off again. It hands back the
// bare node because that switching is all the round does with it.
Node& AddBanner(ui::Canvas& canvas, std::string name, std::string text, Sprite picture, Color tone) {
  auto& banner = ui::AddBox(canvas, name).Size(1080, 520).Hidden();
  kit::AddRays(banner, 900, tone);
  ui::AddImage(banner, "Picture", std::move(picture)).KeepAspect().Size(300, 300).At(0, 60).Touchable(false);
  kit::AddBanner(banner, "Band", std::move(text), {820, 150}, tone).At(0, -160);
  return banner.node();
}

void AddGameOver(ui::Canvas& canvas, GamePlayManager& game, KnifeShop& shop) {
  auto& panel = kit::AddDialog(canvas, "Game Over", "Game Over");
  // GameOver looks for this group on the dialog's body to hold off touches for its first 0.6 s.
  // Without the group that pause is skipped and the buttons react at once.
  panel.body().node().With<ui::Group>();
  auto& result = panel.AddRow("Result");
  result.Spacing(40);
  ui::AddImage(result, "Knife", "knife/knife_chef").KeepAspect().Size(120, 260).Rotate(-25);
  auto& numbers = ui::AddColumn(result, "Numbers", 4);
  kit::AddLabel(numbers, "Caption", "Score", kit::kBodyText).Tint(kit::kSoftInk);
  game.gameOverSocreLbl = kit::AddLabel(numbers, "Final Score", "0", 130);
  game.gameOverStageLbl = kit::AddLabel(numbers, "Final Stage", "Stage 1", kit::kBodyText);
  auto& best = ui::AddImage(panel.body(), "New Best", "kit/rounded").Tint(kit::kYellow).Size(360, 84);
  kit::AddLabel(best, "Text", "New best!", 46).SingleLine();
  // GameOver shows or hides this badge by its node, depending on whether the score reaches the
  // stored best.
  game.newBestScore = best.node();
  kit::AddTextButton(panel.body(), "Restart", "Play again", kit::Tone::Green, "kit/icon_replay")
      .OnClick(game, &GamePlayManager::RestartGame);
  auto& more = panel.AddRow("More");
  more.Spacing(24);
  kit::AddTextButton(more, "Knives", "Knives", kit::Tone::Gold)
      .Width(280)
      .OnClick(game, &GamePlayManager::OpenShop);
  // BackToHome just plays the click, so the button itself has to load the menu scene afterwards.
  kit::AddTextButton(more, "Menu", "Menu", kit::Tone::Blue).Width(280).OnClick(game, [] {
    GamePlayManager::instance->BackToHome();
    GeneralFunction::LoadSceneWithLoadingScreen(kMenuScene);
  });
  kit::AddRoundButton(more, "Share", "kit/icon_share", kit::Tone::Paper)
      .OnClick(game, &GamePlayManager::ShareClick);
  (void)shop;
  game.gameOverView = panel.node();
}

}  // namespace

void BuildGame(Scene& scene) {
  AddController<KnifeGameController>(scene, kGameScene);
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("knife/backdrop")});
  scene.Add("Gravity").With<SceneGravity2D>(Vec2(0, -9.81f));
  // Made before the helpers below, which write straight into its fields.
  auto& game = scene.Add("Game").With<GamePlayManager>();
  AddPlaces(scene, game);
  AddScoreboard(frame.hud, game);
  kit::AddHint(frame.hud, "Tap to throw a knife");
  AddCounter(frame.hud);

  kit::Chip& apples = AddApples(frame.hud);
  apples.Anchor(ui::TopRight, {-40, -34});
  // Added to the canvas ahead of the banners and the game-over dialog. The shop's keeper is a
  // component of this scene, so the round has its chosen knife even if the panel is never opened.
  KnifeShop& shop = AddShop(frame.canvas);

  auto& side = ui::AddColumn(frame.hud, "Side", 24).Anchor(ui::BottomRight, {-44, 60});
  // Back to the game's own menu; it ends the run, so it must not look like a present.
  kit::AddRoundButton(side, "Knife Menu", "kit/icon_grid", kit::Tone::Blue).OnClick(game, [] {
    GamePlayManager::instance->BackToHome();
    GeneralFunction::LoadSceneWithLoadingScreen(kMenuScene);
  });
  kit::AddRoundButton(side, "Open Shop", "knife/icon_knife", kit::Tone::Gold)
      .OnClick(game, &GamePlayManager::OpenShop);

  game.bossFightStart =
      AddBanner(frame.canvas, "Boss Fight", "Boss fight!", "knife/boss_cheese", kit::kOrange);
  game.bossFightEnd = AddBanner(frame.canvas, "Boss Beaten", "Boss defeated!", "knife/apple", kit::kGreen);
  // ShowBanner draws from these lists while sound is on; an empty list would leave the banner
  // silent.
  game.bossFightStartSounds = {"knife/gong"};
  game.bossFightEndSounds = {"kit/win"};
  AddGameOver(frame.canvas, game, shop);
  // The chip's text goes along so that the services can keep the apple count on it. This call
  // stays last, as the fader must lie over all that was added before.
  AddKnifeServices(scene, frame.canvas, *apples.text);
}

}  // namespace kk::knife
