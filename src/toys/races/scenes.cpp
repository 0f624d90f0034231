#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/races/snail_race.h"

namespace kk::races {
namespace {

enum Order { kLine = 1, kSnail = 2, kConfetti = 10 };

/// Both snails' noses start on this line; the finish is at 3.78, eighty presses up the lane.
constexpr float kStartY = -4.2f;
constexpr float kFinishLineY = 3.88f;
constexpr float kLaneX = 2.7f;
/// Each button sits under its own snail, far enough apart for two players' thumbs at once.
constexpr float kButtonX = 270;
constexpr float kButtonUp = 90;

void AddSnail(Scene& scene, std::string name, float x, const char* colour) {
  Node& snail = scene.Add(std::move(name)).At(x, kStartY);
  snail.With<SpriteRenderer>(std::string("races/snail_") + colour, kSnail);
  snail.With<AudioSource>("races/squelch");
}

/// A player's big round button, with a pointer above it until the race is won.
ui::Button& AddMashButton(const shell::Frame& frame, std::string name, const char* colour, float x,
                          std::string pointer) {
  auto& button = ui::AddButton(frame.hud, std::move(name), std::string("races/button_") + colour);
  button.Anchor(ui::Bottom, {x, kButtonUp}).TouchMargin(30);
  ui::AddText(button, "Label", colour == std::string("coral") ? "PLAYER 1" : "PLAYER 2", 40)
      .Anchor(ui::Bottom, {0, -44})
      .Outline(kit::kInk, 4);
  auto& hand = kit::AddPointingHand(frame.hud, std::move(pointer));
  hand.Anchor(ui::Bottom, {x + 70, kButtonUp + 140});
  return button;
}

}  // namespace

// Two snails side by side on garden paths; each player mashes the button under theirs to win the race.
void BuildSnailRace(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("races/garden"), .replay = true});
  scene.Add("Start").At(0, kStartY - 0.1f).With<SpriteRenderer>("races/start", kLine);
  scene.Add("Finish").At(0, kFinishLineY).With<SpriteRenderer>("races/finish", kLine);
  AddSnail(scene, "snail1", -kLaneX, "coral");
  AddSnail(scene, "snail2", kLaneX, "blue");
  auto& race = scene.Add("Snail Race").With<SnailRaceScene>();

  // The tune of the race, which stops at the win.
  scene.Add("police-siren").With<AudioSource>("races/race_tune").Looping().PlayingOnEnable();
  Node& effects = scene.Add("ppobj").At(0, kFinishLineY);
  Node& party = effects.Add("Confetti").Hidden();
  party.With<ParticleSystem>(kit::Confetti()).sortingOrder = kConfetti;
  party.With<AudioSource>("races/fanfare").PlayingOnEnable();

  // The player 1 button moves snail 1, and the player 2 button snail 2.
  AddMashButton(frame, "Player 1", "coral", -kButtonX, "op-1")
      .OnClick(race, &SnailRaceScene::MoveForwardSnail2);
  AddMashButton(frame, "Player 2", "blue", kButtonX, "op-2")
      .OnClick(race, &SnailRaceScene::MoveForwardSnail1);

  auto& panel = ui::AddBox(frame.canvas, "PanelVictory").Stretch().Scale(0);
  ui::AddColor(panel, "Dim", kit::kInk.WithAlpha(0.45f)).Stretch();
  kit::AddRays(panel, 1100).Anchor(ui::Center, {0, 150});
  auto& card = kit::AddCard(panel, "Card").Size(820, 760);
  ui::AddImage(card, "Trophy", "races/trophy").Anchor(ui::Top, {0, -200});
  race.uiText = kit::AddHeadline(card, "Winner", "", 96).Anchor(ui::Center, {0, -60});
  kit::AddTextButton(card, "Race Again", "Race again").Anchor(ui::Bottom, {0, 60}).OnClick(race, [] {
    scenes::Reload();
  });

  kit::AddHint(frame.hud, "Mash your button to race your snail");
}

}  // namespace kk::races
