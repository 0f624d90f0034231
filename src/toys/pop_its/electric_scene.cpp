/*
 * Builds the timed memory game as a scene: board templates, HUD, press blocker, confetti, camera
 * moves and dialogs, tied to one ElectricPopItController. Play moves along a chain of named tween
 * presets: a mode, next-level or retry button starts "fadeIn", whose end spawns a board and starts
 * "fadeOut", whose end starts the round. The controller finds the presets, the flip state and the
 * block by string, so the names given here must match the ones it uses. The mode dialog opens
 * last, and play waits for a choice there.
 */
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/collider.h"
#include "engine/tween/animator.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "kit/dialog.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/pop_its/electric_popit.h"
#include "toys/pop_its/models.h"

namespace kk::pop_its {
namespace {

constexpr Color kBoardInk = Color::Hex(0x2b3350);
constexpr Color kDark = Color::Hex(0x3a4468);
constexpr Seconds kFadeTime = 0.35s;

struct BoardPlan {
  const char* name;
  PopItPlan plan;
  Color glow;
};

// The first entry also stands behind the mode dialog when the scene opens. Later boards are drawn
// at random from the whole list.
std::vector<BoardPlan> Boards() {
  return {
      {"Square Board",
       {.outline = outline::Rectangle({8.6f, 8.6f}, 1.0f), .pitch = 1.6f},
       Color::Hex(0x3ff0ff)},
      {"Round Board",
       {.outline = outline::Circle(4.4f, {0, 0}, 64), .pitch = 1.45f, .staggered = true},
       Color::Hex(0xff4fd8)},
      {"Hexagon Board",
       {.outline = outline::Rounded(outline::Polygon(6, 4.9f), 0.8f), .pitch = 1.45f, .staggered = true},
       Color::Hex(0x9dff4f)},
      {"Heart Board",
       {.outline = outline::Heart(9.2f), .pitch = 1.4f, .staggered = true, .margin = 0.55f},
       Color::Hex(0xffb23f)},
  };
}

// Both faces: while a board spins, its dimples show through the holes from behind, as cups.
Material Lit(Color glow) {
  // The emission is the glow at 0.18 strength: a colour channel of 1 gives off 0.18.
  return LitMaterial({.color = glow,
                      .roughness = 0.25f,
                      .gloss = 1.2f,
                      .translucency = 0.6f,
                      .emission = glow * Color{0.18f, 0.18f, 0.18f, 1},
                      .twoSided = true});
}

Material Dark() {
  return LitMaterial(
      {.color = kDark, .roughness = 0.32f, .gloss = 1.1f, .translucency = 0.2f, .twoSided = true});
}

/// A board: the tray, its dimples, and a flip that resets it half way round.
Template Board(const BoardPlan& board) {
  // The plan is captured by copy, because the list it comes from is gone once the templates have
  // been collected, while boards are spawned from them all through the game.
  return {board.name, [board](Node& root) {
            root.At(0, -0.5f, 0);
            PopItPlan plan = board.plan;
            plan.bands = {kBoardInk};
            plan.depth = 0.6f;
            const PopItModel model = MakeModel(plan);
            auto& game = root.With<ElectricPopit>();
            game.defaultMaterial = Dark();
            game.selectedMaterial = Lit(board.glow);
            root.Add("Tray").With<MeshRenderer>(model.tray, Silicone()).SetColor(kBoardInk);
            // The dimples are built with the dark material, so a new board shows no targets until
            // ElectricPopit::StartLevel lights them.
            Node& side = AddSide(root, "Dimples", model, game.defaultMaterial, false);
            for (Node& dimple : side.children()) {
              dimple.Get<MeshRenderer>()->SetColor(kWhite);
              // popObjects is both the pool that targets are drawn from and the list that a reset
              // walks, so a dimple left out would never light and would stay pressed.
              game.popObjects.push_back(dimple);
            }
            root.With<AudioSource>("pop_its/charge");
            root.With<Animator>()
                .State({.name = "Rest"})
                .State({.name = "flipAndReset",
                        .duration = 0.8s,
                        .next = "Rest",
                        .pose =
                            [](Node& node, float t) {
                              // The turn is a whole 360 degrees, so going back to Rest causes no
                              // jump. At t 0.5 the symmetric easing gives 0.5 as well, which is
                              // 180 degrees: the board has its back to the view when ResetPopIt
                              // swaps the targets.
                              node.SetLocalEulerAngles({0, 360 * Eased(Ease::InOutCubic, t), 0});
                            }})
                .At("flipAndReset", 0.5f, game, &ElectricPopit::ResetPopIt);
          }};
}

Tween FadeGroup(Node& node, float to) { return tween::Fade(node.Get<ui::Group>(), to, kFadeTime); }

struct Hud {
  Node& gameplay;
  ui::Text& level;
  ui::Text& record;
  ui::Text& timer;
  Node& clock;
  ui::Image& bar;
};

Hud AddHud(const shell::Frame& frame) {
  auto& gameplay = ui::AddGroup(frame.hud, "Gameplay").Stretch();
  // The HUD lies over the board and takes no touches itself, so presses can reach the dimples.
  gameplay.Touchable(false);
  auto& level = kit::AddChip(gameplay, "Level", "Level 1", "kit/icon_star", 300)
                    .Anchor(ui::TopLeft, {kit::kMargin, -kit::kBelowHint});
  auto& record = kit::AddHeadline(gameplay, "Record", "Record: Level 0", kit::kSmallText)
                     .Anchor(ui::TopLeft, {kit::kMargin + 10, -110 - kit::kBelowHint});
  auto& clock = kit::AddChip(gameplay, "Timer", "60", "kit/icon_clock", 220)
                    .Anchor(ui::TopRight, {-kit::kMargin, -kit::kBelowHint});
  auto& well = kit::AddWell(gameplay, "Progress").Size(700, 56).Anchor(ui::Bottom, {0, 120});
  auto& bar =
      ui::AddImage(well, "Fill", "kit/rounded").Stretch(8).Tint(kit::kGreen).Filled(ui::Fill::FromLeft, 0);
  level.icon->Tint(Color::Hex(0xf5a623));
  clock.icon->Tint(kit::kInk);
  return {gameplay.node(), *level.text, record, *clock.text, clock.node(), bar};
}

void AddPreset(Node& node, std::string id, TweenPreset::Maker make) {
  // A node may hold several presets, told apart by id, as the gameplay group does with "in" and
  // "out".
  node.With<TweenPreset>(std::move(id), std::move(make));
}

}  // namespace

// Remember the dimples that light up, and press them before the time runs out.
void BuildElectricPopIt(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Night});
  const kit::Studio studio = kit::AddFrontStudio(scene);
  Node& cameraNode = studio.camera.node();

  Node& root = scene.Add("Electric Pop It");
  // The controller's OnCreate looks for this source on its own node, and the pop sounds play
  // through it.
  root.With<AudioSource>();
  auto& game = root.With<ElectricPopItController>();
  game.popSounds = {"pop_its/zap"};
  for (const BoardPlan& board : Boards()) game.popIts.push_back(Board(board));
  // This board is for show: its StartLevel is not called, so nothing lights up, and the end of the
  // first fade-in replaces it.
  game.currentPopIt = Spawn(game.popIts.front());

  const Hud hud = AddHud(frame);
  game.gameplay = hud.gameplay;
  game.levelNumber = hud.level;
  game.recordLevelNumber = hud.record;
  game.levelTimer = hud.timer;
  game.targetForNegativeTime = hud.clock;
  game.progressBar = hud.bar;
  AddPreset(hud.gameplay, "in", [](Node& node) { return FadeGroup(node, 1); });
  // Dims to a quarter instead of vanishing, so the level and the clock can still be made out
  // beside a dialog.
  AddPreset(hud.gameplay, "out", [](Node& node) { return FadeGroup(node, 0.25f); });
  // The lost second flies to the clock, with a buzz.
  game.negativeTime = {"Minus One", [](Node& marker) {
                         kit::AddHeadline(marker, "Text", "-1", kit::kTitleText).Tint(Color::Hex(0xff5a6a));
                         marker.With<AudioSource>("pop_its/buzz");
                       }};

  // Presses on the board stop here whenever they must not count.
  Node& block = scene.Add("Raycast Block").At(0, 0, -3).Tagged("Finish");
  block.With<BoxCollider3D>(Vec3(30, 30, 0.2f));
  game.raycastBlock = block;

  Node& confetti = scene.Add("Level Complete Particles").At(0, 2, -1);
  confetti.With<ParticleSystem>(kit::Confetti());
  confetti.With<AudioSource>("kit/win");
  confetti.SetActive(false);
  game.levelCompleteParticles = confetti;

  game.cameraTween = cameraNode;
  // Both camera presets work from the z read once here, so repeated moves do not drift: from -10
  // the camera would go to -13.5 and back to -10.
  const float cameraZ = cameraNode.localPosition().z;
  AddPreset(cameraNode, "Level Complete",
            [cameraZ](Node& node) { return tween::MoveLocalZ(node, cameraZ * 1.35f, 0.8s); });
  AddPreset(cameraNode, "Level Start",
            [cameraZ](Node& node) { return tween::MoveLocalZ(node, cameraZ, 0.8s); });

  // The fade covers the view while a new board is put in.
  auto& fade = ui::AddGroup(frame.canvas, "Fade", 0).Stretch();
  fade.Touchable(false);
  ui::AddImage(fade, "Cover", "kit/rounded").Stretch(-40).Tint(Color::Hex(0x141a33)).Touchable(false);
  game.fade = fade.node();
  const Ref<ElectricPopItController> controller = game;
  // With the view covered, the HUD is brought back and the new board takes the old one's place.
  // StartLevel then starts "fadeOut" itself.
  AddPreset(fade.node(), "fadeIn", [controller](Node& node) {
    return FadeGroup(node, 1).OnComplete(*controller, [controller] {
      TweenPreset::Restart(*controller->gameplay, "in");
      controller->StartLevel();
    });
  });
  // Targets and clock wait for the end of this fade, so no time is lost behind the cover.
  AddPreset(fade.node(), "fadeOut", [controller](Node& node) {
    return FadeGroup(node, 0).OnComplete(*controller, &ElectricPopItController::StartGame);
  });

  auto& complete = kit::AddDialog(frame.hud, "Level Complete", "Level complete!");
  complete.AddPicture("kit/star_full", 220);
  auto& next = kit::AddTextButton(complete.body(), "Continue", "Next level");
  next.OnClick(game, [controller, &complete] {
    // The panel is hidden here because OnContinueButtonPressed does not close it. "Change mode"
    // needs no such step, as its handler closes both panels.
    complete.node().SetActive(false);
    controller->OnContinueButtonPressed();
  });
  game.continueButton = next;
  game.levelComplete = complete.node();

  auto& fail = kit::AddDialog(frame.hud, "Level Failed", "Time's up!");
  fail.AddMessage("Every second counts. Try the level again?");
  kit::AddTextButton(fail.body(), "Retry", "Try again", kit::Tone::Green).OnClick(game, [controller, &fail] {
    fail.node().SetActive(false);
    controller->OnRetryLevelButtonPressed();
  });
  game.levelFail = fail.node();
  auto& lose = root.Add("Fail Sound").With<AudioSource>("kit/lose");
  game.levelFailed.Add(lose, [&lose] { lose.Play(); });

  for (kit::Dialog* dialog : {&complete, &fail}) {
    kit::AddTextButton(dialog->body(), "Modes", "Change mode", kit::Tone::Blue)
        .OnClick(game, &ElectricPopItController::OnModeSelectionButtonPressed);
    // The controller restarts "active" right after it shows a panel. The punch moves the card
    // alone, and the rest of the dialog holds still.
    AddPreset(dialog->node(), "active",
              [](Node& node) { return tween::PunchScale(node.FindDeep("Card"), Vec3(0.04f), 0.4s); });
  }

  auto& modes = kit::AddDialog(frame.hud, "Mode Selection", "Electric Pop It");
  modes.AddMessage(
      "Press the dimples that light up before the time runs out. In hard mode they go dark first!");
  // The dialog has told what to do; the hint says it again once play starts, until the first press.
  kit::Hint& shownLater = kit::AddHint(frame.hud, "Press the dimples that light up");
  shownLater.node().SetActive(false);
  const Ref<kit::Hint> hint = shownLater;
  // Makes the click handler for either mode. The mode is set before the fade starts, because the
  // board reads it when its round begins.
  const auto choose = [controller, &modes, hint](void (ElectricPopItController::*select)()) {
    return [controller, &modes, hint, select] {
      modes.node().SetActive(false);
      // The hint goes after the first press, while this dialog can come back later, so the
      // reference is tested first.
      if (hint) hint->Show();
      ((*controller).*select)();
      TweenPreset::Restart(*controller->fade, "fadeIn");
    };
  };
  kit::AddTextButton(modes.body(), "Easy", "Easy", kit::Tone::Green)
      .OnClick(game, choose(&ElectricPopItController::OnEasyModeSelected));
  kit::AddTextButton(modes.body(), "Hard", "Hard", kit::Tone::Coral)
      .OnClick(game, choose(&ElectricPopItController::OnHardModeSelected));
  game.modeSelection = modes.node();
  modes.Open();
}

}  // namespace kk::pop_its
