/*
 * Each press moves one snail towards a target height kept for it, not measured from where it is
 * drawn. A press that finds its target at the finish wins, which ends the race for both and trades
 * pointers and tune for confetti and the winner's panel.
 */
#include "toys/races/snail_race.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "shell/behaviours/lookup.h"

namespace kk::races {
namespace {

constexpr float kFinish = 3.78f;
constexpr float kStep = 0.1f;
constexpr Seconds kStepTime = 0.1s;
constexpr Seconds kHintStays = 2s;

float WorldY(std::string_view name) {
  const Ref<Node> node = scenes::Active().Find(name);
  return node ? node->position().y : 0;
}

void DestroyNamed(std::string_view name) {
  if (const Ref<Node> node = scenes::Active().Find(name)) node->Destroy();
}

}  // namespace

void SnailRaceScene::OnStart() {
  Snail2 = WorldY("snail2");
  Snail1 = WorldY("snail1");
}

// Named crosswise: this moves snail2, so wire a button by the snail it moves.
void SnailRaceScene::MoveForwardSnail1() { MoveForward("snail2", Snail2, "PLAYER 2 WON!"); }
void SnailRaceScene::MoveForwardSnail2() { MoveForward("snail1", Snail1, "PLAYER 1 WON!"); }

void SnailRaceScene::MoveForward(std::string_view snail, float& target, std::string_view victory) {
  // The race is over at the first win: the objects of the victory step are gone, and the winner's name stays.
  if (won_) return;
  // The target is tested before it grows: from -4.2 it stands near 3.8 after eighty presses, so
  // the 81st wins.
  if (target >= kFinish) Win(victory);
  if (const Ref<Node> node = scenes::Active().Find(snail)) {
    // Targets are absolute, so cutting off an unfinished step loses no ground.
    tween::Kill(node);
    tween::MoveY(node, target, kStepTime);
    shell::PlayAudioOf(node);
  }
  target += kStep;
  if (const Ref<Node> hint = scenes::Active().Find("Touch Hint")) hint->Destroy(kHintStays);
}

void SnailRaceScene::Win(std::string_view victory) {
  won_ = true;
  Log("Complete");
  Scene& scene = scenes::Active();
  // Waking the hidden confetti also starts its fanfare, which plays on enable.
  if (const Ref<Node> effects = scene.Find("ppobj"); effects && effects->childCount() > 0)
    effects->child(0).SetActive(true);
  DestroyNamed("op-1");
  DestroyNamed("op-2");
  DestroyNamed("police-siren");
  if (const Ref<Node> panel = scene.Find("PanelVictory")) panel->SetLocalScale(Vec3(1));
  if (uiText) uiText->SetText(std::string(victory));
}

}  // namespace kk::races
