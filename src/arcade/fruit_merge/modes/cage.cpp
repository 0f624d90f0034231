/*
 * Runs the level in which making enough of one fruit frees a caged parrot. LoadLevel takes the
 * target from two parallel lists, and on the first visit also starts Introduce, which hides the
 * board until the parrot has spoken. The board's fruits then reach CheckFruit, which counts those
 * that match and, at the target, opens the door and starts SetFree.
 */
#include "arcade/fruit_merge/modes/cage.h"

#include "arcade/fruit_merge/board/game_manager.h"
#include "arcade/fruit_merge/interface/ui_manager.h"
#include "arcade/fruit_merge/modes/order_hint.h"
#include "engine/storage/store.h"
#include "engine/tween/preset.h"
#include "kit/sounds.h"

namespace kk::fruit_merge {
namespace {

constexpr char kIntroducedKey[] = "FirstTimeTutorial";
// Just longer than the arriving parrot's path of 1.45 s, so that the perched one takes over after
// it has landed.
constexpr Seconds kArrivalTime = 1.5s;
constexpr Seconds kDoorTime = 1s;
// The free parrot flies for 2.6 s and is a child of cageParent, so a shorter wait would hide it in
// mid-flight.
constexpr Seconds kFlightTime = 3s;

}  // namespace

void CageLevelController::OnStart() { TakeBundlePictures(fruits); }

void CageLevelController::LoadLevel(int fruitIndex, int target) {
  if (!store::Has(kIntroducedKey)) {
    Start(Introduce());
    // Stored as the introduction starts, so leaving halfway does not bring it back.
    store::SetInt(kIntroducedKey, 1);
  } else {
    hintPanel->SetActive(true);
  }
  fruitValue = fruitValues.at(fruitIndex);
  fruit = fruits.at(fruitIndex);
  fruitCount = target;
  hintFruit->SetSprite(fruit);
  hintText->SetText(fruitCount);
}

Routine CageLevelController::Introduce() {
  ShowBoard(false);
  hintPanel->SetActive(false);
  idleParrot->SetActive(false);
  startParrot->SetActive(true);
  co_await Wait(kArrivalTime);

  idleParrot->SetActive(true);
  startParrot->SetActive(false);
  chatPanel->SetActive(true);
  kit::PlaySound("fruit_merge/squawk");
  typeWriter->dialogues.insert(typeWriter->dialogues.end(), dialogue.begin(), dialogue.end());
  typeWriter->TextCompletedEvent.Add(*this, &CageLevelController::AddCallBack);
  Start(typeWriter->PlayText());
}

void CageLevelController::AddCallBack() {
  chatPanel->SetActive(false);
  hintPanel->SetActive(true);
  ShowBoard(true);
  typeWriter->TextCompletedEvent.Remove(*this);
}

void CageLevelController::ShowBoard(bool on) {
  gameManager->SetActive(on);
  if (const Ref<GameManagerFruitMerge> manager = gameManager->Get<GameManagerFruitMerge>()) {
    if (const Ref<Node> fruit = manager->held()) fruit->SetActive(on);
  }
  if (const Ref<UIManagerFruitMerge> interface = UIManagerFruitMerge::Instance;
      interface && interface->menuPanel)
    interface->menuPanel->SetActive(on);
}

void CageLevelController::CheckFruit(int value) {
  if (value != fruitValue) return;
  ++count;
  // Hits during the flight count on, but the panel never asks for fewer than none.
  hintText->SetText(std::max(0, fruitCount - count));
  PulseHint(*hintPanel);
  audioSource->PlayOneShot(simplePop);
  // Equality keeps the win to one time, as count runs on: with a target of 2, a third hit makes
  // count 3, shows 0 and returns here.
  if (count != fruitCount) return;

  Log("CustomerDone");
  audioSource->PlayOneShot(endPop);
  completeTick->SetActive(true);
  idleParrot->SetActive(false);
  TweenPreset::Play(*cageDoor);
  kit::PlaySound("kit/unlock");
  // Unlocks the next level now, about 4 s before SetFree tells the interface.
  LevelManager_SurvivalMode::instance->LevelComplete();
  Start(SetFree());
}

Routine CageLevelController::SetFree() {
  co_await Wait(kDoorTime);
  flyParrot->SetActive(true);
  completeParticles->Play();
  kit::PlaySound("fruit_merge/squawk");
  co_await Wait(kFlightTime);

  cageParent->SetActive(false);
  UIManagerFruitMerge::Instance->LevelComplete();
  sunShineRays->SetActive(false);
}

}  // namespace kk::fruit_merge
