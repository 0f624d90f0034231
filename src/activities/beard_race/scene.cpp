#include "activities/beard_race/beard_scene_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mask.h"
#include "engine/render/sprite_renderer.h"
#include "kit/effects.h"
#include "kit/kit.h"
#include "shell/toy_frame.h"

namespace kk::beard_race {
namespace {

enum Order { kShirt = 1, kHead = 2, kLines = 3, kBeard = 4, kMustache = 5, kClock = 6, kParty = 20 };

/// The beard shows below this line, under the mustache; at the start it is all above it.
constexpr float kMouthLine = -0.3f;
constexpr int kSeconds = 15;

}  // namespace

// A woodsman whose beard grows a little at every tap: down to his belt before the stopwatch runs out.
void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Lemon, .replay = true});

  scene.Add("Shirt").At(0, 0.75f).With<SpriteRenderer>("beard_race/shirt", kShirt);
  scene.Add("Head").At(0, 1.5f).With<SpriteRenderer>("beard_race/head", kHead);

  // Only what has come down past the mustache shows.
  Node& chin = scene.Add("Chin").At(0, kMouthLine);
  chin.With<SpriteRenderer>("beard_race/window");
  auto& window = chin.With<Mask>();
  Node& lines = scene.Add("Beard-Lines").At(0, 0);
  lines.With<SpriteRenderer>("beard_race/beard_lines", kLines);
  lines.With<Masked>(window, Masking::Inside);
  auto& manager = scene.Add("Beard Scene Manager").With<BeardSceneManager>();
  Node& beard = scene.Add("Beard").At(0, manager.post);
  beard.With<SpriteRenderer>("beard_race/beard", kBeard);
  beard.With<Masked>(window, Masking::Inside);
  scene.Add("Mustache").At(0, kMouthLine + 0.15f).With<SpriteRenderer>("beard_race/mustache", kMustache);
  scene.Add("Click2").With<AudioSource>("beard_race/click");

  for (int i = 1; i <= kSeconds; ++i) manager.Digits.emplace_back(fmt::format("beard_race/digit_{}", i));
  Node& clock = scene.Add("0 (1)").At(0, 5.8f);
  clock.With<SpriteRenderer>(manager.Digits.back(), kClock);
  clock.With<AudioSource>("beard_race/tick");

  // The celebration waits, switched off, as the first child of "dpp".
  Node& dpp = ui::AddBox(frame.hud, "dpp").Stretch().node();
  auto& party = ui::AddBox(dpp, "Celebration").Stretch();
  party.node().SetActive(false);
  // Low down, over the shirt, so that the beard that won shows.
  auto& cheer = kit::AddCard(party, "Card").Size(820, 520).Anchor(ui::Bottom, {0, 100});
  kit::AddHeadline(cheer, "Won", "What a beard!", 96).Anchor(ui::Top, {0, -90});
  kit::AddLabel(cheer, "Line", "Grown in time").Anchor(ui::Center, {0, 10});
  kit::AddTextButton(cheer, "Play Again", "Play again").Anchor(ui::Bottom, {0, 60}).OnClick(manager, [] {
    scenes::Reload();
  });
  party.node().Add("Confetti").At(0, 700).With<ParticleSystem>(kit::Confetti()).sortingOrder = kParty;
  party.node().With<AudioSource>("kit/win").PlayingOnEnable();

  auto& lost = ui::AddBox(frame.hud, "PanelLOST").Stretch().Scale(0);
  lost.node().With<AudioSource>("kit/lose");
  ui::AddColor(lost, "Dim", kit::kInk.WithAlpha(0.45f)).Stretch();
  auto& card = kit::AddCard(lost, "Card").Size(820, 520).Anchor(ui::Bottom, {0, 100});
  kit::AddHeadline(card, "Lost", "Time's up!", 96).Anchor(ui::Top, {0, -90});
  kit::AddLabel(card, "Line", "Tap faster next time").Anchor(ui::Center, {0, 10});
  kit::AddTextButton(card, "Try Again", "Try again").Anchor(ui::Bottom, {0, 60}).OnClick(manager, [] {
    scenes::Reload();
  });

  auto& start = kit::AddTextButton(frame.hud, "Start", "Start").Anchor(ui::Bottom, {0, 140});
  start.OnClick(manager, [&manager, button = Ref<ui::Button>(start)] {
    if (button) button->node().SetActive(false);
    manager.StartX();
  });

  kit::AddHint(frame.hud, "Press Start, then tap fast to grow the beard");
}

}  // namespace kk::beard_race
